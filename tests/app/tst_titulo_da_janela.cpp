// The caption a user reads on the desktop: the real program on a real X
// server (this test runs under xvfb-run), its windows' names read back from
// the server as a window manager or a task bar reads them.
#include "servidor_de_teste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// xdotool answers 1 while no window is found: only its output counts.
QStringList janelasDoProcesso(qint64 pid)
{
    const ProcessoExecutado busca =
        Executar(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid)});
    QStringList nomes;
    for (const QString &id : busca.saida.split(u'\n', Qt::SkipEmptyParts)) {
        nomes.append(
            Executar(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id.trimmed()}).saida.trimmed());
    }
    return nomes;
}

} // namespace

class TstTituloDaJanela : public QObject {
    Q_OBJECT

private slots:
    void tituloComAVersaoUmaVez()
    {
        QVERIFY(ServidorDeTeste::disponivel());
        QVERIFY2(!qEnvironmentVariable("DISPLAY").isEmpty(), "run under xvfb-run");
        QTemporaryDir pasta;
        // This user has already seen the firewall notice.
        QDir(pasta.path()).mkpath(QStringLiteral("config/Vortelan"));
        QFile preferencias(pasta.filePath(QStringLiteral("config/Vortelan/Vortelan.conf")));
        QVERIFY(preferencias.open(QIODevice::WriteOnly));
        preferencias.write("[General]\nAviso=True\n");
        preferencias.close();

        QProcess programa;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), pasta.filePath(QStringLiteral("config")));
        programa.setProcessEnvironment(ambiente);
        programa.start(QStringLiteral(VORTELAN_PROGRAMA),
                       {QStringLiteral("--config"), ServidorDeTeste::arquivoDeConfiguracao(), QStringLiteral("--pasta"),
                        pasta.path()});
        QVERIFY(programa.waitForStarted());

        // The main window has its caption once the login window is up.
        const QString titulo = QStringLiteral("Vortelan - Versão ") + QStringLiteral(VORTELAN_VERSAO);
        QStringList nomes;
        const bool achou = QTest::qWaitFor(
            [&] {
                nomes = janelasDoProcesso(programa.processId());
                return nomes.contains(titulo);
            },
            30000);
        programa.kill();
        programa.waitForFinished();
        QVERIFY2(achou, qPrintable(nomes.join(QStringLiteral(" | "))));
        for (const QString &nome : nomes)
            QVERIFY2(!nome.endsWith(QStringLiteral(" Vortelan")), qPrintable(nome));
    }
};

QTEST_GUILESS_MAIN(TstTituloDaJanela)
#include "tst_titulo_da_janela.moc"
