/*
 * Shows a document in a Qt print preview and lets the user print it or save it as PDF. The preview
 * has no drawing of its own: when it needs the pages it emits paintRequested, and Imprimir draws
 * the document on the printer object it hands over. One QPrinter serves both the preview and the
 * print dialog, while the PDF is made without it. An Erro raised from the print or save button is
 * shown through dialogos_.
 */
#include "reports/gui/janela_de_visualizacao.h"

#include "base/dialogos.h"
#include "base/erro.h"
#include "base/falhas.h"
#include "reports/core/saida_pdf.h"
#include "reports/gui/impressao.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace Relatorio {

// The document is held by reference and read again at each repaint, print or save, so it must
// outlive the window.
JanelaDeVisualizacao::JanelaDeVisualizacao(const Documento &documento, Dialogos &dialogos, QWidget *parent)
    : QDialog(parent), documento_(documento), dialogos_(dialogos), impressora_(new QPrinter(QPrinter::HighResolution))
{
    setWindowTitle(documento.titulo.isEmpty() ? QStringLiteral("Visualização") : documento.titulo);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    impressora_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                           documento.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                           QMarginsF(0, 0, 0, 0)));
    impressora_->setFullPage(true);
    previa_ = new QPrintPreviewWidget(impressora_, this);
    previa_->setObjectName(QStringLiteral("PreviaDoRelatorio"));
    connect(previa_, &QPrintPreviewWidget::paintRequested, this,
            Protegido([this](QPrinter *impressora) { Imprimir(documento_, *impressora); }));

    auto *barra = new QToolBar(this);
    const auto botao = [barra](const QString &texto, const QString &nome, auto &&acao) {
        QAction *a = barra->addAction(texto, acao);
        a->setObjectName(nome);
        return a;
    };
    botao(QStringLiteral("Primeira página"), QStringLiteral("PrimeiraPagina"), [this] { previa_->setCurrentPage(1); });
    // Pages count from 1. The range is not tested here: on page 1 this asks for page 0, which the
    // preview ignores.
    botao(QStringLiteral("Página anterior"), QStringLiteral("PaginaAnterior"),
          [this] { previa_->setCurrentPage(previa_->currentPage() - 1); });
    botao(QStringLiteral("Próxima página"), QStringLiteral("ProximaPagina"),
          [this] { previa_->setCurrentPage(previa_->currentPage() + 1); });
    botao(QStringLiteral("Última página"), QStringLiteral("UltimaPagina"),
          [this] { previa_->setCurrentPage(previa_->pageCount()); });
    barra->addSeparator();
    botao(QStringLiteral("Página inteira"), QStringLiteral("PaginaInteira"), [this] { previa_->fitInView(); });
    botao(QStringLiteral("Aumentar"), QStringLiteral("Aumentar"), [this] { previa_->zoomIn(); });
    botao(QStringLiteral("Diminuir"), QStringLiteral("Diminuir"), [this] { previa_->zoomOut(); });
    barra->addSeparator();
    botao(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), [this] { imprimir(); });
    botao(QStringLiteral("Salvar PDF"), QStringLiteral("SalvarPdf"), [this] { escolherPdf(); });
    botao(QStringLiteral("Fechar"), QStringLiteral("Fechar"), [this] { accept(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    layout->addWidget(previa_);
    previa_->fitInView();
    // Must come after the connection above: it emits paintRequested, which draws the pages, so
    // pageCount() is right even before the window is shown.
    previa_->updatePreview();
}

JanelaDeVisualizacao::~JanelaDeVisualizacao()
{
    // The preview uses the printer, so it goes first; left to QWidget's child cleanup it would
    // outlive the printer. The printer has no parent and needs its own delete.
    delete previa_;
    delete impressora_;
}

int JanelaDeVisualizacao::paginas() const
{
    return previa_->pageCount();
}

void JanelaDeVisualizacao::imprimir()
{
    QPrintDialog dialogo(impressora_, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    try {
        // Imprimir sets A4, the document's orientation and zero margins again, so those choices in
        // the dialog do not last.
        Imprimir(documento_, *impressora_);
    } catch (const Erro &e) {
        dialogos_.erro(e.mensagem());
    }
}

// Catches nothing itself; escolherPdf is where an Erro becomes a message.
void JanelaDeVisualizacao::salvarPdf(const QString &arquivo)
{
    GerarPdfDoRelatorio(documento_, arquivo);
}

void JanelaDeVisualizacao::escolherPdf()
{
    const QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar PDF"), QDir::homePath(),
                                                         QStringLiteral("PDF (*.pdf)"));
    if (arquivo.isEmpty())
        return;
    try {
        // The test ignores case: "lista" becomes "lista.pdf", while "lista.PDF" stays as typed.
        salvarPdf(arquivo.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? arquivo
                                                                                : arquivo + QStringLiteral(".pdf"));
    } catch (const Erro &e) {
        dialogos_.erro(e.mensagem());
    }
}

} // namespace Relatorio
