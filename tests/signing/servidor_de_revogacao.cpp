/*
 * Runs a small HTTP server on its own thread that answers OCSP requests and CRL downloads from a
 * test PKI folder. The server and its sockets live on that thread; iniciar and parar run their
 * work there through agente_ and block until it is done, so calling them from that same thread
 * would deadlock. atender collects each request and routes it to responderOcsp or responderCrl,
 * and a reply ends the connection. The value in ocsp_ selects a normal OCSP answer or one of
 * several failures.
 */
#include "servidor_de_revogacao.h"
#include "processo.h"

#include <QFile>
#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <openssl/ocsp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace {

// A file that can't be opened gives the same empty array as an empty file, and the callers treat
// both as a failure.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether `caminhoDaAc` holds the CA that issued the certificate the
// request asks about, compared with the request's own hash algorithm.
bool pedidoEmitidoPor(OCSP_REQUEST *pedido, const QString &caminhoDaAc)
{
    if (OCSP_request_onereq_count(pedido) < 1)
        return false;
    // The get0 calls lend pointers that belong to `pedido`: they must not be freed here or used
    // after it.
    OCSP_CERTID *id = OCSP_onereq_get0_id(OCSP_request_onereq_get0(pedido, 0));
    ASN1_OBJECT *algoritmo = nullptr;
    ASN1_INTEGER *serie = nullptr;
    OCSP_id_get0_info(nullptr, &algoritmo, nullptr, &serie, id);
    const EVP_MD *md = algoritmo ? EVP_get_digestbyobj(algoritmo) : nullptr;

    const QByteArray pem = lerArquivo(caminhoDaAc);
    // The BIO reads straight from `pem` without copying, so `pem` must outlive it; being declared
    // first, it is destroyed last.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    std::unique_ptr<X509, decltype(&X509_free)> ac(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr),
                                                   X509_free);
    if (!md || !ac)
        return false;
    std::unique_ptr<OCSP_CERTID, decltype(&OCSP_CERTID_free)> daAc(
        OCSP_cert_id_new(md, X509_get_subject_name(ac.get()), X509_get0_pubkey_bitstr(ac.get()), serie),
        OCSP_CERTID_free);
    // The issuer comparison covers the hash algorithm, name hash and key hash but not the serial
    // number; 0 means equal.
    return daAc && OCSP_id_issuer_cmp(daAc.get(), id) == 0;
}

// Content-Length is sent even for an empty body, so the client knows where the reply ends.
QByteArray respostaHttp(int status, const QByteArray &tipo, const QByteArray &corpo)
{
    QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Erro") + "\r\n";
    if (!tipo.isEmpty())
        r += "Content-Type: " + tipo + "\r\n";
    r += "Content-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n";
    return r + corpo;
}

} // namespace

ServidorDeRevogacao::ServidorDeRevogacao()
{
    // Created without a parent because Qt refuses to move an object that has one to another
    // thread.
    agente_ = new QObject;
    agente_->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, agente_, &QObject::deleteLater);
    thread_.start();
}

// The order matters: parar waits for the thread's event loop, so it must come before quit, and a
// QThread must have finished before it is destroyed.
ServidorDeRevogacao::~ServidorDeRevogacao()
{
    parar();
    thread_.quit();
    thread_.wait();
}

// Stops any earlier server first, so the same port can be taken again. With `porta` 0 the system
// picks a free port; the return value is the port in use, or 0 if listening failed.
quint16 ServidorDeRevogacao::iniciar(quint16 porta)
{
    parar();
    QMetaObject::invokeMethod(
        agente_,
        [this, porta] {
            servidor_ = new QTcpServer(agente_);
            QObject::connect(servidor_, &QTcpServer::newConnection, servidor_, [this] {
                // One signal can stand for several waiting connections, so the queue is emptied
                // each time.
                while (QTcpSocket *conexao = servidor_->nextPendingConnection())
                    atender(conexao);
            });
            porta_ = servidor_->listen(QHostAddress::LocalHost, porta) ? servidor_->serverPort() : 0;
        },
        Qt::BlockingQueuedConnection);
    return porta_;
}

void ServidorDeRevogacao::parar()
{
    // The connections are the server's children: they close with it.
    QMetaObject::invokeMethod(
        agente_,
        [this] {
            // Deleted on the thread it lives on, as Qt requires. Before the first start the
            // pointer must be null for this to do nothing.
            delete servidor_;
            servidor_ = nullptr;
        },
        Qt::BlockingQueuedConnection);
}

void ServidorDeRevogacao::definirPasta(const QString &pastaDaPki)
{
    QMutexLocker trava(&mutex_);
    pasta_ = pastaDaPki;
}

// Returns a copy made under the lock, so a caller keeps one folder even if definirPasta changes it
// meanwhile.
QString ServidorDeRevogacao::pasta() const
{
    QMutexLocker trava(&mutex_);
    return pasta_;
}

