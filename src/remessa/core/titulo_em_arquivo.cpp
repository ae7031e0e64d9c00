/*
 * Turns a stored transaction record into the texts shown to the user. LerTituloEmArquivo reads the
 * fields and passes those that need decoding to the functions before it, which work on plain
 * values. An empty numeric field is read as 0, except the CEP, whose text then stays empty.
 */
#include "remessa/core/titulo_em_arquivo.h"

#include "funcoes/datas.h"
#include "funcoes/numeros.h"
#include "remessa/core/layout.h"

namespace Remessa {
namespace {

using namespace Remessa::Transacao;

const QString FormatoDeData = QStringLiteral("dd/MM/yyyy");

// Puts the characters of `texto` into the '9' places of the mask.
QString pontuado(const QString &texto, const char *mascara)
{
    // The text needs as many characters as the mask has '9' places, because the index is not
    // checked; the callers pass exactly 11 or 14.
    QString saida;
    qsizetype i = 0;
    for (const char *m = mascara; *m; ++m)
        saida += *m == '9' ? texto[i++] : QChar::fromLatin1(*m);
    return saida;
}

} // namespace

DocumentoDoDevedor DocumentoDoDevedorNoArquivo(qint64 tipo, qint64 numero)
{
    if (tipo == 0) {
        return {QStringLiteral("00.000.000/0000-00"),
                QStringLiteral("Devedor sem CPF/CNPJ no arquivo. Por favor Verifique.")};
    }
    if (tipo != 1 && tipo != 2)
        return {};
    const bool cnpj = tipo == 1;
    const QString digitos = QString::number(numero);
    const int tamanho = cnpj ? 14 : 11;
    // A longer number has no place in the mask. A shorter one has lost its leading zeros and gets
    // them back: CPF 1234567 becomes 00001234567, shown as 000.012.345-67.
    if (digitos.size() > tamanho)
        return {};
    DocumentoDoDevedor d;
    d.texto = pontuado(digitos.rightJustified(tamanho, u'0'), cnpj ? "99.999.999/9999-99" : "999.999.999-99");
    // The last two digits of either document are its check digits, so up to 99 everything before
    // them is zero: CPF 42 shows as 000.000.000-42. The text is returned along with the warning.
    if (numero == 0) {
        d.mensagem = cnpj ? QStringLiteral("Devedor com CNPJ apenas zeros no arquivo. Por favor Verifique.")
                          : QStringLiteral("Devedor com CPF com apenas zeros no arquivo. Por favor Verifique.");
    } else if (numero <= 99) {
        d.mensagem = cnpj ? QStringLiteral("Devedor com CNPJ apenas com digitos verificadores no arquivo. "
                                           "Por favor Verifique.")
                          : QStringLiteral("Devedor com CPF com apenas digitos verificadores no arquivo. "
                                           "Por favor Verifique.");
    }
    return d;
}

QString VencimentoNoArquivo(qint64 numero, const QDate &hoje)
{
    // The current day comes from the caller, not the clock. With hoje at 30/12/2024, a number that
    // is no date gives 02/01/2025.
    const QDate data = Funcoes::DataDeTexto(Funcoes::TextoDeDataNumerica(numero));
    return (data.isValid() ? data : hoje.addDays(3)).toString(FormatoDeData);
}

QString DocumentoDoSacador(const QString &documento)
{
    // Length alone picks the mask; the characters are not checked to be digits.
    if (documento.size() == 11)
        return pontuado(documento, "999.999.999-99");
    if (documento.size() == 14)
        return pontuado(documento, "99.999.999/9999-99");
    return documento;
}

QString BairroDoComplemento(const QString &complemento)
{
    // Positions count from 0, so 2 skips two characters. A shorter text gives what is left,
    // possibly nothing.
    return complemento.mid(2, 20);
}

TituloEmArquivo LerTituloEmArquivo(const Remessa::Registro &r, const QDate &hoje)
{
    TituloEmArquivo t;
    const DocumentoDoDevedor documento =
        DocumentoDoDevedorNoArquivo(r.numero(TIPOIDEV).value_or(0), r.numero(NRIDDEVED).value_or(0));
    t.documentoDoDevedor = documento.texto;
    if (!documento.mensagem.isEmpty())
        t.mensagens.append(documento.mensagem);
    t.devedor = r.texto(NMDEVEDOR);
    t.endereco = r.texto(ENDDEVED);
    t.bairro = BairroDoComplemento(r.texto(COMPLREG));
    // A CEP always has 8 digits; the number loses those of 01310-100.
    if (const std::optional<qint64> cep = r.numero(CDPDEVED))
        t.cep = QString::number(*cep).rightJustified(8, u'0');
    t.cidade = r.texto(CIDDEVED);
    t.uf = r.texto(UFDEVED);
    t.especie = r.texto(ESPECTIT);
    t.aceite = r.texto(INFACEITE);
    // Unlike the due date, the issue date has no fallback day.
    t.emissao = Funcoes::TextoDeDataNumerica(r.numero(DTEMISS).value_or(0));
    t.numero = r.texto(NROTITUL);
    t.vencimento = VencimentoNoArquivo(r.numero(DTVCTO).value_or(0), hoje);
    t.valor = Funcoes::MoedaDeCentavos(r.numero(SDOTIT).value_or(0));
    t.nossoNumero = r.texto(NOSSONRO);
    t.agencia = r.texto(AGCODCED);
    t.declaracao = r.texto(DECLPORTA);
    t.endosso = r.texto(TPENDOSSO);
    t.cedente = r.texto(NMCEDFAVO);
    t.sacador = r.texto(NMSACVEND);
    t.documentoDoSacador = DocumentoDoSacador(r.texto(DOCSACAD));
    t.pracaDePagamento = r.texto(PCAPGTO);
    return t;
}

} // namespace Remessa
