/*
 * Builds the text of PDF references, dictionaries and arrays for an incremental update, leaving
 * the qpdf objects it reads unchanged. Indirect values are copied as references, not expanded.
 */
#include "signing/core/objetos_do_pdf.h"

#include <algorithm>

namespace Assinatura {

QByteArray Referencia(QPDFObjGen id)
{
    return QByteArray::number(id.getObj()) + ' ' + QByteArray::number(id.getGen()) + " R";
}

QByteArray DicionarioCom(QPDFObjectHandle dicionario, const QList<QPair<QByteArray, QByteArray>> &trocas)
{
    QByteArray b("<<");
    if (dicionario.isDictionary()) {
        for (const auto &[chave, valor] : dicionario.ditems()) {
            // ditems gives decoded names and unparsing escapes them again, a space as #20, so keys
            // in trocas must use that written form to match.
            const QByteArray nome = QByteArray::fromStdString(QPDFObjectHandle::newName(chave).unparse());
            const bool trocada = std::any_of(trocas.cbegin(), trocas.cend(),
                                             [&nome](const auto &t) { return t.first == nome; });
            QPDFObjectHandle v = valor;
            // In PDF a null entry means the same as an absent key, so it is dropped.
            if (!trocada && !v.isNull())
                b += ' ' + nome + ' ' + QByteArray::fromStdString(v.unparse());
        }
    }
    for (const auto &[chave, valor] : trocas)
        b += ' ' + chave + ' ' + valor;
    return b + " >>";
}

QByteArray ListaCom(QPDFObjectHandle lista, const QByteArray &novo)
{
    QByteArray b("[");
    if (lista.isArray()) {
        for (QPDFObjectHandle item : lista.aitems())
            b += QByteArray::fromStdString(item.unparse()) + ' ';
    }
    return b + novo + ']';
}

} // namespace Assinatura
