/*
 * Reads return rows from the database in pages and turns each into a Retorno. LerRetornos runs one
 * query per page, and each query after the first starts behind the date and id of the last row
 * seen. RetornoDaConsulta reads columns by position, so ListaDeColunas, Colunas() and the numbers
 * of Campo must agree. A bad value marks its column instead of stopping the reading.
 */
#include "retornos/core/leitura_de_retornos.h"

#include "base/banco_de_dados.h"
#include "base/cifra.h"

#include <QStringList>

namespace Retornos {
namespace {

constexpr int PrimeiraPagina = 200;
constexpr int Pagina = 5000;

const QString Visao = QStringLiteral("meus_retornos");

QString textoDoServidor(const QVariant &v, Tipo tipo)
{
    if (v.isNull())
        return {};
    if (tipo == Tipo::Data)
        return TextoArmazenadoDeData(v.toDate());
    return v.toString();
}

} // namespace

QString ListaDeColunas()
{
    QStringList nomes{QStringLiteral("`id`")};
    for (const Coluna &c : Colunas())
        nomes.append(u'`' + c.nome + u'`');
    return nomes.join(QStringLiteral(", "));
}

Retorno RetornoDaConsulta(const QSqlQuery &consulta, const CifraDeCampos &cifra)
{
    Retorno r;
    for (const Coluna &c : Colunas()) {
        // Position 0 is the id, hence the + 1.
        const QVariant v = consulta.value(int(c.campo) + 1);
        QString texto;
        if (!c.cifrada) {
            texto = textoDoServidor(v, c.tipo);
        } else if (!v.isNull() && !v.toString().isEmpty()) {
            try {
                texto = cifra.decifrar(v.toString());
            } catch (const Erro &) {
                r.marcarIlegivel(c.campo);
                continue;
            }
        }
        // Empty text is a missing value, not a bad one. Other dates and amounts must parse in
        // their stored form, which also catches a decryption that yields unfit text.
        const bool fora = !texto.isEmpty()
                          && ((c.tipo == Tipo::Data && !DataArmazenada(texto).isValid())
                              || (c.tipo == Tipo::Dinheiro && !CentavosArmazenados(texto)));
        if (fora)
            r.marcarIlegivel(c.campo);
        else
            r.setTexto(c.campo, texto);
    }
    return r;
}

namespace {

void avisar(const Retorno &r, const AvisoDeIlegivel &ilegivel)
{
    if (!ilegivel || !r.temIlegivel())
        return;
    QStringList colunas;
    for (const Coluna &c : Colunas()) {
        if (r.ilegivel(c.campo))
            colunas.append(c.nome);
    }
    ilegivel(r, colunas);
}

} // namespace

void LerRetornos(BancoDeDados &banco, const CifraDeCampos &cifra, const QString &praca, const QString &apres,
                 const std::function<bool(QList<Retorno> &&)> &pagina, const AvisoDeIlegivel &ilegivel)
{
    // Pages by the sort key itself (date, then key), so each page is one
    // index range whatever its position. A row without a date comes first.
    const QString inicio = QStringLiteral("SELECT %1 FROM %2 WHERE Praca = ? AND Apres = ? "
                                          "ORDER BY DataProtoc, id LIMIT %3")
                               .arg(ListaDeColunas(), Visao);
    // After a row dated D with id 40, the first two tests take later dates and D's ids above 40.
    // If that date is NULL, > matches nothing, <=> still finds the NULL rows above 40, and the
    // third test adds the dated rows. %3 stays open for the page size.
    const QString seguinte =
        QStringLiteral("SELECT %1 FROM %2 WHERE Praca = ? AND Apres = ? AND "
                       "(DataProtoc > ? OR (DataProtoc <=> ? AND id > ?) OR (? IS NULL AND DataProtoc IS NOT NULL)) "
                       "ORDER BY DataProtoc, id LIMIT %3")
            .arg(ListaDeColunas(), Visao);
    QVariant ultimaData;
    qint64 ultimoId = 0;
    for (bool primeira = true;; primeira = false) {
        const int tamanho = primeira ? PrimeiraPagina : Pagina;
        QSqlQuery consulta =
            primeira ? banco.executar(inicio.arg(tamanho), {praca, apres})
                     : banco.executar(seguinte.arg(tamanho),
                                      {praca, apres, ultimaData, ultimaData, ultimoId, ultimaData});
        QList<Retorno> linhas;
        linhas.reserve(tamanho);
        while (consulta.next()) {
            linhas.append(RetornoDaConsulta(consulta, cifra));
            avisar(linhas.last(), ilegivel);
            // Both keys come from the raw query, so a NULL date is bound as NULL for the next
            // page.
            ultimoId = consulta.value(0).toLongLong();
            ultimaData = consulta.value(int(Campo::DataProtoc) + 1);
        }
        // Counted before the list is moved away. A full page may be the last: with exactly 200
        // rows a second query runs and `pagina` gets an empty list.
        const bool ultima = linhas.size() < tamanho;
        if (!pagina(std::move(linhas)) || ultima)
            return;
    }
}

} // namespace Retornos
