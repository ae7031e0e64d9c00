/*
 * Runs nginx as a child process whose configuration, keys, logs and served files all live in one
 * temporary folder. iniciar() stops an earlier run, makes the certificates if they are missing,
 * then writes a configuration for a new port and waits until a connection is accepted. The port
 * changes with each start, so porta() and url() are to be read after iniciar() returns, while the
 * folder, the authority and the access log last as long as the object.
 */
#pragma once

#include "processo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <unistd.h>

// A real HTTPS server (Debian's nginx) on 127.0.0.1 and a free port, serving
// the folder raiz() with a certificate of an authority made for it (ca()).
// Byte ranges are served unless the server is started without them.
class ServidorHttps {
public:
    // The folder exists before the first start, so a test can put its files there beforehand.
    ServidorHttps() { QDir().mkpath(raiz()); }
    ~ServidorHttps() { parar(); }

    QString raiz() const { return pasta_.filePath(QStringLiteral("raiz")); }
    QString ca() const { return pasta_.filePath(QStringLiteral("ca.pem")); }
    quint16 porta() const { return porta_; }
    QUrl url(const QString &caminho = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(porta_).arg(caminho));
    }

    // Starts (again) on a free port; false, with the reason in the test log,
    // on failure. `limite`: bytes per second of each connection, as nginx
    // writes it ("500k"), so that a download lasts long enough to watch.
    bool iniciar(bool faixas = true, const QString &limite = {})
    {
        parar();
        if (!certificados())
            return false;
        // Each attempt takes another port and rewrites the configuration for it. A program that
        // cannot be started at all ends the loop at once, as a new port would not help.
        for (int tentativa = 0; tentativa < 5; ++tentativa) {
            porta_ = portaLivre();
            escreverConfiguracao(faixas, limite);
            // Both output streams arrive together, so the readAll() of the warning below also
            // shows what nginx wrote to standard error.
            nginx_.setProcessChannelMode(QProcess::MergedChannels);
            // -p makes the test's folder the prefix, and -e names the error log nginx uses before
            // it has read the configuration.
            nginx_.start(QStringLiteral("nginx"), {QStringLiteral("-p"), pasta_.path(), QStringLiteral("-e"),
                                                   pasta_.filePath(QStringLiteral("erros.log")), QStringLiteral("-c"),
                                                   pasta_.filePath(QStringLiteral("nginx.conf"))});
            if (!nginx_.waitForStarted()) {
                qWarning("nginx não iniciou: %s", qPrintable(nginx_.errorString()));
                return false;
            }
            // An nginx that exits, for instance because it could not bind, ends the wait early
            // instead of using up the 10 seconds; the state check then tells that case from a
            // server that answers.
            if (QTest::qWaitFor([this] { return atende() || nginx_.state() == QProcess::NotRunning; }, 10000)
                && nginx_.state() == QProcess::Running)
                return true;
            // The port may have been taken between the search and the bind.
            qWarning("nginx na porta %d: %s", porta_, nginx_.readAll().constData());
            // After a timeout nginx may still be running, and it has to end before the same
            // QProcess can start again.
            parar();
        }
        return false;
    }

    // Does nothing when no process runs, so the destructor and iniciar() can call it at any time.
    // The termination signal makes nginx shut down quickly; after 5 seconds without an exit it is
    // killed.
    void parar()
    {
        if (nginx_.state() != QProcess::NotRunning) {
            nginx_.terminate();
            if (!nginx_.waitForFinished(5000)) {
                nginx_.kill();
                nginx_.waitForFinished();
            }
        }
    }

    // What the server logged of its requests, one line each: "METHOD status range".
    QStringList pedidos() const
    {
        // The log is appended to across restarts, so lines of earlier runs stay in the list. nginx
        // writes a line when a request ends: a download still under way is not there yet. A
        // request without a Range header has "-" as its range, as in "GET 200 -".
        QFile f(pasta_.filePath(QStringLiteral("acessos.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    // Port 0 lets the system choose. The listener closes on return, which frees the number for
    // nginx.
    static quint16 portaLivre()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }

    // Only opens a TCP connection, without a TLS handshake, and gives up after 200 ms so that the
    // wait in iniciar() can also look at the process state.
    bool atende() const
    {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, porta_);
        return s.waitForConnected(200);
    }

    bool certificados()
    {
        // The last step writes this file and a failed step stops the sequence, so its presence
        // means the others are done. Restarts thus keep the same authority, and a client that
        // loaded ca() still accepts the server.
        if (QFile::exists(pasta_.filePath(QStringLiteral("servidor.pem"))))
            return true;
        const QString p = pasta_.path() + u'/';
        // The order matters, as each step reads files of the ones before: the self-signed
        // authority, the server's key and request, then the certificate signed by the authority.
        // -nodes leaves the keys without a passphrase, which nobody would be there to type.
        const QStringList passos[] = {
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), p + QStringLiteral("ca.key"), QStringLiteral("-out"),
             p + QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
             QStringLiteral("/O=Teste/CN=AC de teste das atualizacoes")},
            {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
             QStringLiteral("-keyout"), p + QStringLiteral("servidor.key"), QStringLiteral("-out"),
             p + QStringLiteral("servidor.csr"), QStringLiteral("-subj"), QStringLiteral("/O=Teste/CN=127.0.0.1")},
            {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), p + QStringLiteral("servidor.csr"),
             QStringLiteral("-CA"), p + QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), p + QStringLiteral("ca.key"),
             QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-extfile"),
             p + QStringLiteral("servidor.ext"), QStringLiteral("-out"), p + QStringLiteral("servidor.pem")},
        };
        QFile ext(p + QStringLiteral("servidor.ext"));
        if (!ext.open(QIODevice::WriteOnly)
            || ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                         "extendedKeyUsage=serverAuth\n")
                   < 0)
            return false;
        // Closing writes out QFile's buffer before openssl reads the file.
        ext.close();
        for (const QStringList &passo : passos) {
            const ProcessoExecutado e = Executar(QStringLiteral("openssl"), passo);
            if (e.codigo != 0) {
                qWarning("openssl %s: %s", qPrintable(passo.join(u' ')), qPrintable(e.tudo()));
                return false;
            }
        }
        return true;
    }

    // "daemon off" keeps nginx in the foreground, so nginx_ is the server itself and its state and
    // signals mean what iniciar() and parar() expect. The single arg() calls fill %1 and %2, the
    // last one %3 to %6 together: a limit of "500k" becomes "limit_rate 500k;", an empty one a
    // blank line.
    void escreverConfiguracao(bool faixas, const QString &limite) const
    {
        const QString p = pasta_.path() + u'/';
        // nginx creates the last level of its temporary paths, such as tmp/corpo, but not the
        // folder above them.
        QDir().mkpath(p + QStringLiteral("tmp"));
        QFile conf(p + QStringLiteral("nginx.conf"));
        conf.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Workers as a real server has them, as the user who runs the test
        // (root's workers would otherwise become "nobody"); every path in the
        // test's folder.
        conf.write(QStringLiteral(
                       "daemon off;\nworker_processes auto;\n%6pid %1nginx.pid;\n"
                       "error_log %1erros.log;\nevents { worker_connections 256; }\n"
                       "http {\n"
                       "  log_format pedidos '$request_method $status $http_range';\n"
                       "  access_log %1acessos.log pedidos;\n"
                       "  client_body_temp_path %1tmp/corpo; proxy_temp_path %1tmp/proxy;\n"
                       "  fastcgi_temp_path %1tmp/fastcgi; uwsgi_temp_path %1tmp/uwsgi; scgi_temp_path %1tmp/scgi;\n"
                       "  default_type application/octet-stream;\n"
                       "  sendfile on;\n"
                       "  server {\n"
                       "    listen 127.0.0.1:%2 ssl;\n"
                       "    ssl_certificate %1servidor.pem;\n"
                       "    ssl_certificate_key %1servidor.key;\n"
                       "    root %3;\n"
                       "    %4\n"
                       "    %5\n"
                       "  }\n"
                       "}\n")
                       .arg(p)
                       .arg(porta_)
                       .arg(raiz(), faixas ? QString() : QStringLiteral("max_ranges 0;"),
                            limite.isEmpty() ? QString() : QStringLiteral("limit_rate %1;").arg(limite),
                            ::geteuid() == 0 ? QStringLiteral("user root;\n") : QString())
                       .toUtf8());
    }

    // Declared before nginx_ and so destroyed after it: the folder is removed once the process is
    // gone.
    QTemporaryDir pasta_;
    QProcess nginx_;
    quint16 porta_ = 0;
};
