#include "signing/core/objetos_do_pdf.h"

#include "base/data_do_pdf.h"

#include <algorithm>

namespace Assinatura::Pdf {
namespace {

// Latin-1 codes that PDFDocEncoding gives to other characters (0x80 to 0xA0)
// or leaves undefined (0xAD, the controls).
bool MesmoCodigoNoPdfDoc(char16_t c)
{
    return (c >= 0x20 && c < 0x7F) || (c > 0xA0 && c <= 0xFF && c != 0xAD);
}

} // namespace

QByteArray Texto(const QString &texto)
{
    if (std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return MesmoCodigoNoPdfDoc(c.unicode()); }))
        return Literal(texto.toLatin1());
    QByteArray b("<FEFF");
    for (QChar c : texto)
        b += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return b + '>';
}

QByteArray Literal(const QByteArray &bytes)
{
    QByteArray b("(");
    b.reserve(bytes.size() + 2);
    for (char c : bytes) {
        if (c == '(' || c == ')' || c == '\\')
            b += '\\';
        if (c == '\r')
            b += "\\r";
        else
            b += c;
    }
    return b + ')';
}

QByteArray Data(const QDateTime &momento)
{
    return '(' + Funcoes::DataDoPdf(momento.toUTC()) + ')';
}

QByteArray Referencia(QPDFObjGen id)
{
    return QByteArray::number(id.getObj()) + ' ' + QByteArray::number(id.getGen()) + " R";
}

QByteArray Comprimido(const QByteArray &dados)
{
    return qCompress(dados, 6).mid(4); // Qt prefixes the zlib stream with the length
}

QByteArray DicionarioCom(QPDFObjectHandle dicionario, const QList<QPair<QByteArray, QByteArray>> &trocas)
{
    QByteArray b("<<");
    if (dicionario.isDictionary()) {
        for (const auto &[chave, valor] : dicionario.ditems()) {
            const QByteArray nome = QByteArray::fromStdString(QPDFObjectHandle::newName(chave).unparse());
            const bool trocada = std::any_of(trocas.cbegin(), trocas.cend(),
                                             [&nome](const auto &t) { return t.first == nome; });
            QPDFObjectHandle v = valor;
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

} // namespace Assinatura::Pdf
