#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include "processo.h"

// PDFs for the signing windows' tests, and the outside tools that check them.
namespace DocumentosDeTeste {

inline QByteArray Ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An A4 document with one line of text on each page.
inline bool CriarPdf(const QString &caminho, int paginas = 1)
{
    QPdfWriter escritor(caminho);
    escritor.setTitle(QStringLiteral("Documento de teste"));
    QPainter pintor;
    if (!pintor.begin(&escritor))
        return false;
    for (int p = 1; p <= paginas; ++p) {
        if (p > 1)
            escritor.newPage();
        pintor.drawText(400, 800, QStringLiteral("Página %1 de %2").arg(p).arg(paginas));
    }
    return pintor.end();
}

// `origem` encrypted with AES-256 and a user password, written to `destino`.
inline bool Encriptar(const QString &origem, const QString &destino)
{
    return Executar(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QStringLiteral("u"), QStringLiteral("o"),
                                          QStringLiteral("256"), QStringLiteral("--"), origem, destino})
               .codigo == 0;
}

// What pdfsig says of the signatures of `caminho`, checking the certificates
// against `nssdb` and without asking any OCSP responder.
inline QString Pdfsig(const QString &caminho, const QString &nssdb)
{
    return Executar(QStringLiteral("pdfsig"), {QStringLiteral("-nssdir"), nssdb, QStringLiteral("-no-ocsp"), caminho})
        .tudo();
}

inline bool QpdfAceita(const QString &caminho)
{
    return Executar(QStringLiteral("qpdf"), {QStringLiteral("--check"), caminho}).codigo == 0;
}

// pdfsig does not show a signature's reason: the /Reason of each signature
// dictionary as qpdf reads it, SemMotivo where there is none.
inline const QString SemMotivo = QStringLiteral("(sem /Reason)");
inline QStringList MotivosDasAssinaturas(const QString &caminho)
{
    const ProcessoExecutado s = Executar(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=qpdf"), caminho});
    QStringList motivos;
    const QJsonArray qpdf = QJsonDocument::fromJson(s.saida.toUtf8()).object().value(QStringLiteral("qpdf")).toArray();
    const QJsonObject objetos = qpdf.at(1).toObject();
    for (auto o = objetos.begin(); o != objetos.end(); ++o) {
        const QJsonObject valor = o.value().toObject().value(QStringLiteral("value")).toObject();
        if (valor.value(QStringLiteral("/Type")).toString() != QStringLiteral("/Sig"))
            continue;
        const QJsonValue motivo = valor.value(QStringLiteral("/Reason"));
        // Text strings come as "u:<text>".
        motivos.append(motivo.isUndefined() ? SemMotivo : motivo.toString().mid(2));
    }
    return motivos;
}

} // namespace DocumentosDeTeste
