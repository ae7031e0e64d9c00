// Where the program keeps its data, on real folders: a copy unpacked into a
// folder of its own keeps it there, an installed or read-only copy in the
// user's data folder.
#include "base/erro.h"
#include "base/pasta_do_programa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

// Each row builds a small tree under a temporary root, with usr/bin as the executable's folder,
// and compares the folder PastaDoPrograma chooses with the one the row names.
class TstPastaDoPrograma : public QObject {
    Q_OBJECT

private slots:
    void escolha_data()
    {
        QTest::addColumn<bool>("comLinha");
        QTest::addColumn<bool>("executavelSoLeitura");
        QTest::addColumn<bool>("instalada");
        QTest::addColumn<bool>("dadosBloqueados");
        // "linha", "executavel" or "dados"; empty: refused.
        QTest::addColumn<QString>("esperada");
        QTest::newRow("ao lado do executavel") << false << false << false << false << QStringLiteral("executavel");
        QTest::newRow("--pasta vence") << true << false << false << false << QStringLiteral("linha");
        // Each obstacle is set at once, to show that a folder given on the command line is taken
        // before any of them is considered.
        QTest::newRow("--pasta vence a copia instalada") << true << true << true << true << QStringLiteral("linha");
        QTest::newRow("executavel so de leitura") << false << true << false << false << QStringLiteral("dados");
        QTest::newRow("copia instalada") << false << false << true << false << QStringLiteral("dados");
        // The installed copy rules out the executable's folder and the blocked path rules out the
        // data folder, so no choice is left and an error is due.
        QTest::newRow("pasta de dados impossivel") << false << false << true << true << QString();
    }

    void escolha()
    {
        QFETCH(bool, comLinha);
        QFETCH(bool, executavelSoLeitura);
        QFETCH(bool, instalada);
        QFETCH(bool, dadosBloqueados);
        QFETCH(QString, esperada);
        if (executavelSoLeitura && !comLinha && ::geteuid() == 0)
            QSKIP("root writes into any folder; the package test runs this case as another user");

        QTemporaryDir raiz;
        const QString bin = raiz.filePath(QStringLiteral("usr/bin"));
        QVERIFY(QDir().mkpath(bin));
        // This folder beside usr/bin is all that separates the installed row from the plain one,
        // so it is what marks a copy as installed.
        if (instalada)
            QVERIFY(QDir().mkpath(raiz.filePath(QStringLiteral("usr/lib/vortelan"))));
        if (executavelSoLeitura)
            QVERIFY(QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // A file where the data folder's parent should be: not even root creates it.
        const QString dados = raiz.filePath(QStringLiteral("home/.local/share"));
        // A plain file takes the place of the "share" folder, so no folder can be made below it.
        if (dadosBloqueados) {
            QVERIFY(QDir().mkpath(raiz.filePath(QStringLiteral("home/.local"))));
            QFile bloqueio(dados);
            QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        }
        // Set before the call, so that the choice falls inside the temporary root and not in the
        // real data folder of whoever runs the test.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dados));
        const QString daLinha = comLinha ? raiz.filePath(QStringLiteral("escolhida")) : QString();
        const QString doUsuario = dados + QStringLiteral("/Vortelan");

        if (esperada.isEmpty()) {
            try {
                PastaDoPrograma(daLinha, bin);
                QFAIL("the data folder cannot exist and should have been refused");
            } catch (const Erro &e) {
                // The message has to name the whole folder that was tried, including the program's
                // own level below XDG_DATA_HOME.
                QVERIFY2(e.mensagem().contains(doUsuario), qPrintable(e.mensagem()));
            }
        } else {
            const QString pasta = PastaDoPrograma(daLinha, bin);
            // Turns the row's word into a path; anything other than "linha" or "executavel" means
            // the data folder, as the refused case was handled above.
            const QString esperado = esperada == u"linha" ? daLinha : esperada == u"executavel" ? bin : doUsuario;
            QCOMPARE(pasta, esperado);
            // Only the user's data folder is created; nothing else is touched.
            QCOMPARE(QFileInfo(doUsuario).isDir(), esperada == u"dados");
        }
        // The owner can write in the folder again before raiz deletes the tree at the end of the
        // function.
        QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

QTEST_GUILESS_MAIN(TstPastaDoPrograma)
#include "tst_pasta_do_programa.moc"
