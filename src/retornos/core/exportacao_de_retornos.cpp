/*
 * Turns return rows into CSV text and writes it. GravarCsv puts the header first and then one
 * LinhaCsv per selected index; LinhaCsv walks ColunasDoCsv, converts each readable field with
 * valorDaExportacao and lets celula quote the result. The header text and ColunasDoCsv are
 * separate lists tied only by position, so a column added, removed or moved in one must change in
 * the other. The whole text is built in memory before anything is written.
 */
#include "retornos/core/exportacao_de_retornos.h"

#include "base/gravacao.h"
#include "entry/core/regras_dos_campos.h"
#include "funcoes/codigos.h"

#include <QStringEncoder>

namespace Retornos {
namespace {

const QString Devolvido = QStringLiteral("DEVOLVIDO SEM CUSTAS");

QString data(const Retorno &r, Campo c)
{
    return DataParaMostrar(r.data(c));
}

QString dinheiro(const Retorno &r, Campo c)
{
    const std::optional<qint64> centavos = r.centavos(c);
    return centavos ? DecimalDaExportacao(*centavos) : QString();
}

QString convenio(const Retorno &r)
{
    const QString texto = Funcoes::TextoConvenio(r.texto(Campo::Convenio));
    // prov86 changes the text only when Convenio itself reads SIM; otherwise it is ignored.
    return texto == u"SIM" && r.texto(Campo::prov86) == u"S" ? QStringLiteral("Prov. 86") : texto;
}

// A value holding the separator, a quote or a line break is quoted, so that
// it stays one cell; the others go as they are.
QString celula(const QString &valor)
{
    if (!valor.contains(u';') && !valor.contains(u'"') && !valor.contains(u'\n') && !valor.contains(u'\r'))
        return valor;
    // Inner quotes are doubled before the outer pair is added: 1;"A" becomes "1;""A""".
    return u'"' + QString(valor).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString CabecalhoCsv()
{
    return QStringLiteral("PROTOCOLO;DATA DO PROTOCOLO;NOME DO ARQUIVO;CONVENIO;SITUAÇÃO;DATA DA SITUAÇÃO;DEVEDOR;"
                          "CNPJ;CREDOR;CPF/CNPJ DO CREDOR;CREDOR ENDOSSANTE;DILIGÊNCIA;FALIMENTAR;ESPECIE;"
                          "NÚMERO TÍTULO;NOSSO NÚMERO;ACEITE;ENDOSSO;DECLARAÇÃO;EMISSÃO;VENCIMENTO;VALOR ORIGINAL;"
                          "VALOR A PROTESTAR;CUSTAS;OUTRAS INFORMAÇÕES;");
}

QString MotivosDaDevolucao(const QString &outrasInf)
{
    QString texto;
    for (int i = 0; i < 4; ++i) {
        // mid() past the end gives an empty string, so a column shorter than eight characters just
        // yields fewer codes.
        const QString codigo = outrasInf.mid(i * 2, 2);
        if (codigo.trimmed().isEmpty())
            continue;
        // The first code present follows the label, even when an earlier one was left blank.
        texto += (texto.isEmpty() ? QStringLiteral("Motivo da devolução: ") : QStringLiteral(" - "))
                 + Funcoes::TextoIrregularidade(codigo);
    }
    return texto;
}

QString DecimalDaExportacao(qint64 centavos)
{
    // The sign is set aside first because the whole part can be zero: -5 gives 0, then ,05, then
    // the minus, so -0,05.
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    QString texto = QString::number(absoluto / 100);
    if (absoluto % 100 != 0) {
        // Padding to two digits keeps 5 cents as ,05. Then one trailing zero may go: 123450 leaves
        // 50, cut to 5, so 1234,5. A remainder of 00 never gets here.
        QString decimais = QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
        if (decimais.endsWith(u'0'))
            decimais.chop(1);
        texto += u',' + decimais;
    }
    return centavos < 0 ? u'-' + texto : texto;
}

namespace {

// The 25 named columns of the export, in order.
constexpr Campo ColunasDoCsv[] = {
    Campo::Protocolo,   Campo::DataProtoc,   Campo::NMArquivo,    Campo::Convenio,   Campo::Situacao,
    Campo::DataSituacao, Campo::Devedor,     Campo::cnpj,         Campo::credorAtual, Campo::cnpjcredor,
    Campo::credorendosa, Campo::Diligencia,  Campo::Falimentar,   Campo::Especie,    Campo::Nrotit,
    Campo::NossoNumero, Campo::Aceite,       Campo::Endosso,      Campo::Declaracao, Campo::Emissao,
    Campo::Vencimento,  Campo::ValorOrig,    Campo::ValorProt,    Campo::Custas,     Campo::OutrasInf,
};

// A column's value as the export converts it.
QString valorDaExportacao(const Retorno &r, Campo c)
{
    switch (c) {
    case Campo::Convenio:
        return convenio(r);
    case Campo::cnpjcredor:
        // 14 digits as dd.ddd.ddd/dddd-dd, 11 as ddd.ddd.ddd-dd, others cleaned.
        return TratarDocumento(r.texto(c)).texto;
    case Campo::Diligencia:
        return Funcoes::TextoDiligencia(r.texto(c));
    case Campo::Falimentar:
        return Funcoes::TextoFalimentar(r.texto(c));
    case Campo::Aceite:
        return Funcoes::TextoAceite(r.texto(c));
    case Campo::Endosso:
        return Funcoes::TextoEndosso(r.texto(c));
    case Campo::OutrasInf:
        // The column is read as codes only when the row's situation is exactly Devolvido;
        // otherwise its text goes out unconverted.
        return r.texto(Campo::Situacao) == Devolvido ? MotivosDaDevolucao(r.texto(c)) : r.texto(c);
    default:
        break;
    }
    switch (ColunaDe(c).tipo) {
    case Tipo::Data:
        return data(r, c);
    case Tipo::Dinheiro:
        return dinheiro(r, c);
    case Tipo::Texto:
        break;
    }
    return r.texto(c);
}

} // namespace

QString LinhaCsv(const Retorno &r)
{
    QString linha;
    // Unreadable is tested before converting, since such a field has no text to convert. The ;
    // after the last value is what makes the 26th column.
    for (Campo c : ColunasDoCsv)
        linha += (r.ilegivel(c) ? MarcaDeIlegivel() : celula(valorDaExportacao(r, c))) + u';';
    // The 26th column is always empty.
    return linha;
}

QString NomeDoArquivoExportado(const QDateTime &agora)
{
    // 5 March 2024 at 14:07:09 gives Exportado_050324140709.csv; two exports within one second get
    // the same name.
    return QStringLiteral("Exportado_") + agora.toString(QStringLiteral("ddMMyyhhmmss")) + QStringLiteral(".csv");
}

void GravarCsv(const QList<Retorno> &todas, const QList<int> &linhas, const QString &caminho)
{
    QString texto = CabecalhoCsv() + QStringLiteral("\r\n");
    // 260 characters a row is only an estimate to spare reallocations; longer rows still fit.
    texto.reserve(texto.size() + linhas.size() * 260);
    for (int i : linhas)
        texto += LinhaCsv(todas[i]) + QStringLiteral("\r\n");
    QStringEncoder utf16(QStringConverter::Utf16LE);
    GravarArquivoInteiro(caminho, utf16.encode(texto));
}

} // namespace Retornos
