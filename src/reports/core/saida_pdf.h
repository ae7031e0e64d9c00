#pragma once

#include "reports/core/pagina.h"

#include <QDateTime>

namespace Relatorio {

// Writes the document as an A4 PDF (portrait or landscape as the document
// says), text as text, author and creator "Quirelmo", creation date `agora`.
// The file appears whole or not at all. Throws Erro.
void GerarPdfDoRelatorio(const Documento &documento, const QString &arquivo,
                         const QDateTime &agora = QDateTime::currentDateTime());

// The same bytes, without writing a file.
QByteArray PdfDoRelatorio(const Documento &documento, const QDateTime &agora);

} // namespace Relatorio
