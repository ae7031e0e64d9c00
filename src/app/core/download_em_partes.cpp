/*
 * Downloads one file over HTTP into a preallocated file, in parallel byte ranges when the server
 * offers them. iniciar asks for the size with HEAD, tamanhoConhecido chooses the number of parts,
 * and baixar sends one GET for each. chegou writes arriving data at its part's offset, and
 * parteTerminada checks the lengths and reports success once the last part is done. The parts
 * share one open file, the byte count and a generation number, which goes up whenever the replies
 * are dropped so that a running handler can tell that its part is gone.
 */
#include "app/core/download_em_partes.h"

#include "base/erro.h"
#include "base/gravacao.h"
#include "funcoes/versao.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>

namespace {

// Parts smaller than this are not worth a connection of their own.
constexpr qint64 MenorParte = 64 * 1024;
// What a part's connection may hold unread before it waits for the file.
constexpr qint64 BufferDaResposta = 8 << 20;
// Limits the progress signals to about ten a second, however small the pieces that arrive.
constexpr int IntervaloDoProgressoMs = 100;

// An HTTP status from 400 up is reported with the server's own reason. Without a response the
// attribute converts to 0, and Qt's network error text is used.
QString falhaDe(const QNetworkReply *r)
{
    const int http = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (http >= 400)
        return QStringLiteral("O servidor respondeu %1 (%2) para %3.")
            .arg(http)
            .arg(r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(), r->url().toDisplayString());
    return QStringLiteral("%1 (%2)").arg(r->errorString(), r->url().toDisplayString());
}

// The server's certificate must come from the given authorities when there
// are any (the notary's own), else from one the system trusts.
QSslConfiguration configuracaoTls(const QList<QSslCertificate> &autoridades)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // setCaCertificates replaces the system's list and does not add to it, so given authorities
    // are then the only ones accepted.
    if (!autoridades.isEmpty())
        tls.setCaCertificates(autoridades);
    return tls;
}

} // namespace

DownloadEmPartes::DownloadEmPartes(QObject *parent) : QObject(parent) {}

// Cuts the replies off while the parts still exist, since their handlers hold pointers to them.
DownloadEmPartes::~DownloadEmPartes()
{
    encerrarRespostas();
}

QNetworkAccessManager *DownloadEmPartes::gerente(size_t i)
{
    // A manager keeps at most six connections to a server; one each keeps
    // every part on its own.
    while (gerentes_.size() <= i) {
        // Children of this object and kept between downloads, so a second one reuses them. The
        // policy follows redirects but refuses one from HTTPS to HTTP.
        auto *g = new QNetworkAccessManager(this);
        g->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        gerentes_.push_back(g);
    }
    return gerentes_[i];
}

void DownloadEmPartes::iniciar(const Pedido &pedido)
{
    // A download still running is dropped without a signal, and then the state is set back. total_
    // is -1 for as long as the size is unknown.
    encerrarRespostas();
    pedido_ = pedido;
    total_ = -1;
    recebidos_ = 0;
    partesUsadas_ = 0;
    arquivo_.close();
    arquivo_.setFileName(pedido.arquivo);
    if (!arquivo_.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
        falhar({QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                    .arg(QDir::toNativeSeparators(pedido.arquivo), arquivo_.errorString())});
        return;
    }
    // The size, and whether ranges are served, before dividing the work.
    QNetworkRequest pedidoDoTamanho(pedido.url);
    pedidoDoTamanho.setSslConfiguration(configuracaoTls(pedido.autoridades));
    pedidoDoTamanho.setHeader(QNetworkRequest::UserAgentHeader,
                              QStringLiteral("Vortelan/%1").arg(Funcoes::VersaoDoPrograma()));
    consulta_ = gerente(0)->head(pedidoDoTamanho);
    connect(consulta_, &QNetworkReply::finished, this, &DownloadEmPartes::tamanhoConhecido);
    // The first bytes are reported at once, then at most every interval.
    ultimoAviso_.invalidate();
}

