#pragma once

#include <QMutex>
#include <QString>
#include <QThread>
#include <atomic>

class QObject;
class QTcpServer;
class QTcpSocket;

// The OCSP responder and CRL server of the test PKI, on 127.0.0.1 only.
// It runs in its own thread, so a client that blocks the caller's thread
// (a blocking socket, an external program waited for) is still answered.
//   GET  /crl/<nome>  the file <pasta>/crl/<nome>
//   POST /ocsp        an OCSP response made by `openssl ocsp` from the
//                     issuing CA's index and responder certificate
class ServidorDeRevogacao {
public:
    // How POST /ocsp is answered; the broken ones exercise the client's checks.
    enum class Ocsp {
        Normal,
        Erro500,            // HTTP 500
        Lixo,               // HTTP 200 with bytes that are no OCSP response
        AssinadaPorIntruso, // well formed, signed by a signer certificate that may not sign OCSP
        Silencio,           // accepts the connection and never answers
    };

    ServidorDeRevogacao();
    ~ServidorDeRevogacao();
    ServidorDeRevogacao(const ServidorDeRevogacao &) = delete;
    ServidorDeRevogacao &operator=(const ServidorDeRevogacao &) = delete;

    // Listens on 127.0.0.1 on `porta`, a free one when 0; returns the port,
    // 0 on failure.
    quint16 iniciar(quint16 porta = 0);
    // Closes the port: later connections are refused.
    void parar();
    quint16 porta() const { return porta_; }

    void definirPasta(const QString &pastaDaPki);
    void definirOcsp(Ocsp modo) { ocsp_ = modo; }
    void definirCrl(bool servir) { crl_ = servir; }

    int pedidosOcsp() const { return pedidosOcsp_; }
    int pedidosCrl() const { return pedidosCrl_; }

private:
    void atender(QTcpSocket *conexao);
    QByteArray responderOcsp(const QByteArray &pedido, int *status);
    QByteArray responderCrl(const QString &nome, int *status);
    QString pasta() const;

    QThread thread_;
    QObject *agente_ = nullptr;       // lives in thread_: what runs there is invoked on it
    QTcpServer *servidor_ = nullptr;  // lives in thread_, owns its connections
    quint16 porta_ = 0;
    mutable QMutex mutex_;
    QString pasta_;
    std::atomic<Ocsp> ocsp_ = Ocsp::Normal;
    std::atomic<bool> crl_ = true;
    std::atomic<int> pedidosOcsp_ = 0;
    std::atomic<int> pedidosCrl_ = 0;
};
