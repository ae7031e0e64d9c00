#include "retornos/core/exportacao_de_retornos.h"

#include "base/gravacao.h"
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
    return texto == u"SIM" && r.texto(Campo::prov86) == u"S" ? QStringLiteral("Prov. 86") : texto;
}

// A value holding the separator, a quote or a line break is quoted, so that
// it stays one cell; the others go as they are.
QString celula(const QString &valor)
{
    if (!valor.contains(u';') && !valor.contains(u'"') && !valor.contains(u'\n') && !valor.contains(u'\r'))
        return valor;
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

QString DocumentoDoCredor(const QString &armazenado)
{
    QString d = armazenado;
    d.remove(u'-').remove(u'.').remove(u'/').remove(u' ');
    if (d.size() == 14)
        return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    if (d.size() == 11)
        return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    return d;
}

QString MotivosDaDevolucao(const QString &outrasInf)
{
    QString texto;
    for (int i = 0; i < 4; ++i) {
        const QString codigo = outrasInf.mid(i * 2, 2);
        if (codigo.trimmed().isEmpty())
            continue;
        const QString motivo = Funcoes::TextoIrregularidade(codigo);
        texto += i == 0 ? QStringLiteral("Motivo da devolução: ") + motivo : QStringLiteral(" - ") + motivo;
    }
    // A first code left blank: the further ones still follow the label.
    if (!texto.isEmpty() && !texto.startsWith(QStringLiteral("Motivo")))
        texto = QStringLiteral("Motivo da devolução: ") + texto.mid(3);
    return texto;
}

QString DecimalDaExportacao(qint64 centavos)
{
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    QString texto = QString::number(absoluto / 100);
    if (absoluto % 100 != 0) {
        QString decimais = QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
        if (decimais.endsWith(u'0'))
            decimais.chop(1);
        texto += u',' + decimais;
    }
    return centavos < 0 ? u'-' + texto : texto;
}

QString LinhaCsv(const Retorno &r)
{
    const bool devolvido = r.texto(Campo::Situacao) == Devolvido;
    const auto t = [&r](Campo c) { return r.texto(c); };
    QStringList valores{
        t(Campo::Protocolo),
        data(r, Campo::DataProtoc),
        t(Campo::NMArquivo),
        convenio(r),
        t(Campo::Situacao),
        data(r, Campo::DataSituacao),
        t(Campo::Devedor),
        t(Campo::cnpj),
        t(Campo::credorAtual),
        DocumentoDoCredor(t(Campo::cnpjcredor)),
        t(Campo::credorendosa),
        Funcoes::TextoDiligencia(t(Campo::Diligencia)),
        Funcoes::TextoFalimentar(t(Campo::Falimentar)),
        t(Campo::Especie),
        t(Campo::Nrotit),
        t(Campo::NossoNumero),
        Funcoes::TextoAceite(t(Campo::Aceite)),
        Funcoes::TextoEndosso(t(Campo::Endosso)),
        t(Campo::Declaracao),
        data(r, Campo::Emissao),
        data(r, Campo::Vencimento),
        dinheiro(r, Campo::ValorOrig),
        dinheiro(r, Campo::ValorProt),
        dinheiro(r, Campo::Custas),
        devolvido ? MotivosDaDevolucao(t(Campo::OutrasInf)) : t(Campo::OutrasInf),
        QString(),
    };
    static const Campo origem[] = {Campo::Protocolo,   Campo::DataProtoc,   Campo::NMArquivo,   Campo::Convenio,
                                   Campo::Situacao,    Campo::DataSituacao, Campo::Devedor,     Campo::cnpj,
                                   Campo::credorAtual, Campo::cnpjcredor,   Campo::credorendosa, Campo::Diligencia,
                                   Campo::Falimentar,  Campo::Especie,      Campo::Nrotit,      Campo::NossoNumero,
                                   Campo::Aceite,      Campo::Endosso,      Campo::Declaracao,  Campo::Emissao,
                                   Campo::Vencimento,  Campo::ValorOrig,    Campo::ValorProt,   Campo::Custas,
                                   Campo::OutrasInf};
    for (int i = 0; i < 25; ++i) {
        valores[i] = r.ilegivel(origem[i]) ? MarcaDeIlegivel() : celula(valores[i]);
    }
    return valores.join(u';');
}

QString NomeDoArquivoExportado(const QDateTime &agora)
{
    return QStringLiteral("Exportado_") + agora.toString(QStringLiteral("ddMMyyhhmmss")) + QStringLiteral(".csv");
}

void GravarCsv(const QList<Retorno> &todas, const QList<int> &linhas, const QString &caminho)
{
    QString texto = CabecalhoCsv() + QStringLiteral("\r\n");
    texto.reserve(texto.size() + linhas.size() * 260);
    for (int i : linhas)
        texto += LinhaCsv(todas[i]) + QStringLiteral("\r\n");
    QStringEncoder utf16(QStringConverter::Utf16LE);
    GravarArquivoInteiro(caminho, utf16.encode(texto));
}

} // namespace Retornos
