#pragma once

#include "reports/core/pagina.h"

#include <QByteArray>
#include <optional>

namespace Relatorio {

// A document made only of text boxes and lines (the title listing) written
// straight as PDF operators with the standard Times and Helvetica fonts: one
// text operation per box instead of one per glyph, many times faster than the
// general path. `informacoes` is its document information dictionary.
// nullopt for a document with drawings or rich text.
std::optional<QByteArray> PdfSoDeTexto(const Documento &documento, const QByteArray &informacoes);

} // namespace Relatorio
