#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <qpdf/QPDFObjectHandle.hh>

// The text of the objects an incremental update appends, made from the
// objects of the document it updates.
namespace Assinatura {

QByteArray Referencia(QPDFObjGen id);

// `dicionario` unparsed with the keys of `trocas` set to the given text
// (added when missing); a missing or null `dicionario` counts as empty.
QByteArray DicionarioCom(QPDFObjectHandle dicionario, const QList<QPair<QByteArray, QByteArray>> &trocas);
// `lista` unparsed with `novo` appended; a missing `lista` counts as empty.
QByteArray ListaCom(QPDFObjectHandle lista, const QByteArray &novo);

} // namespace Assinatura
