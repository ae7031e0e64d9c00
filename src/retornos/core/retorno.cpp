/*
 * Describes the columns of a return record and converts amounts and dates between their stored
 * text and usable values. The column table is built once and then shared by reference, and lookups
 * go by position or by name. Parsing is strict: text that departs from the stored form gives
 * nullopt or an invalid date, never a partial value. The writing functions produce forms that the
 * parsing ones accept, except the display date, which is for people only.
 */
#include "retornos/core/retorno.h"

#include <QRegularExpression>
#include <stdexcept>

namespace Retornos {
namespace {

// The entries must stand in the same order as the Campo enumerators, because ColunaDe uses the
// enumerator's number as the index into this list. A column added to one must be added to the
// other at the same place.
QList<Coluna> montar()
{
    using enum Campo;
    const auto texto = [](Campo c, const char *nome, int tamanho, bool cifrada) {
        return Coluna{c, QString::fromLatin1(nome), Tipo::Texto, cifrada, tamanho};
    };
    const auto data = [](Campo c, const char *nome, bool cifrada) {
        return Coluna{c, QString::fromLatin1(nome), Tipo::Data, cifrada, 0};
    };
    const auto dinheiro = [](Campo c, const char *nome) {
        return Coluna{c, QString::fromLatin1(nome), Tipo::Dinheiro, true, 0};
    };
    return {
        texto(Praca, "Praca", 45, false),
        texto(Apres, "Apres", 4, false),
        texto(Protocolo, "Protocolo", 20, false),
        data(DataProtoc, "DataProtoc", false),
        texto(NMArquivo, "NMArquivo", 20, false),
        texto(Convenio, "Convenio", 1, false),
        texto(Situacao, "Situacao", 20, false),
        data(DataSituacao, "DataSituacao", false),
        texto(Devedor, "Devedor", 45, true),
        texto(cnpj, "cnpj", 20, true),
        texto(Cidade, "Cidade", 20, true),
        texto(credorAtual, "credorAtual", 45, true),
        texto(cnpjcredor, "cnpjcredor", 20, true),
        texto(credorendosa, "credorendosa", 45, true),
        texto(Cedente, "Cedente", 45, true),
        texto(Diligencia, "Diligencia", 20, true),
        texto(Falimentar, "Falimentar", 1, true),
        texto(Especie, "Especie", 3, true),
        texto(Nrotit, "Nrotit", 11, true),
        texto(NossoNumero, "NossoNumero", 15, true),
        texto(Aceite, "Aceite", 1, true),
        texto(Endosso, "Endosso", 1, true),
        texto(Declaracao, "Declaracao", 1, true),
        data(Emissao, "Emissao", true),
        data(Vencimento, "Vencimento", true),
        dinheiro(ValorOrig, "ValorOrig"),
        dinheiro(ValorProt, "ValorProt"),
        dinheiro(Custas, "Custas"),
        texto(OutrasInf, "OutrasInf", 45, true),
        texto(prov86, "prov86", 1, false),
    };
}

} // namespace

const QList<Coluna> &Colunas()
{
    // Built on the first call and kept until the program ends, so the references given out by
    // ColunaDe stay valid.
    static const QList<Coluna> colunas = montar();
    return colunas;
}

const Coluna &ColunaDe(Campo campo)
{
    return Colunas()[int(campo)];
}

std::optional<Campo> CampoDeNome(const QString &nome)
{
    for (const Coluna &c : Colunas()) {
        if (c.nome == nome)
            return c.campo;
    }
    return std::nullopt;
}

std::optional<qint64> CentavosArmazenados(const QString &texto)
{
    // Up to 13 whole digits: far beyond any title, far from overflowing.
    static const QRegularExpression forma(QStringLiteral("^(-?)([0-9]{1,13})(?:\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    // Works in whole cents, never in floating point. For "1234.5" this gives 123400, and the
    // single decimal below counts as tenths, adding 50, for 123450.
    qint64 centavos = m.captured(2).toLongLong() * 100;
    const QString decimais = m.captured(3);
    if (!decimais.isEmpty())
        centavos += decimais.size() == 1 ? decimais.toLongLong() * 10 : decimais.toLongLong();
    // The sign is applied last because the whole part of "-0.07" is 0 and could not carry it; the
    // result is -7.
    return m.captured(1).isEmpty() ? centavos : -centavos;
}

QString TextoArmazenadoDeCentavos(qint64 centavos)
{
    // The sign is split off first, since -7 / 100 is 0 and would lose it. So -7 becomes "-", "0"
    // and the padded "07", giving "-0.07".
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    return QStringLiteral("%1%2.%3")
        .arg(centavos < 0 ? QStringLiteral("-") : QString())
        .arg(absoluto / 100)
        .arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

// Dates are read and written by hand: a listing converts hundreds of
// thousands of them, and the format parser of QDate is far slower.
namespace {

// Returns -1 at the first character that is not an ASCII digit. The caller must have checked that
// the range lies inside the text.
int digitos(const QString &texto, int inicio, int quantos)
{
    int n = 0;
    for (int i = inicio; i < inicio + quantos; ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// Fills the digits from the right, padding with zeros (7 in two places is "07"), then moves the
// caller's pointer past them so the next write follows on.
void escrever(QChar *&saida, int valor, int quantos)
{
    for (int i = quantos - 1; i >= 0; --i) {
        saida[i] = QChar(u'0' + valor % 10);
        valor /= 10;
    }
    saida += quantos;
}

} // namespace

QDate DataArmazenada(const QString &texto)
{
    // The length is tested first, which makes the fixed positions read here and below valid.
    if (texto.size() != 10 || texto[4] != u'-' || texto[7] != u'-')
        return {};
    const int ano = digitos(texto, 0, 4), mes = digitos(texto, 5, 2), dia = digitos(texto, 8, 2);
    if (ano < 0 || mes < 0 || dia < 0)
        return {};
    return QDate(ano, mes, dia); // invalid when the day does not exist
}

QString TextoArmazenadoDeData(const QDate &data)
{
    if (!data.isValid() || data.year() < 1 || data.year() > 9999)
        return {};
    // The characters start uninitialized, so the writes below must cover all ten: 4 + 1 + 2 + 1 +
    // 2.
    QString texto(10, Qt::Uninitialized);
    QChar *c = texto.data();
    escrever(c, data.year(), 4);
    *c++ = u'-';
    escrever(c, data.month(), 2);
    *c++ = u'-';
    escrever(c, data.day(), 2);
    return texto;
}

QString DataParaMostrar(const QDate &data)
{
    if (!data.isValid() || data.year() < 1 || data.year() > 9999)
        return {};
    QString texto(10, Qt::Uninitialized);
    QChar *c = texto.data();
    escrever(c, data.day(), 2);
    *c++ = u'/';
    escrever(c, data.month(), 2);
    *c++ = u'/';
    escrever(c, data.year(), 4);
    return texto;
}

QString MarcaDeIlegivel()
{
    return QStringLiteral("(ilegível)");
}

} // namespace Retornos