void DownloadEmPartes::tamanhoConhecido()
{
    // Taken out of consulta_ first, so that encerrarRespostas, which falhar calls, does not abort
    // and delete it again. deleteLater waits for the event loop, so r stays usable to the end of
    // this method.
    QNetworkReply *r = consulta_;
    consulta_ = nullptr;
    r->deleteLater();
    if (r->error() != QNetworkReply::NoError) {
        // Some servers answer HEAD with an error and GET with the file.
        if (r->error() == QNetworkReply::OperationCanceledError)
            return;
        const int http = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // 405 and 501 say that the method is not supported, not that the file is missing. The
        // download goes on as one GET with total_ still -1.
        if (http != 405 && http != 501) {
            falhar({falhaDe(r)}, http);
            return;
        }
        baixar(1);
        return;
    }
    bool conhecido = false;
    const qint64 tamanho = r->header(QNetworkRequest::ContentLengthHeader).toLongLong(&conhecido);
    total_ = conhecido ? tamanho : -1;
    // An unknown size, -1, passes here; chegou then applies the same maximum to the bytes as they
    // arrive.
    if (total_ > pedido_.tamanhoMaximo) {
        falhar({QStringLiteral("O arquivo em %1 tem %2 bytes, mais do que o aceito.")
                    .arg(r->url().toDisplayString())
                    .arg(total_)});
        return;
    }
    const bool faixas = r->rawHeader("Accept-Ranges").trimmed().compare("bytes", Qt::CaseInsensitive) == 0;
    int partes = 1;
    // One part per full 64 KiB, up to the number asked for: with ten asked, 52 428 800 bytes would
    // allow 800 and get 10, 200 000 get 3, and 40 000 give 0, raised to 1. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow.
    if (faixas && total_ > 0)
        partes = int(std::clamp<qint64>(total_ / MenorParte, 1, std::max(1, pedido_.partes)));
    baixar(partes);
}

void DownloadEmPartes::baixar(int partes)
{
    partesUsadas_ = partes;
    recebidos_ = 0;
    // Emptying first drops bytes from an abandoned attempt. The file then gets its full size, so
    // that parts can write at their offsets in whatever order data comes.
    if (!arquivo_.resize(0) || (total_ > 0 && !arquivo_.resize(total_))) {
        falhar({QStringLiteral("Não foi possível reservar espaço para \"%1\": %2")
                    .arg(QDir::toNativeSeparators(pedido_.arquivo), arquivo_.errorString())});
        return;
    }
    const QSslConfiguration tls = configuracaoTls(pedido_.autoridades);
    for (int i = 0; i < partes; ++i) {
        auto parte = std::make_unique<Parte>();
        if (partes > 1) {
            // Multiplying before dividing spreads the remainder and leaves no gap: 10 bytes in 3
            // parts give 0-2, 3-5 and 6-9. fim is the last byte itself, as the Range header
            // expects.
            parte->inicio = total_ * i / partes;
            parte->fim = total_ * (i + 1) / partes - 1;
        }
        QNetworkRequest pedido(pedido_.url);
        pedido.setSslConfiguration(tls);
        pedido.setHeader(QNetworkRequest::UserAgentHeader,
                         QStringLiteral("Vortelan/%1").arg(Funcoes::VersaoDoPrograma()));
        // Parallel parts on parallel connections, not streams of one.
        pedido.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        if (partes > 1)
            pedido.setRawHeader("Range", QByteArray("bytes=") + QByteArray::number(parte->inicio) + '-'
                                             + QByteArray::number(parte->fim));
        parte->resposta = gerente(size_t(i))->get(pedido);
        // With 8 MiB unread the reply stops taking data from the network, which bounds the memory
        // each part uses when the disk is slow.
        parte->resposta->setReadBufferSize(BufferDaResposta);
        // The part is on the heap, so this pointer stays good when partes_ grows or the unique_ptr
        // moves into it.
        Parte *p = parte.get();
        connect(p->resposta, &QNetworkReply::readyRead, this, [this, p] { chegou(*p); });
        connect(p->resposta, &QNetworkReply::finished, this, [this, p] { parteTerminada(*p); });
        partes_.push_back(std::move(parte));
    }
}

// Runs for each arrival and once more from parteTerminada for the remaining bytes. It may end in
// falhar or in a restart, both of which destroy parte, so those paths return at once.
void DownloadEmPartes::chegou(Parte &parte)
{
    QNetworkReply *r = parte.resposta;
    if (parte.escritos == 0 && r->bytesAvailable() > 0) {
        // A server that ignores the range sends the whole file: start over in one part.
        const int http = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (partesUsadas_ > 1) {
            static const QRegularExpression faixa(QStringLiteral("^bytes (\\d+)-(\\d+)/(\\d+)$"));
            const QRegularExpressionMatch m = faixa.match(QString::fromLatin1(r->rawHeader("Content-Range")).trimmed());
            // The answer must repeat exactly the range asked for: for the middle part of the
            // 10-byte example, "bytes 3-5/10". Anything else would put bytes at the wrong offset.
            if (http != 206 || !m.hasMatch() || m.captured(1).toLongLong() != parte.inicio
                || m.captured(2).toLongLong() != parte.fim || m.captured(3).toLongLong() != total_) {
                if (http == 200) {
                    // The old replies must go before baixar adds the new part; otherwise partes_
                    // would hold both.
                    encerrarRespostas();
                    baixar(1);
                } else {
                    falhar({QStringLiteral("O servidor respondeu %1 a um pedido de parte do arquivo %2.")
                                .arg(http)
                                .arg(r->url().toDisplayString())});
                }
                return;
            }
        } else if (http != 200) {
            return; // an error page: parteTerminada reports it
        }
    }
    const QByteArray dados = r->readAll();
    if (dados.isEmpty())
        return;
    // fim is inclusive, hence the + 1. A part without a known end is held to the maximum for the
    // whole file.
    const qint64 limite = parte.fim >= 0 ? parte.fim - parte.inicio + 1 : pedido_.tamanhoMaximo;
    // Tested before writing, so that a part cannot run over into its neighbour's bytes.
    if (parte.escritos + dados.size() > limite) {
        falhar({QStringLiteral("O servidor mandou mais dados do que o tamanho anunciado de %1.")
                    .arg(r->url().toDisplayString())});
        return;
    }
    try {
        // The parts share one file position, so each write seeks first: a part starting at 3 with
        // 2 bytes written goes on at 5.
        if (!arquivo_.seek(parte.inicio + parte.escritos))
            throw Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                           .arg(QDir::toNativeSeparators(pedido_.arquivo), arquivo_.errorString()));
        EscreverNoArquivoAberto(arquivo_, dados, pedido_.arquivo);
    } catch (const Erro &e) {
        falhar({e.mensagem()});
        return;
    }
    parte.escritos += dados.size();
    recebidos_ += dados.size();
    avisarProgresso(false);
}

