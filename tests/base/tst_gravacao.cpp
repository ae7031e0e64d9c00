/*
 * Writes files and makes folders on a real file system, and checks both the result and what is
 * left behind. GravarArquivoInteiro replaces the file that has the name, while GravarArquivoNovo
 * answers false and leaves it alone. Listings after the writes include hidden entries, so a
 * forgotten temporary file fails the test. Errors arrive as Erro, and the tests that catch one
 * look for the path in its message.
 */
#include "base/erro.h"
#include "base/gravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TstGravacao : public QObject {
    Q_OBJECT

    static QByteArray ler(const QString &caminho)
    {
        QFile f(caminho);
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }

private slots:
    void substituiInteiro()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("B0000503.231"));
        // The longer content goes first on purpose: writing 5 bytes over 5000 without truncating
        // would leave 4995 old ones after "curto".
        GravarArquivoInteiro(caminho, QByteArray(5000, 'x'));
        GravarArquivoInteiro(caminho, "curto");
        QCOMPARE(ler(caminho), QByteArray("curto"));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"B0000503.231"});
    }

    // A target that cannot be written reports the path and leaves what was there.
    void falhaNaoDeixaMetade()
    {
        QTemporaryDir pasta;
        const QString ocupado = pasta.filePath(QStringLiteral("ocupado"));
        // The inner folder makes the target a folder that is not empty, which a rename cannot
        // replace, not even for root.
        QVERIFY(QDir().mkpath(ocupado + QStringLiteral("/dentro")));
        try {
            GravarArquivoInteiro(ocupado, "dados");
            QFAIL("writing over a folder should fail");
        } catch (const Erro &e) {
            QVERIFY2(e.mensagem().contains(QStringLiteral("ocupado")), qPrintable(e.mensagem()));
        }
        QVERIFY(QFileInfo(ocupado).isDir());
        // The parent folder is missing here, and writing a file does not create it.
        QVERIFY_THROWS_EXCEPTION(Erro, GravarArquivoInteiro(pasta.filePath(QStringLiteral("falta/x.txt")), "x"));
        // QDir::Files leaves out the folder itself, so the empty list means that neither failed
        // write left a file.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    // A new file never takes the place of what holds its name, and leaves no
    // temporary file when it gives way.
    void novoNuncaSubstitui()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("B0000503.231"));
        QVERIFY(GravarArquivoNovo(caminho, QByteArray(5000, 'x')));
        QCOMPARE(ler(caminho), QByteArray(5000, 'x'));
        // A temporary file is usually private to its owner; the finished one has to be readable by
        // other users as well.
        QVERIFY(QFileInfo(caminho).permissions() & QFileDevice::ReadOther);
        QVERIFY(!GravarArquivoNovo(caminho, "outro"));
        QCOMPARE(ler(caminho), QByteArray(5000, 'x'));

        const QString pastaOcupante = pasta.filePath(QStringLiteral("B0000503.232"));
        QVERIFY(QDir().mkpath(pastaOcupante));
        QVERIFY(!GravarArquivoNovo(pastaOcupante, "outro"));
        // A link to nothing: QFile::exists follows links and would answer false, yet the name is
        // taken and must be respected.
        QVERIFY(QFile::link(pasta.filePath(QStringLiteral("nao-existe")), pasta.filePath(QStringLiteral("quebrado"))));
        QVERIFY(!GravarArquivoNovo(pasta.filePath(QStringLiteral("quebrado")), "outro"));

        // QDir::System is what makes the broken link appear in the list. The folder B0000503.232
        // is not a file and stays out of it.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                 (QStringList{QStringLiteral("B0000503.231"), QStringLiteral("quebrado")}));
        QVERIFY_THROWS_EXCEPTION(Erro, GravarArquivoNovo(pasta.filePath(QStringLiteral("falta/x.txt")), "x"));
    }

    // A full disk is named as such, with the file, and not as Qt's "Unknown
    // error". /dev/full fails every write as a full disk does.
    void discoCheio()
    {
        QFile cheio(QStringLiteral("/dev/full"));
        // Unbuffered, so the error comes up in the write itself and not later, when the file is
        // flushed or closed.
        QVERIFY(cheio.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        try {
            // The path passed last is only the name to report; the bytes go to the device already
            // open.
            GravarNoArquivoAberto(cheio, QByteArray(5000, 'x'), QStringLiteral("/pasta/B0000503.231"));
            QFAIL("writing to a full device should fail");
        } catch (const Erro &e) {
            QCOMPARE(e.mensagem(),
                     QStringLiteral("Não foi possível gravar o arquivo \"/pasta/B0000503.231\": o disco está cheio."));
        }
    }

    void criaTodosOsNiveis()
    {
        QTemporaryDir pasta;
        const QString funda = pasta.filePath(QStringLiteral("Arquivos/0308/05032023/Arqint"));
        CriarPasta(funda);
        QVERIFY(QFileInfo(funda).isDir());
        GravarArquivoInteiro(funda + QStringLiteral("/arquivo"), "x");
        // A plain file stands in the middle of this path, so the level below it cannot be made.
        QVERIFY_THROWS_EXCEPTION(Erro, CriarPasta(funda + QStringLiteral("/arquivo/sub")));
    }

    // A folder's entries are flushed; what is no folder is an error naming it.
    void sincronizaAPasta()
    {
        QTemporaryDir pasta;
        // Returning without an exception is the whole check here.
        SincronizarPasta(pasta.path());
        GravarArquivoInteiro(pasta.filePath(QStringLiteral("arquivo")), "x");
        // The second path exists and can be opened for reading, so a successful open is not proof
        // enough of a folder.
        for (const QString &invalida : {pasta.filePath(QStringLiteral("nao-existe")), pasta.filePath(QStringLiteral("arquivo"))}) {
            try {
                SincronizarPasta(invalida);
                QFAIL(qPrintable(invalida));
            } catch (const Erro &e) {
                QVERIFY2(e.mensagem().contains(invalida), qPrintable(e.mensagem()));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstGravacao)
#include "tst_gravacao.moc"
