/*
 * Issues the documents that go with one title line: a declaration, an interest explanation, both
 * or neither, depending on the session's settings and the line's data. Each is optionally printed,
 * then exported as a PDF.
 */
#include "reports/gui/documentos_da_linha.h"

#include "base/dialogos.h"
#include "reports/core/declaracoes.h"
#include "reports/core/nomes_dos_pdfs.h"
#include "reports/core/saida_pdf.h"
#include "reports/gui/impressao.h"

#include <QDir>

namespace Relatorio {

void GerarDocumentosDaLinha(int linha, const Requerimento &requerimento, const Sessao &sessao,
                            const DescricoesDeJuros &descricoes, const QString &codigoDaEspecie,
                            const QString &pastaSolicitacoes, bool soPdf, Dialogos &dialogos)
{
    using NomeDoPdf = QString (*)(const QDate &, const QDateTime &, const QString &, const QString &);
    const QString numero = requerimento.texto(CampoDaLinha(CampoLinha::Numero, linha));
    const QString nossoNumero = requerimento.texto(CampoDaLinha(CampoLinha::NossoNumero, linha));
    // Shared by both documents, which differ only in content and naming function.
    const auto emitir = [&](const Documento &documento, NomeDoPdf nome) {
        // A failed print only warns; the PDF is still written.
        if (!soPdf && !ImprimirNaImpressoraPadrao(documento))
            dialogos.aviso(MensagemSemImpressora());
        // Taken after printing: the time in the name is the export's.
        const QDateTime agora = QDateTime::currentDateTime();
        // One instant serves both the file name and the PDF's creation date.
        GerarPdfDoRelatorio(documento,
                            QDir(pastaSolicitacoes).filePath(nome(sessao.Dataser, agora, numero, nossoNumero)), agora);
    };

    // The kind may come as the list's text ("DMI - ..."): its first three letters decide.
    const QString especie = codigoDaEspecie.left(3);
    // "DSI - ..." is cut to "DSI", which passes and also sets the last argument to true.
    if (sessao.dmidsi == u"S" && (especie == u"DMI" || especie == u"DSI"))
        emitir(DeclaracaoPorIndicacao(requerimento, sessao, linha, especie == u"DSI"), &NomeDaDeclaracao);
    // A line without a stored description gets no explanation, even with the setting on.
    if (sessao.explica == u"S" && !descricoes.texto(linha).isEmpty())
        emitir(ExplicacaoDeJuros(requerimento, sessao, linha, descricoes), &NomeDoExplicativo);
}

} // namespace Relatorio
