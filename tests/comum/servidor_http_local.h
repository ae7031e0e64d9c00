/*
 * Collects the bytes of each connection in a table until the request header is complete, then
 * records the target, sends the page and closes. It all runs on signals, so a client in the same
 * thread gets its answer only while the event loop turns.
 */
#pragma once

#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>
#include <QHash>

// A small web server on 127.0.0.1 in the test's own event loop: every GET is
// answered with an HTML page titled "Vídeo " + the value of its query key
// "videos", and its request target is kept.
class ServidorHttpLocal : public QObject {
public:
    ServidorHttpLocal()
    {
        servidor_.listen(QHostAddress::LocalHost, 0);
        connect(&servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = servidor_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { responder(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(servidor_.serverPort()); }
    QStringList pedidos;

private:
    void responder(QTcpSocket *s)
    {
        QByteArray &recebido = recebidos_[s];
        recebido += s->readAll();
        // TCP may deliver the header in pieces; what came so far stays in the table for the next
        // readyRead.
        if (!recebido.contains("\r\n\r\n"))
            return;
        const QByteArray alvo = recebido.split(' ').value(1);
        // recebido refers into this entry and must not be used past here; alvo holds its own copy.
        recebidos_.remove(s);
        pedidos.append(QString::fromLatin1(alvo));
        // The target has no host, so a placeholder one lets QUrl find the query.
        const QUrl url(QStringLiteral("http://x") + QString::fromLatin1(alvo));
        const QString video = QUrlQuery(url).queryItemValue(QStringLiteral("videos"), QUrl::FullyDecoded);
        const QByteArray corpo = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Vídeo %1</title></head>"
                                                "<body>%1</body></html>")
                                     .arg(video.toHtmlEscaped())
                                     .toUtf8();
        // Content-Length counts bytes, hence the size after toUtf8(): the "í" of the title takes
        // two.
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                 + QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
        s->disconnectFromHost();
    }

    QTcpServer servidor_;
    QHash<QTcpSocket *, QByteArray> recebidos_;
};
