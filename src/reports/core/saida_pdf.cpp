/*
 * Produces a report's PDF bytes by one of two routes. Documents of plain text and lines are
 * written directly; when that route declines, Qt paints the pages and qpdf then corrects the
 * information dictionary and sheet size of the result. Saving a file uses the same bytes.
 */
#include "reports/core/saida_pdf.h"

#include "base/erro.h"
#include "base/gravacao.h"
#include "base/pdf.h"
#include "reports/core/desenho_da_pagina.h"
#include "reports/core/pdf_de_texto.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

namespace Relatorio {
namespace {

const QString Autor = QStringLiteral("Quirelmo");
const QString Produtor = QStringLiteral("Vortelan");

QByteArray paginasEmPdf(const Documento &documento)
{
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before the buffer is read, so the PDF is complete by
        // then.
        QPdfWriter escritor(&saida);
        escritor.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                           documento.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                           QMarginsF(0, 0, 0, 0)));
        escritor.setResolution(600);
        QPainter pintor;
        if (!pintor.begin(&escritor))
            throw Erro(QStringLiteral("Não foi possível preparar o documento PDF \"%1\".").arg(documento.titulo));
        // With zero margins this is the full sheet in device units, 600 to the inch.
        const QRectF pagina(0, 0, escritor.width(), escritor.height());
        for (qsizetype i = 0; i < documento.paginas.size(); ++i) {
            // The writer begins with a page already open, so a new one is asked for only between
            // pages.
            if (i > 0)
                escritor.newPage();
            DesenharPagina(pintor, documento.paginas[i], pagina);
        }
        pintor.end();
    }
    return saida.data();
}

} // namespace

QByteArray PdfDoRelatorio(const Documento &documento, const QDateTime &agora)
{
    // Built once, so both routes carry the same information and date.
    const QByteArray informacoes = Pdf::DicionarioDeInformacoes({documento.titulo, Autor, Autor, Produtor, agora});
    if (auto soTexto = PdfSoDeTexto(documento, informacoes))
        return *soTexto;
    const QByteArray bruto = paginasEmPdf(documento);
    // The Qt writer's document information lacks the author: the program's own takes its place.
    QPDF pdf;
    // qpdf reads from this memory without copying it, so the painted bytes must outlive the QPDF
    // object.
    pdf.processMemoryFile("relatorio", bruto.constData(), size_t(bruto.size()));
    pdf.getTrailer().replaceKey(
        "/Info", pdf.makeIndirectObject(QPDFObjectHandle::parse(informacoes.toStdString(), "informacoes")));
    // The Qt writer rounds the sheet to whole points; A4 is 595.276 × 841.89.
    constexpr double Largura = 210 * 72 / 25.4, Altura = 297 * 72 / 25.4;
    // Landscape swaps the two sides.
    const double w = documento.paisagem ? Altura : Largura, h = documento.paisagem ? Largura : Altura;
    for (QPDFObjectHandle pagina : pdf.getAllPages())
        pagina.replaceKey("/MediaBox", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                           QPDFObjectHandle::newReal(0.0, 3), QPDFObjectHandle::newReal(0.0, 3),
                                           QPDFObjectHandle::newReal(w, 3), QPDFObjectHandle::newReal(h, 3)}));
    QPDFWriter escritor(pdf);
    escritor.setOutputMemory();
    escritor.setStaticID(false);
    escritor.write();
    const auto buffer = escritor.getBufferSharedPointer();
    // The buffer belongs to qpdf, so its bytes are copied out before it goes.
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

void GerarPdfDoRelatorio(const Documento &documento, const QString &arquivo, const QDateTime &agora)
{
    // The PDF is complete in memory before the file is touched, so a failure while building it
    // writes nothing.
    GravarArquivoInteiro(arquivo, PdfDoRelatorio(documento, agora));
}

} // namespace Relatorio
