#pragma once

#include "reports/core/pagina.h"

#include <QDialog>

class Dialogos;
class QPrinter;
class QPrintPreviewWidget;

namespace Relatorio {

// The preview of a prepared document: its pages fitted whole, page and zoom
// buttons, printing (with the printer dialog) and saving as PDF.
class JanelaDeVisualizacao : public QDialog {
    Q_OBJECT

public:
    JanelaDeVisualizacao(const Documento &documento, Dialogos &dialogos, QWidget *parent = nullptr);
    ~JanelaDeVisualizacao() override;

    int paginas() const;
    void salvarPdf(const QString &arquivo);

private:
    void imprimir();
    void escolherPdf();

    const Documento &documento_;
    Dialogos &dialogos_;
    QPrinter *impressora_;
    QPrintPreviewWidget *previa_;
};

} // namespace Relatorio
