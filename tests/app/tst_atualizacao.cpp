// The parts of an update below its window: which versions update, where the
// package is, the signature and unpacking of a package, the swap and the
// cleanup after it, and the download in parts from a real HTTPS server.
#include "app/core/arquivos_da_atualizacao.h"
#include "app/core/download_em_partes.h"
#include "app/core/enderecos_da_atualizacao.h"
#include "app/core/estatisticas_do_download.h"
#include "app/core/pacote_de_atualizacao.h"
#include "app/core/versao_publicada.h"
#include "base/chave_ed25519.h"
#include "base/configuracao.h"
#include "base/erro.h"
#include "arquivos_de_teste.h"
#include "servidor_https.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <zlib.h>

namespace {

// Returns dados as one complete zlib stream, the form in which a package is published. Tests sign
// this result, so its bytes have to be final before Ed25519::Assinar sees them.
QByteArray zlib(const QByteArray &dados)
{
    // compressBound gives the largest size the result could have. compress2 reads tamanho as the
    // room available and overwrites it with the bytes really written.
    uLongf tamanho = compressBound(uLong(dados.size()));
    QByteArray saida(qsizetype(tamanho), '\0');
    compress2(reinterpret_cast<Bytef *>(saida.data()), &tamanho, reinterpret_cast<const Bytef *>(dados.constData()),
              uLong(dados.size()), 6);
    // Cuts the unused tail. Left in place, its zero bytes would follow the end of the stream,
    // which is the "sobra" case that InstalarPacote has to refuse.
    saida.resize(qsizetype(tamanho));
    return saida;
}

// The seed is fixed, so a given size yields the same bytes in each run and a failure can be
// reproduced. Such data hardly compresses, so a package made from it stays about as large as its
// input.
QByteArray aleatorio(qsizetype tamanho)
{
    QByteArray dados(tamanho, '\0');
    QRandomGenerator gerador(42);
    for (qsizetype i = 0; i < tamanho; ++i)
        dados[i] = char(gerador.bounded(256));
    return dados;
}

// Moves the file's modification time back by segundos, because the swap depends on which of two
// files is newer and files written moments apart are too close to tell.
void envelhecer(const QString &caminho, qint64 segundos)
{
    QFile f(caminho);
    // setFileTime works on an open file. ReadWrite is used because it keeps the content, whereas
    // WriteOnly alone would truncate it.
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime::currentDateTime().addSecs(-segundos), QFileDevice::FileModificationTime);
}

// A program folder with a running "executable" and the work folder.
struct Pasta {
    // Has to be declared before arquivos, whose initializer uses its path: members are initialized
    // in declaration order. The folder and all that the test left in it go when the Pasta is
    // destroyed.
    QTemporaryDir dir;
    ArquivosDaAtualizacao arquivos{dir.path(), dir.filePath(QStringLiteral("Vortelan"))};

    Pasta()
    {
        // The executable has to exist before its permissions can be read and extended. ExeOwner is
        // added to the current permissions, so the rest of them stay as they were.
        GravarArquivo(arquivos.executavel, "#!/bin/sh\necho antigo\n");
        QFile::setPermissions(arquivos.executavel, QFile::permissions(arquivos.executavel) | QFileDevice::ExeOwner);
        QDir().mkpath(arquivos.pasta);
    }
    QStringList temporarios() const
    {
        // The names begin with a dot, so on Unix they are hidden and entryList would leave them
        // out without QDir::Hidden. A leftover would then go unnoticed.
        return QDir(arquivos.pasta).entryList({QStringLiteral(".Vortelan-*")}, QDir::Files | QDir::Hidden);
    }
};

} // namespace

// The key pairs are made once and shared by the tests, which only read them. Each test that needs
// files or a server builds its own, so the tests do not depend on their order.
class TstAtualizacao : public QObject {
    Q_OBJECT

    Ed25519::ParDeChaves chaves_ = Ed25519::GerarParDeChaves();
    // A valid pair that does not match publica_; it signs the "outra chave" package, so that the
    // refusal comes from the wrong key and not from a malformed signature.
    Ed25519::ParDeChaves outras_ = Ed25519::GerarParDeChaves();
    // Derived from chaves_, so it has to stay declared after it.
    QString publica_ = Ed25519::ChavePublicaEmLinha(chaves_.publicaPem);

private slots:
    void versoes_data()
    {
        QTest::addColumn<QString>("propria");
        QTest::addColumn<QString>("publicada");
        QTest::addColumn<bool>("atualiza");
        QTest::newRow("mais nova") << "1.2.0.9" << "1.2.0.10" << true;
        QTest::newRow("mais antiga também") << "1.2.0.10" << "1.2.0.9" << true;
        QTest::newRow("igual") << "1.2.0.9" << "1.2.0.9" << false;
        QTest::newRow("texto diferente do mesmo número") << "1.2.0.9" << "1.2.0.09" << true;
        QTest::newRow("nenhuma publicada") << "1.2.0.9" << "" << false;
    }

