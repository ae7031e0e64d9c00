#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// The pieces of PDF syntax that every writer of the program shares: the
// report writers and the signer.
namespace Pdf {

// A PDF date, "D:YYYYMMDDHHmmSS+HH'mm'": the time of `momento` as its own zone
// reads it and that zone's offset from UTC, "-" west of it.
QByteArray Data(const QDateTime &momento);

// A text string: PDFDocEncoding when every character has the same code there
// as in Latin-1, else UTF-16BE with its byte-order mark.
QByteArray Texto(const QString &texto);
// A literal string holding `bytes`, with ( ) \ and carriage returns escaped.
QByteArray Literal(QByteArrayView bytes);

// The zlib stream of `dados` at zlib level `nivel`, for /FlateDecode.
QByteArray Comprimido(QByteArrayView dados, int nivel = 6);

struct Informacoes {
    QString titulo;
    QString autor;
    QString criador;
    QString produtor;
    QDateTime criacao;
};
// The document information dictionary, "<< /Title ... /CreationDate ... >>".
QByteArray DicionarioDeInformacoes(const Informacoes &informacoes);

} // namespace Pdf