void ServidorDeRevogacao::atender(QTcpSocket *conexao)
{
    // A request may arrive in several pieces, so the buffer is shared with the handler and lives
    // as long as the connection to the signal.
    auto recebido = std::make_shared<QByteArray>();
    QObject::connect(conexao, &QTcpSocket::disconnected, conexao, &QObject::deleteLater);
    QObject::connect(conexao, &QTcpSocket::readyRead, conexao, [this, conexao, recebido] {
        *recebido += conexao->readAll();
        const qsizetype fimDoCabecalho = recebido->indexOf("\r\n\r\n");
        if (fimDoCabecalho < 0)
            return;
        const QList<QByteArray> linhas = recebido->left(fimDoCabecalho).split('\n');
        // Splitting at the line feed leaves a carriage return, which trimmed() removes. "POST
        // /ocsp HTTP/1.1" then gives the method at 0 and the path at 1.
        const QList<QByteArray> pedido = linhas.value(0).trimmed().split(' ');
        qsizetype tamanho = 0;
        for (const QByteArray &linha : linhas) {
            // Header names ignore case; 15 is the length of "content-length:". Without this header
            // the size stays 0 and no body is awaited.
            if (linha.toLower().startsWith("content-length:"))
                tamanho = linha.mid(15).trimmed().toLongLong();
        }
        const QByteArray corpo = recebido->mid(fimDoCabecalho + 4);
        if (corpo.size() < tamanho)
            return;

        const QByteArray metodo = pedido.value(0);
        const QByteArray caminho = pedido.value(1);
        int status = 404;
        QByteArray tipo;
        QByteArray resposta;
        if (metodo == "POST" && caminho == "/ocsp") {
            // Counted before the silent mode returns, so unanswered requests are counted too.
            ++pedidosOcsp_;
            // Nothing is written and the socket stays open, leaving the client to reach its own
            // timeout.
            if (ocsp_ == Ocsp::Silencio)
                return;
            resposta = responderOcsp(corpo.left(tamanho), &status);
            tipo = "application/ocsp-response";
        } else if (metodo == "GET" && caminho.startsWith("/crl/")) {
            ++pedidosCrl_;
            resposta = responderCrl(QString::fromUtf8(caminho.mid(5)), &status);
            tipo = "application/pkix-crl";
        }
        if (status != 200) {
            resposta.clear();
            tipo.clear();
        }
        conexao->write(respostaHttp(status, tipo, resposta));
        // Pending bytes are still sent before the socket closes; its disconnected signal then
        // deletes it.
        conexao->disconnectFromHost();
    });
}

// The status starts at 500, so each early empty return becomes a server error; only junk or a
// finished answer sets 200.
QByteArray ServidorDeRevogacao::responderOcsp(const QByteArray &pedido, int *status)
{
    *status = 500;
    switch (ocsp_.load()) {
    case Ocsp::Erro500:
    case Ocsp::Silencio:
        return {};
    case Ocsp::Lixo:
        *status = 200;
        // Sent with status 200, so the client can only reject it when it parses the body.
        return QByteArrayLiteral("isto nao e uma resposta OCSP");
    case Ocsp::Normal:
    case Ocsp::AssinadaPorIntruso:
        break;
    }

    const QString raiz = pasta();
    // d2i_OCSP_REQUEST advances the pointer it is given, hence a separate variable.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(pedido.constData());
    std::unique_ptr<OCSP_REQUEST, decltype(&OCSP_REQUEST_free)> lido(d2i_OCSP_REQUEST(nullptr, &p, pedido.size()),
                                                                     OCSP_REQUEST_free);
    if (!lido)
        return {};
    // The root is used only if it issued the certificate and the intermediate did not; an unknown
    // issuer stays with the intermediate.
    QString ac = QStringLiteral("intermediaria");
    if (!pedidoEmitidoPor(lido.get(), raiz + QStringLiteral("/intermediaria.pem"))
        && pedidoEmitidoPor(lido.get(), raiz + QStringLiteral("/raiz.pem")))
        ac = QStringLiteral("raiz");
    // The intruder case signs with ana's certificate and key instead of the responder's, such as
    // ocsp-intermediaria.
    const QString assinante = ocsp_ == Ocsp::AssinadaPorIntruso ? QStringLiteral("ana") : QStringLiteral("ocsp-") + ac;

    QTemporaryDir tmp;
    QFile arquivoDoPedido(tmp.filePath(QStringLiteral("pedido.der")));
    if (!tmp.isValid() || !arquivoDoPedido.open(QIODevice::WriteOnly) || arquivoDoPedido.write(pedido) != pedido.size())
        return {};
    // Closing flushes the request to disk before openssl reads it.
    arquivoDoPedido.close();
    // The index, certificate and key paths are relative to `raiz`, passed last as the working
    // directory; the request and answer use full temporary paths.
    const ProcessoExecutado openssl = Executar(QStringLiteral("openssl"),
                  {QStringLiteral("ocsp"), QStringLiteral("-index"), QStringLiteral("ca/%1/index.txt").arg(ac),
                   QStringLiteral("-CA"), ac + QStringLiteral(".pem"), QStringLiteral("-rsigner"),
                   assinante + QStringLiteral(".pem"), QStringLiteral("-rkey"), assinante + QStringLiteral(".key"),
                   QStringLiteral("-ndays"), QStringLiteral("1"), QStringLiteral("-reqin"), arquivoDoPedido.fileName(),
                   QStringLiteral("-respout"), tmp.filePath(QStringLiteral("resposta.der"))},
                                               {}, QProcessEnvironment::systemEnvironment(), raiz);
    if (openssl.codigo != 0) {
        qWarning("openssl ocsp failed: %s", qPrintable(openssl.tudo()));
        return {};
    }
    const QByteArray resposta = lerArquivo(tmp.filePath(QStringLiteral("resposta.der")));
    if (!resposta.isEmpty())
        *status = 200;
    return resposta;
}

QByteArray ServidorDeRevogacao::responderCrl(const QString &nome, int *status)
{
    *status = 404;
    // A slash or a leading dot could lead out of the crl folder, so such names get 404, as does
    // everything while crl_ is off.
    if (!crl_ || nome.contains(u'/') || nome.startsWith(u'.'))
        return {};
    const QByteArray crl = lerArquivo(pasta() + QStringLiteral("/crl/") + nome);
    if (!crl.isEmpty())
        *status = 200;
    return crl;
}
