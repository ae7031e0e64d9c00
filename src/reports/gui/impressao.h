#pragma once

#include "reports/core/pagina.h"

class Dialogos;
class QPrinter;
class QWidget;

namespace Relatorio {

// The message when the machine has no default printer.
QString MensagemSemImpressora();

// Prints at once on the default printer, one copy, without a printer dialog.
// Returns false, printing nothing, when there is no default printer.
bool ImprimirNaImpressoraPadrao(const Documento &documento);

// Prints on a printer already set up (a file printer in tests, the preview's printer).
void Imprimir(const Documento &documento, QPrinter &impressora);

// The preview window: maximised, whole page fitted, pages, zoom, print and
// "save as PDF". Returns when the user closes it.
void Visualizar(const Documento &documento, Dialogos &dialogos, QWidget *parent = nullptr);

} // namespace Relatorio
