/*
 * Finds and filters return rows already in memory by one criterion. PerguntaDe maps a Criterio to
 * its column, its prompts and whether it takes a range; Pesquisar, MontarFiltro and Filtro::aceita
 * branch on that entry and on the column's type. MontarFiltro parses the typed dates once, so
 * aceita compares ready values for each row. Text is compared exactly, so case and spaces count.
 */
#include "retornos/core/filtro_de_retornos.h"

namespace Retornos {
namespace {

bool ehData(Campo campo)
{
    return ColunaDe(campo).tipo == Tipo::Data;
}

} // namespace

const QStringList &NomesDosCriterios()
{
    static const QStringList nomes{
        QStringLiteral("PROTOCOLO"),           QStringLiteral("DATA DO PROTOCOLO"),
        QStringLiteral("NOME DO DEVEDOR"),     QStringLiteral("CPF/CNPJ DO DEVEDOR"),
        QStringLiteral("NÚMERO DO TÍTULO"),    QStringLiteral("NOSSO NÚMERO"),
        QStringLiteral("NOME DO CREDOR"),      QStringLiteral("CPF/CNPJ DO CREDOR"),
        QStringLiteral("DATA DA SITUAÇÃO"),    QStringLiteral("ENTRE DATAS DE PROTOCOLO"),
        QStringLiteral("ENTRE DATAS DE SITUAÇÃO"),
    };
    return nomes;
}

const Pergunta &PerguntaDe(Criterio criterio)
{
    // Indexed by the number of the Criterio, so the entries must keep the enum's order, as must
    // NomesDosCriterios. The list is static, so the returned reference stays valid.
    static const QList<Pergunta> perguntas{
        {Campo::Protocolo, QStringLiteral("Número do Protocolo"), QStringLiteral("Número do Protocolo"), false},
        {Campo::DataProtoc, QStringLiteral("Data do protocolo"), QStringLiteral("Data do Protocolo"), false},
        {Campo::Devedor, QStringLiteral("Nome do Devedor"), QStringLiteral("Nome do Devedor"), false},
        {Campo::cnpj, QStringLiteral("CPF/CNPJ do Devedor"), QStringLiteral("CPF/CNPJ do Devedor"), false},
        {Campo::Nrotit, QStringLiteral("Número do título"), QStringLiteral("Número do título"), false},
        {Campo::NossoNumero, QStringLiteral("Nosso Número"), QStringLiteral("Nosso Número"), false},
        {Campo::credorAtual, QStringLiteral("Nome do Credor"), QStringLiteral("Nome do Credor"), false},
        {Campo::cnpjcredor, QStringLiteral("CPF/CNPJ do Credor"), QStringLiteral("CPF/CNPJ do Credor"), false},
        {Campo::DataSituacao, QStringLiteral("Data da situação"), QStringLiteral("Data da Situação"), false},
        {Campo::DataProtoc, QString(), QStringLiteral("Data da inicial de Protocolo"), true},
        {Campo::DataSituacao, QString(), QStringLiteral("Data da inicial de Protocolo"), true},
    };
    return perguntas[int(criterio)];
}

QString MensagemSoPorFiltro()
{
    return QStringLiteral("Disponível apenas por Filtro.");
}

QString RotuloDaDataFinal()
{
    return QStringLiteral("Data da Final de Protocolo");
}

QDate DataDigitada(const QString &texto)
{
    // Outer spaces are dropped; 31/02/2024 gives an invalid date, which callers must test with
    // isValid().
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

std::optional<int> Pesquisar(const QList<Retorno> &todas, const QList<int> &linhas, Criterio criterio,
                             const QString &valor)
{
    const Pergunta &p = PerguntaDe(criterio);
    if (p.faixa)
        return std::nullopt;
    if (ehData(p.campo)) {
        const QDate procurada = DataDigitada(valor);
        if (!procurada.isValid())
            return std::nullopt;
        // The result is the index held in `linhas`, not the place where it was found: with linhas
        // {7, 3} and a match in row 3, it is 3.
        for (int i : linhas) {
            if (todas[i].data(p.campo) == procurada)
                return i;
        }
        return std::nullopt;
    }
    for (int i : linhas) {
        // An unreadable value is kept as empty text, so without the first test an empty search
        // would match it.
        if (!todas[i].ilegivel(p.campo) && todas[i].texto(p.campo) == valor)
            return i;
    }
    return std::nullopt;
}

Filtro Filtro::DaSituacao(const QString &situacao)
{
    Filtro f;
    f.situacao_ = situacao;
    return f;
}

bool Filtro::aceita(const Retorno &r) const
{
    // Whether situacao_ is set decides, not its text. A filter from DaSituacao leaves criterio_ at
    // its default, so this test must come first.
    if (situacao_)
        return r.texto(Campo::Situacao) == *situacao_;
    const Pergunta &p = PerguntaDe(criterio_);
    if (p.faixa) {
        const QDate d = r.data(p.campo);
        // With the ends in the wrong order, such as 31/03 to 01/03, no date passes both tests and
        // no row is kept.
        return d.isValid() && d >= de_ && d <= ate_;
    }
    if (ehData(p.campo))
        return r.data(p.campo) == de_;
    return !r.ilegivel(p.campo) && r.texto(p.campo) == valor_;
}

std::variant<Filtro, QString> MontarFiltro(Criterio criterio, const QString &valor, const QString &ate)
{
    const Pergunta &p = PerguntaDe(criterio);
    Filtro f;
    f.criterio_ = criterio;
    if (!ehData(p.campo)) {
        // Any text is accepted here, and `ate` is ignored.
        f.valor_ = valor;
        return f;
    }
    // Each end of a range is checked on its own, so the message quotes the text that failed.
    const auto invalida = [](const QString &texto) {
        return QStringLiteral("\"%1\" não é uma data válida. Digite a data no formato dd/mm/aaaa, por exemplo "
                              "05/03/2024.")
            .arg(texto);
    };
    f.de_ = DataDigitada(valor);
    if (!f.de_.isValid())
        return invalida(valor);
    f.ate_ = f.de_;
    if (p.faixa) {
        f.ate_ = DataDigitada(ate);
        if (!f.ate_.isValid())
            return invalida(ate);
    }
    return f;
}

} // namespace Retornos
