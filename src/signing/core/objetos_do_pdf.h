#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <qpdf/QPDFObjectHandle.hh>

// The text of the PDF objects an incremental update appends.
namespace Assinatura::Pdf {

// A text string: PDFDocEncoding when every character has the same code there
// as in Latin-1, else UTF-16BE with its byte-order mark.
QByteArray Texto(const QString &texto);
// A literal string holding `bytes`, with ( ) \ and carriage returns escaped.
QByteArray Literal(const QByteArray &bytes);
// (D:YYYYMMDDHHmmSS+00'00') of `momento` in UTC.
QByteArray Data(const QDateTime &momento);
QByteArray Referencia(QPDFObjGen id);
// The zlib stream of `dados`, for /FlateDecode.
QByteArray Comprimido(const QByteArray &dados);

// `dicionario` unparsed with the keys of `trocas` set to the given text
// (added when missing); a missing or null `dicionario` counts as empty.
QByteArray DicionarioCom(QPDFObjectHandle dicionario, const QList<QPair<QByteArray, QByteArray>> &trocas);
// `lista` unparsed with `novo` appended; a missing `lista` counts as empty.
QByteArray ListaCom(QPDFObjectHandle lista, const QByteArray &novo);

} // namespace Assinatura::Pdf