    void versoes()
    {
        QFETCH(QString, propria);
        QFETCH(QString, publicada);
        QFETCH(bool, atualiza);
        QCOMPARE(PrecisaAtualizar(propria, publicada), atualiza);
    }

    void enderecos_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("pacote"); // empty: refused
        QTest::newRow("sem esquema é https") << "atualiza.exemplo.com.br/vortelan"
                                             << "https://atualiza.exemplo.com.br/vortelan/db/Vortelan.zip";
        QTest::newRow("https com porta") << "https://127.0.0.1:8443/" << "https://127.0.0.1:8443/db/Vortelan.zip";
        QTest::newRow("http só quando escrito") << "http://interno.cartorio" << "http://interno.cartorio/db/Vortelan.zip";
        QTest::newRow("outro esquema") << "ftp://exemplo.com.br" << "";
        QTest::newRow("vazio") << "" << "";
        QTest::newRow("com consulta") << "https://exemplo.com.br/?x=1" << "";
    }

    void enderecos()
    {
        QFETCH(QString, base);
        QFETCH(QString, pacote);
        Configuracao c;
        c.urlAtualizacao = base;
        try {
            const EnderecosDaAtualizacao e = EnderecosDaAtualizacao::De(c);
            QCOMPARE(e.pacote.toString(), pacote);
            QCOMPARE(e.assinatura.toString(), pacote + QStringLiteral(".sig"));
        } catch (const Erro &e) {
            // Reaching this point is right only for rows with an empty pacote. The message also
            // has to name the setting, so that whoever configures the program knows which one to
            // correct.
            QVERIFY2(pacote.isEmpty(), qPrintable(e.mensagem()));
            QVERIFY(e.mensagem().contains(QStringLiteral("atualizacao/url_base")));
        }
    }

    // A package is unpacked only when its signature by the configured key
    // covers exactly the bytes downloaded and it is one whole zlib stream;
    // otherwise nothing is unpacked and the running executable is untouched.
    void pacote_data()
    {
        QTest::addColumn<QString>("caso");
        // Part of the expected message, enough to tell a refusal by the signature from a refusal
        // by the unpacking.
        QTest::addColumn<QString>("mensagem"); // empty: accepted
        const QString naoConfere = QStringLiteral("A assinatura do arquivo de atualização não confere");
        const QString naoDescompacta = QStringLiteral("não pôde ser descompactado");
        QTest::newRow("assinado") << "assinado" << "";
        QTest::newRow("um byte alterado") << "alterado" << naoConfere;
        QTest::newRow("sem assinatura") << "sem assinatura" << "não publicou a assinatura";
        QTest::newRow("assinado por outra chave") << "outra chave" << naoConfere;
        QTest::newRow("truncado") << "truncado" << naoConfere;
        QTest::newRow("assinatura truncada") << "assinatura truncada" << naoConfere;
        // This row and the two after it carry a valid signature over bad content, so they get past
        // the signature check and test the unpacking on its own.
        QTest::newRow("não é zlib, mas assinado") << "nao zlib" << naoDescompacta;
        QTest::newRow("zlib cortado, mas assinado") << "zlib cortado" << naoDescompacta;
        QTest::newRow("algo depois do zlib, assinado") << "sobra" << naoDescompacta;
    }

    // Builds one package per row, changes it before or after signing, installs it, and then checks
    // both the outcome and what is left on disk.
    void pacote()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        Pasta p;
        const QByteArray programa = aleatorio(300000);
        QByteArray pacote = zlib(programa);
        QByteArray chave = chaves_.privadaPem;
        // Changes made here come before the signing, so the signature covers them. Chopping 100
        // bytes takes away the stream's 4-byte checksum and some of the compressed data before it.
        if (caso == u"nao zlib")
            pacote = aleatorio(5000);
        else if (caso == u"zlib cortado")
            pacote.chop(100);
        else if (caso == u"sobra")
            pacote += "mais";
        else if (caso == u"outra chave")
            chave = outras_.privadaPem;
        QByteArray assinatura = Ed25519::Assinar(pacote, chave);
        // Changes made from here on come after the signing, so the signature no longer fits the
        // package. The XOR with 1 flips one bit: the byte is sure to differ while the size stays
        // the same.
        if (caso == u"alterado")
            pacote[pacote.size() / 2] = char(pacote[pacote.size() / 2] ^ 1);
        else if (caso == u"truncado")
            pacote.chop(1);
        else if (caso == u"assinatura truncada")
            assinatura.chop(1);
        QVERIFY(GravarArquivo(p.arquivos.pacote, pacote));
        if (caso != u"sem assinatura")
            QVERIFY(GravarArquivo(p.arquivos.assinatura, assinatura));
        // Read before the installation, for the comparison at the end: InstalarPacote prepares the
        // new file but must not touch the running executable, which is left to trocar().
        const QByteArray antes = LerArquivo(p.arquivos.executavel);

        // Stays empty when nothing is thrown, so an accepted package and a refused one can be
        // checked after the same call.
        QString recusa;
        try {
            InstalarPacote(p.arquivos, publica_);
        } catch (const Erro &e) {
            recusa = e.mensagem();
        }
        if (mensagem.isEmpty()) {
            QVERIFY2(recusa.isEmpty(), qPrintable(recusa));
            QCOMPARE(LerArquivo(p.arquivos.novo), programa);
            QVERIFY(QFileInfo(p.arquivos.novo).isExecutable());
        } else {
            QVERIFY2(recusa.contains(mensagem), qPrintable(recusa));
            QVERIFY(recusa.contains(QStringLiteral("o programa continua na versão atual")));
            QVERIFY(!QFileInfo::exists(p.arquivos.novo));
        }
        // Holds for both outcomes: neither a finished unpacking nor a refused one may leave a
        // partial file in the work folder.
        QCOMPARE(p.temporarios(), QStringList());
        QCOMPARE(LerArquivo(p.arquivos.executavel), antes);
    }

    // Without the public key nothing can be checked, so nothing is unpacked;
    // the public key is taken in its one-line form or as PEM.
    void chavePublica()
    {
        Pasta p;
        const QByteArray pacote = zlib("novo");
        QVERIFY(GravarArquivo(p.arquivos.pacote, pacote));
        QVERIFY(GravarArquivo(p.arquivos.assinatura, Ed25519::Assinar(pacote, chaves_.privadaPem)));
        try {
            InstalarPacote(p.arquivos, QString());
            // QFAIL records the failure and returns from the test, so the code after the try block
            // runs only when the missing key was refused.
            QFAIL("sem chave, instalou");
        } catch (const Erro &e) {
            QVERIFY2(e.mensagem().contains(QStringLiteral("atualizacao/chave_publica")), qPrintable(e.mensagem()));
        }
        QVERIFY(!QFileInfo::exists(p.arquivos.novo));
        // Installs from the files written above, so this also shows that the refusal for want of a
        // key left the package and its signature in place.
        InstalarPacote(p.arquivos, QString::fromLatin1(chaves_.publicaPem));
        QCOMPARE(LerArquivo(p.arquivos.novo), QByteArray("novo"));
        QVERIFY_THROWS_EXCEPTION(Erro, InstalarPacote(p.arquivos, QStringLiteral("não é uma chave")));
    }

    // The swap: the new executable takes the running one's path, the old one
    // stays beside it as OLD-<name> until the next start, which removes it
    // and the work folder (unless something else is in it).
    void trocaELimpeza()
    {
        // Follows the files through trocar() and then limparRestos(), the two steps that in real
        // use are separated by a restart.
        Pasta p;
        const QByteArray antigo = LerArquivo(p.arquivos.executavel);
        QVERIFY(GravarArquivo(p.arquivos.novo, "#!/bin/sh\necho novo\n"));
        QVERIFY(GravarArquivo(p.arquivos.pacote, "pacote"));
        QVERIFY(GravarArquivo(p.arquivos.assinatura, "assinatura"));
        // Without this the two files could have the same modification time, and novo has to be
        // newer than the executable for the swap to take place.
        envelhecer(p.arquivos.executavel, 60);
        QVERIFY(p.arquivos.trocar());
        QCOMPARE(LerArquivo(p.arquivos.executavel), QByteArray("#!/bin/sh\necho novo\n"));
        // The test never sets this permission on novo, so the swap itself has to leave a file that
        // can be started.
        QVERIFY(QFileInfo(p.arquivos.executavel).isExecutable());
        QCOMPARE(LerArquivo(p.arquivos.antigo), antigo);
        QCOMPARE(QFileInfo(p.arquivos.antigo).fileName(), QStringLiteral("OLD-Vortelan"));
        for (const QString &restou : {p.arquivos.novo, p.arquivos.pacote, p.arquivos.assinatura})
            QVERIFY2(!QFileInfo::exists(restou), qPrintable(restou));
        // The swap's own temporary files lie beside the executable, not in the work folder, so
        // temporarios() would not find them.
        QCOMPARE(QDir(p.dir.path()).entryList({QStringLiteral(".Vortelan-novo-*")}, QDir::Files | QDir::Hidden),
                 QStringList());

        // What an unpacking and a swap cut short (a kill, a power cut) left.
        QVERIFY(GravarArquivo(QDir(p.arquivos.pasta).filePath(QStringLiteral(".Vortelan-abc123")), "metade"));
        // The second kind of leftover, in the program folder. limparRestos() has to clear both
        // places, and the work folder can go only once the partial file in it is gone.
        QVERIFY(GravarArquivo(p.dir.filePath(QStringLiteral(".Vortelan-novo-xyz789")), "metade"));
        p.arquivos.limparRestos();
        QVERIFY(!QFileInfo::exists(p.arquivos.antigo));
        QVERIFY(!QFileInfo::exists(p.arquivos.pasta));
        QVERIFY(!QFileInfo::exists(p.dir.filePath(QStringLiteral(".Vortelan-novo-xyz789"))));
        // The cleanup matches names close to the executable's own, so it is checked that the
        // program itself survives.
        QVERIFY(QFileInfo::exists(p.arquivos.executavel));

        // A work folder with something of the user's stays.
        QDir().mkpath(p.arquivos.pasta);
        // A name that does not belong to the update; the cleanup must leave both the file and the
        // folder that holds it.
        QVERIFY(GravarArquivo(QDir(p.arquivos.pasta).filePath(QStringLiteral("anotacao.txt")), "meu"));
        p.arquivos.limparRestos();
        QVERIFY(QFileInfo::exists(QDir(p.arquivos.pasta).filePath(QStringLiteral("anotacao.txt"))));
    }

    // An unpacked file that is not newer than the running executable is not
    // swapped in; the work files go all the same.
    // An installed copy is the system package's even where root may write
    // into its folder: it never replaces its own executable.
    void copiaInstaladaNaoSeAtualiza()
    {
        Pasta solta;
        // The contrast for the case below: a program alone in a writable folder may update itself.
        QVERIFY(solta.arquivos.podeSeAtualizar());
        QTemporaryDir raiz;
        QVERIFY(QDir().mkpath(raiz.filePath(QStringLiteral("usr/bin"))));
        // Gives the temporary root the layout of an installed system, with the program in usr/bin
        // and its own folder in usr/lib.
        QVERIFY(QDir().mkpath(raiz.filePath(QStringLiteral("usr/lib/vortelan"))));
        const QString executavel = raiz.filePath(QStringLiteral("usr/bin/Vortelan"));
        QVERIFY(GravarArquivo(executavel, "#!/bin/sh\n"));
        const ArquivosDaAtualizacao instalada(raiz.filePath(QStringLiteral("dados")), executavel);
        // The work folder exists and can be written, so the refusal cannot be put down to a
        // missing folder.
        QVERIFY(QDir().mkpath(raiz.filePath(QStringLiteral("dados"))));
        QVERIFY(!instalada.podeSeAtualizar());
    }

    // novo is dated 86400 seconds back, a whole day before the executable just written, so
    // trocar() returns false. It makes no OLD- copy and still deletes novo, so the stale file
    // cannot be swapped in later.
    void semTrocaQuandoNaoEMaisNovo()
    {
        Pasta p;
        const QByteArray antigo = LerArquivo(p.arquivos.executavel);
        QVERIFY(GravarArquivo(p.arquivos.novo, "velho"));
        envelhecer(p.arquivos.novo, 86400);
        QVERIFY(!p.arquivos.trocar());
        QCOMPARE(LerArquivo(p.arquivos.executavel), antigo);
        QVERIFY(!QFileInfo::exists(p.arquivos.antigo));
        QVERIFY(!QFileInfo::exists(p.arquivos.novo));
    }

    void estatisticas()
    {
        // Sizes are divided by 1024 and written with a point for thousands and a comma for
        // decimals: 1264189 / 1024 = 1234.56, shown as 1.234,56.
        QCOMPARE(EstatisticasDoDownload::Linha(1264189, 52428800, 10485760.0),
                 QStringLiteral("1.234,56 Kb de 51.200,00 Kb Processados, Velocidade 10.240,00 Kb/sec"));
        // The remaining time assumes the average speed so far: 1000 of 15000 took 5000 ms, so the
        // other 14000 need 5000 * 14 = 70000 ms, which is 00:01:10.
        QCOMPARE(EstatisticasDoDownload::Tempo(5000, 1000, 15000),
                 QStringLiteral("Decorrido: 00:00:05 Restante: 00:01:10"));
        // With nothing received and a total of zero there is no speed to reckon with, so the
        // remaining time is zero instead of a division by zero.
        QCOMPARE(EstatisticasDoDownload::Tempo(3723000, 0, 0), QStringLiteral("Decorrido: 01:02:03 Restante: 00:00:00"));
        QCOMPARE(EstatisticasDoDownload::Percentual(1, 3), 33);
        // A total of -1 is how Qt reports an unknown size; the percentage is then 0, not a
        // negative number.
        QCOMPARE(EstatisticasDoDownload::Percentual(5, -1), 0);
    }

    // From a real HTTPS server: in ten ranged parts when ranges are served,
    // whole in one part when they are not; the bytes arrive exactly.
    void downloadEmPartes_data()
    {
        QTest::addColumn<bool>("faixas");
        QTest::addColumn<int>("partes");
        QTest::newRow("dez partes") << true << 10;
        QTest::newRow("servidor sem faixas") << false << 1;
    }

    void downloadEmPartes()
    {
        QFETCH(bool, faixas);
        QFETCH(int, partes);
        ServidorHttps servidor;
        // 3145745 bytes do not divide evenly by ten, so the ranges cannot all be of equal length.
        // A mistake in rounding would lose or repeat bytes and show in the comparison below.
        const QByteArray arquivo = aleatorio(3 * 1024 * 1024 + 17);
        QVERIFY(GravarArquivo(servidor.raiz() + QStringLiteral("/pacote.zip"), arquivo));
        QVERIFY(servidor.iniciar(faixas));
        QTemporaryDir destino;
        DownloadEmPartes download;
        // The spies are connected before the download starts, so that no signal is missed.
        QSignalSpy fim(&download, &DownloadEmPartes::concluido);
        QSignalSpy falha(&download, &DownloadEmPartes::falhou);
        QSignalSpy progresso(&download, &DownloadEmPartes::progresso);
        // The fields are the address, the local file, the parts wanted, the accepted authorities
        // and the largest size accepted, here 256 MiB. Ten parts are asked for in both rows; the
        // server's answer decides how many are used.
        download.iniciar({servidor.url(QStringLiteral("/pacote.zip")), destino.filePath(QStringLiteral("p.zip")), 10,
                          QSslCertificate::fromPath(servidor.ca()), 256LL << 20});
        QVERIFY2(fim.wait(30000), falha.isEmpty() ? "" : qPrintable(falha.first().first().toStringList().join(u' ')));
        QCOMPARE(download.partesUsadas(), partes);
        QCOMPARE(LerArquivo(destino.filePath(QStringLiteral("p.zip"))), arquivo);
        QVERIFY(!progresso.isEmpty());
        // The last progress has to report the whole size, summed over the parts, or a progress
        // display would stop short of the end.
        QCOMPARE(progresso.last().at(0).toLongLong(), qint64(arquivo.size()));
        // Only GET requests count as parts; a request of another kind in the server's record is
        // left out.
        const QStringList gets = servidor.pedidos().filter(QRegularExpression(QStringLiteral("^GET ")));
        QCOMPARE(gets.size(), partes);
        if (faixas)
            QCOMPARE(gets.filter(QRegularExpression(QStringLiteral("^GET 206 bytes=\\d+-\\d+$"))).size(), 10);
    }

    // A missing file fails with the server's answer; a file larger than
    // accepted is refused before anything arrives.
    void downloadRecusado()
    {
        ServidorHttps servidor;
        QVERIFY(GravarArquivo(servidor.raiz() + QStringLiteral("/grande.zip"), aleatorio(200000)));
        QVERIFY(servidor.iniciar());
        QTemporaryDir destino;
        DownloadEmPartes download;
        QSignalSpy falha(&download, &DownloadEmPartes::falhou);
        // Starts one download on the shared object and waits for its failure, which also shows
        // that the object can be used again after failing. falha keeps the earlier failures too,
        // so the checks read last().
        const auto baixar = [&](const QString &caminho, qint64 maximo) {
            download.iniciar({servidor.url(caminho), destino.filePath(QStringLiteral("p.zip")), 10,
                              QSslCertificate::fromPath(servidor.ca()), maximo});
            // wait() counts only signals that arrive after it is called, so falhou has to come
            // from the event loop and not from inside iniciar().
            return falha.wait(30000);
        };
        // The limit of 1 MiB leaves room to spare, so the failure comes from the missing file and
        // not from the size.
        QVERIFY(baixar(QStringLiteral("/nao-existe.zip"), 1 << 20));
        QCOMPARE(falha.last().at(1).toInt(), 404);
        QVERIFY(falha.last().at(0).toStringList().join(u' ').contains(QStringLiteral("404")));
        QVERIFY(baixar(QStringLiteral("/grande.zip"), 1000));
        QVERIFY(falha.last().at(0).toStringList().join(u' ').contains(QStringLiteral("mais do que o aceito")));
        // Covers both attempts above: the missing file and the excess, 200000 bytes against 1000
        // accepted, were each found out before any GET was sent.
        QVERIFY(servidor.pedidos().filter(QRegularExpression(QStringLiteral("^GET "))).isEmpty());
        // A certificate from an authority the download does not trust.
        download.iniciar({servidor.url(QStringLiteral("/grande.zip")), destino.filePath(QStringLiteral("p.zip")), 10,
                          {}, 1 << 20});
        QVERIFY(falha.wait(30000));
        // The TLS handshake failed, so there was no HTTP answer and the status is 0, unlike the
        // 404 above.
        QCOMPARE(falha.last().at(1).toInt(), 0);
    }

    // Stopped halfway, then started again: from the beginning, into the same file.
    void pararERecomecar()
    {
        ServidorHttps servidor;
        // Large enough for the first progress to arrive well before the end, so that the stop
        // falls in the middle of the transfer.
        const QByteArray arquivo = aleatorio(8 * 1024 * 1024);
        QVERIFY(GravarArquivo(servidor.raiz() + QStringLiteral("/pacote.zip"), arquivo));
        QVERIFY(servidor.iniciar());
        QTemporaryDir destino;
        const QString local = destino.filePath(QStringLiteral("p.zip"));
        DownloadEmPartes download;
        QSignalSpy fim(&download, &DownloadEmPartes::concluido);
        QSignalSpy parado(&download, &DownloadEmPartes::parado);
        const DownloadEmPartes::Pedido pedido{servidor.url(QStringLiteral("/pacote.zip")), local, 4,
                                              QSslCertificate::fromPath(servidor.ca()), 256LL << 20};
        bool parou = false;
        connect(&download, &DownloadEmPartes::progresso, this, [&](qint64 recebidos) {
            // parou stays true after the stop. That keeps parar() from being called twice, and it
            // lets the second run finish although this connection is still in place.
            if (!parou && recebidos > 0) {
                parou = true;
                // Called from inside the download's own progresso signal, so parar() has to cope
                // with ending the transfer while that signal is still being delivered.
                download.parar();
            }
        });
        download.iniciar(pedido);
        QVERIFY(QTest::qWaitFor([&] { return parou; }, 30000));
        QCOMPARE(parado.count(), 1);
        QVERIFY(!download.emAndamento());
        // A stop is neither a conclusion nor a failure: it has its own signal, and concluido must
        // not be emitted for a partial file.
        QVERIFY(fim.isEmpty());
        download.iniciar(pedido);
        QVERIFY(fim.wait(30000));
        // The first run had already written into this file, so equality shows that nothing of the
        // partial content was kept or counted twice.
        QCOMPARE(LerArquivo(local), arquivo);
        QCOMPARE(QFileInfo(local).size(), qint64(arquivo.size()));
    }
};

// Uses an application without a GUI: the tests need its event loop for the downloads and the
// waits, but no display.
QTEST_GUILESS_MAIN(TstAtualizacao)
#include "tst_atualizacao.moc"
