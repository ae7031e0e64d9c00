// Downloading a 50 MB update package from a local HTTPS server (nginx, byte
// ranges on): in one part and in the updater's ten, beside curl fetching the
// same file in the same run.
#include "app/core/download_em_partes.h"
#include "mediana.h"
#include "servidor_https.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Odd, so that the median is a round that really ran: mediana sorts the times and takes index 7 /
// 2 = 3, with three rounds on each side.
constexpr int Rodadas = 7;
// 52 428 800 bytes, a whole multiple of the 1 MiB block that main writes, so the package ends at
// exactly this size. Both download functions compare their result with it.
constexpr qint64 Tamanho = 50LL * 1024 * 1024;

// Makes the asynchronous download a blocking call: a local event loop runs until concluido or
// falhou ends it. It answers the milliseconds, or ends the whole process, so that an incomplete
// round cannot enter a median.
double baixar(const ServidorHttps &servidor, const QString &destino, int partes)
{
    DownloadEmPartes download;
    QEventLoop laco;
    bool ok = false;
    QObject::connect(&download, &DownloadEmPartes::concluido, &laco, [&] {
        ok = true;
        laco.quit();
    });
    QObject::connect(&download, &DownloadEmPartes::falhou, &laco, [&](const QStringList &erros) {
        std::fprintf(stderr, "falhou: %s\n", qPrintable(erros.join(u' ')));
        laco.quit();
    });
    QElapsedTimer relogio;
    relogio.start();
    // The clock covers the size query, the connections and the writing, not only the transfer. The
    // limit of 256 MiB is well above the 50 MiB package, so DownloadEmPartes does not refuse it
    // for its size.
    download.iniciar({servidor.url(QStringLiteral("/db/Vortelan.zip")), destino, partes,
                      QSslCertificate::fromPath(servidor.ca()), 256LL << 20});
    laco.exec();
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (!ok || QFileInfo(destino).size() != Tamanho) {
        std::fprintf(stderr, "download incompleto\n");
        std::exit(1);
    }
    return ms;
}

double curl(const ServidorHttps &servidor, const QString &destino)
{
    QElapsedTimer relogio;
    relogio.start();
    const ProcessoExecutado e = Executar(QStringLiteral("curl"), {QStringLiteral("-sS"), QStringLiteral("--cacert"),
                                                                 servidor.ca(), QStringLiteral("-o"), destino,
                                                                 servidor.url(QStringLiteral("/db/Vortelan.zip")).toString()});
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (e.codigo != 0 || QFileInfo(destino).size() != Tamanho) {
        std::fprintf(stderr, "curl falhou: %s\n", qPrintable(e.tudo()));
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ServidorHttps servidor;
    QDir().mkpath(servidor.raiz() + QStringLiteral("/db"));
    {
        // The inner scope closes the file, and so flushes it, before the server starts and the
        // first round asks for it.
        QFile pacote(servidor.raiz() + QStringLiteral("/db/Vortelan.zip"));
        pacote.open(QIODevice::WriteOnly);
        QByteArray bloco(1 << 20, '\0');
        // The fixed seed gives the same bytes on each run, so figures from different runs are
        // about the same package.
        QRandomGenerator gerador(11);
        for (qint64 escritos = 0; escritos < Tamanho; escritos += bloco.size()) {
            // fillRange counts 32-bit words, not bytes: 1 048 576 / 4 = 262 144 words fill the
            // block. The loop refills it 50 times.
            gerador.fillRange(reinterpret_cast<quint32 *>(bloco.data()), bloco.size() / 4);
            pacote.write(bloco);
        }
    }
    if (!servidor.iniciar())
        return 1;
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("Vortelan.zip"));
    QList<double> umaParte, dezPartes, peloCurl;
    // Alternated, so that the page cache and the machine's load treat all three alike.
    // Each starts without the file the one before wrote (removing it is not timed).
    for (int i = 0; i < Rodadas; ++i) {
        QFile::remove(destino);
        umaParte.append(baixar(servidor, destino, 1));
        QFile::remove(destino);
        dezPartes.append(baixar(servidor, destino, 10));
        QFile::remove(destino);
        peloCurl.append(curl(servidor, destino));
    }
    const double curlMs = mediana(peloCurl);
    std::printf("atualizacao_download_50mb_1_parte: %.1f ms (mediana de %d)\n", mediana(umaParte), Rodadas);
    std::printf("atualizacao_download_50mb_10_partes: %.1f ms (mediana de %d; meta: até 1,2 vez o curl)\n",
                mediana(dezPartes), Rodadas);
    std::printf("atualizacao_download_50mb_curl: %.1f ms (mediana de %d; processo do curl incluído)\n", curlMs, Rodadas);
    // A ratio of two medians from the same run, which depends less on the machine than the
    // milliseconds do. The target printed above corresponds to 1.20 here.
    std::printf("atualizacao_10_partes_sobre_curl: %.2f\n", mediana(dezPartes) / curlMs);
    return 0;
}