void DownloadEmPartes::parteTerminada(Parte &parte)
{
    QNetworkReply *r = parte.resposta;
    // A cancelled reply ends quietly, with no failure reported.
    if (r->error() != QNetworkReply::NoError || r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400) {
        if (r->error() != QNetworkReply::OperationCanceledError)
            falhar({falhaDe(r)}, r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        return;
    }
    // Saved before chegou, which may destroy parte; if the number has changed afterwards, parte
    // must not be read again.
    const quint64 geracao = geracao_;
    chegou(parte);
    if (geracao != geracao_)
        return; // the download failed or started over while the last bytes were written
    // The part's own length, else the announced size. With neither known, the bytes written are
    // compared with themselves and the end of the reply is taken as the end of the file.
    const qint64 esperado = parte.fim >= 0 ? parte.fim - parte.inicio + 1 : (total_ >= 0 ? total_ : parte.escritos);
    if (parte.escritos != esperado) {
        falhar({QStringLiteral("A conexão terminou antes do fim do arquivo %1 (%2 de %3 bytes).")
                    .arg(r->url().toDisplayString())
                    .arg(parte.escritos)
                    .arg(esperado)});
        return;
    }
    parte.terminada = true;
    // Whichever part finishes last gets past this loop, and so the success is reported once.
    for (const auto &p : partes_) {
        if (!p->terminada)
            return;
    }
    // Lets the last progress signal show a complete total even when the server announced none.
    if (total_ < 0)
        total_ = recebidos_;
    // Not flushed to the disk: a download lost in a crash is downloaded
    // again, and what is made of it (the unpacked program) is flushed.
    encerrarRespostas();
    // Closed before concluido, so that a receiver can open or measure the finished file at once.
    arquivo_.close();
    avisarProgresso(true);
    emit concluido();
}

// With agora the interval is ignored, so the final count is reported even just after another
// signal.
void DownloadEmPartes::avisarProgresso(bool agora)
{
    if (!agora && ultimoAviso_.isValid() && ultimoAviso_.elapsed() < IntervaloDoProgressoMs)
        return;
    ultimoAviso_.start();
    emit progresso(recebidos_, total_);
}

// The signal comes last, when the replies are gone and the file is closed, so a receiver may call
// iniciar again from its handler. What was already written stays on the disk.
void DownloadEmPartes::falhar(const QStringList &erros, int statusHttp)
{
    encerrarRespostas();
    arquivo_.close();
    emit falhou(erros, statusHttp);
}

void DownloadEmPartes::parar()
{
    // Read first, because ending the replies changes the answer. Without a running download no
    // parado is sent.
    const bool havia = emAndamento();
    encerrarRespostas();
    arquivo_.close();
    if (havia)
        emit parado();
}

void DownloadEmPartes::encerrarRespostas()
{
    // Tells a parteTerminada further up the call stack that its part no longer exists.
    ++geracao_;
    // Disconnected first: an abort reports "finished" at once.
    if (consulta_) {
        consulta_->disconnect(this);
        consulta_->abort();
        consulta_->deleteLater();
        consulta_ = nullptr;
    }
    // The replies are deleted later, not here, because this can run inside a signal of one of
    // them. The parts may go at once, since the disconnected handlers can no longer reach them.
    for (const auto &p : partes_) {
        p->resposta->disconnect(this);
        p->resposta->abort();
        p->resposta->deleteLater();
    }
    partes_.clear();
}
