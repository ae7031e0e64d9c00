/*
 * Restarts its own executable as a child that logs in, adds three titles and is killed, then opens
 * windows in the parent on the same program folder and account to see what happens to the titles
 * left behind. The child sends its records over standard output, and the parent compares them with
 * the recovered table and with the concluded file. The journal on disk is what links the two
 * processes, so the child must be dead before the next session logs in. The command line decides
 * in main which of the two roles a process plays.
 */
#include "app/core/preferencias.h"
#include "app/gui/TfrmRequerimento.h"
#include "janela_logada.h"
#include "base/erro.h"
#include "remessa/core/arquivo_titulos.h"
#include "servidor_de_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace ServidorDeTeste;

namespace {

// Anchored at both ends, so extra text or another count fails the match. The date and time are
// checked by shape because they change from run to run.
const QRegularExpression PerguntaDeTres(
    QStringLiteral(R"(^Encontrados 3 títulos não concluídos de \d\d/\d\d/\d{4} \d\d:\d\d\. Recuperar\?$)"));

QString pastaDoDia(const QString &programa)
{
    // On 5 March 2024 this is Arquivos/0308/05032024 under the program folder.
    return QDir(programa).filePath(QStringLiteral("Arquivos/0308/")
                                   + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
}

QStringList arquivos(const QString &programa, const QString &filtro)
{
    // Returns bare names, so callers join them to pastaDoDia again before opening one. A folder
    // that does not exist gives an empty list, the same as no match.
    return QDir(pastaDoDia(programa)).entryList({filtro}, QDir::Files, QDir::Name);
}

// Two requests typed and added through the window: three titles.
void adicionarDoisRequerimentos(JanelaLogada &s)
{
    s.devedor();
    // Rows 1 and 3 give the first request two titles and row 2 gives the second request one. The
    // totals of 3 in the checks rest on this.
    s.linha(1, QStringLiteral("DM"), 10000, 12000);
    s.linha(3, QStringLiteral("CH"), 5000, 5000);
    s.adicionar();
    s.devedor();
    s.linha(2, QStringLiteral("DM"), 777, 800);
    s.adicionar();
}

// The program that dies: logged in on `programa` as `usuario`, it adds the
// requests, prints every title record as the file would carry it, and then
// waits to be killed.
int filho(const QString &programa, const QString &usuario)
{
    JanelaLogada s;
    // The exit codes 3 and 4 end the child before it prints "pronto", which the parent turns into
    // an empty list.
    if (!s.entrar(configuracao(), programa, usuario))
        return 3;
    adicionarDoisRequerimentos(s);
    // Its journal is written off the window thread: killed once it is on the disk.
    const bool noDisco = QTest::qWaitFor([&] {
        const QStringList diarios = arquivos(programa, QStringLiteral("Titulos-nao-concluidos-*.json"));
        if (diarios.size() != 1)
            return false;
        // Finding the file is not enough: it may still hold just the first request's two titles,
        // so it is loaded and counted on each poll.
        Remessa::TabelaRegistros lido(Remessa::LayoutTransacao());
        try {
            Remessa::CarregarTitulos(QDir(pastaDoDia(programa)).filePath(diarios[0]), lido);
        } catch (const Erro &) {
            // A journal that cannot be loaded yet counts as not ready, and the polling goes on
            // until the ten seconds run out.
            return false;
        }
        return lido.quantidade() == 3;
    }, 10000);
    if (!noDisco)
        return 4;
    // Base64 keeps each record on one line of plain ASCII, whatever bytes it holds, so the parent
    // can split the output on newlines and get the exact bytes back.
    for (const Remessa::Registro &r : s.janela->tabelasDoArquivo().titulos.registros())
        std::printf("%s\n", r.linha().toByteArray().toBase64().constData());
    // Printed after the records, so a parent that has seen it has them all. The flush is needed
    // because output to a pipe is buffered, and the process now sits in its event loop instead of
    // exiting.
    std::printf("pronto\n");
    std::fflush(stdout);
    return QApplication::exec();
}

// Starts the dying program and kills it with SIGKILL once its titles are in.
QList<QByteArray> morrerDepoisDeAdicionar(const QString &programa, const QString &usuario)
{
    QProcess p;
    // The child's error output goes straight to the test's own, leaving standard output for the
    // records and the marker.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--filho"), programa, usuario});
    QByteArray saida;
    // Ends at the marker, or when nothing arrives for 60 seconds or the child has exited. That is
    // well above the 10 seconds the child may spend waiting for its journal.
    while (!saida.contains("pronto\n") && p.waitForReadyRead(60000))
        saida += p.readAllStandardOutput();
    p.kill();
    // The exit status is settled once the process has ended, and the next session must not find
    // the child still alive.
    p.waitForFinished();
    // A process ended by a signal is reported as CrashExit. A child that left by itself gives an
    // empty list, which fails the callers' check for 3.
    if (!saida.contains("pronto\n") || p.exitStatus() != QProcess::CrashExit)
        return {};
    QList<QByteArray> linhas;
    for (const QByteArray &l : saida.split('\n')) {
        if (!l.isEmpty() && l != "pronto")
            linhas.append(QByteArray::fromBase64(l));
    }
    return linhas;
}

} // namespace

// Each test makes its own folder, account and dead child, so neither finds the other's journals.
// They share just the server configuration read at the start.
class TstDiarioPelaJanela : public QObject {
    Q_OBJECT

    std::optional<Configuracao> configuracao_;

private slots:
    void initTestCase()
    {
        QVERIFY(disponivel());
        configuracao_ = configuracao();
    }

    // Runs before each test, so settings stored by one do not reach the next. The folder set in
    // main keeps this from clearing the real user's settings.
    void init() { QSettings(QStringLiteral("Vortelan"), QStringLiteral("Vortelan")).clear(); }

    // Killed right after adding, started again: asked first thing, the same
    // titles come back, and the file concluded from them carries them byte for byte.
    void recuperaDepoisDeMorrer()
    {
        QTemporaryDir programa;
        const QString usuario = usuarioUnico(QStringLiteral("diario"));
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"), DadosDoApresentante()));
        const QList<QByteArray> linhas = morrerDepoisDeAdicionar(programa.path(), usuario);
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(arquivos(programa.path(), QStringLiteral("Titulos-nao-concluidos-*.json")).size(), 1);

        JanelaLogada s;
        // Queued before the login because the question comes up while entrar is still running.
        s.dialogos.respostas = {true};
        QVERIFY(s.entrar(*configuracao_, programa.path(), usuario));
        QCOMPARE(s.dialogos.mostradas.size(), 1);
        QVERIFY2(PerguntaDeTres.match(s.dialogos.mostradas[0]).hasMatch(), qPrintable(s.dialogos.mostradas[0]));
        QList<QByteArray> recuperadas;
        for (const Remessa::Registro &r : s.janela->tabelasDoArquivo().titulos.registros())
            recuperadas.append(r.linha().toByteArray());
        QCOMPARE(recuperadas, linhas);
        // The titles page with its buttons, as after adding them.
        QCOMPARE(s.janela->findChild<QTabWidget *>(QStringLiteral("PageControl1"))->currentWidget(),
                 s.janela->pagina(QStringLiteral("TabSheet3")));
        for (const char *botao : {"Button10", "Button14", "Button16"})
            QVERIFY2(!s.botao(botao)->isHidden(), botao);
        // The dead session's journal gave way to this session's.
        const QStringList diarios = arquivos(programa.path(), QStringLiteral("Titulos-nao-concluidos-*.json"));
        QCOMPARE(diarios.size(), 1);
        Remessa::TabelaRegistros noDiario(Remessa::LayoutTransacao());
        Remessa::CarregarTitulos(QDir(pastaDoDia(programa.path())).filePath(diarios[0]), noDiario);
        QCOMPARE(noDiario.registros(), s.janela->tabelasDoArquivo().titulos.registros());

        QVERIFY(s.concluir({true}));
        const QStringList remessas = arquivos(programa.path(), QStringLiteral("B000*")).filter(
            QRegularExpression(QStringLiteral(R"(\.\d\d\d$)")));
        // The three-digit extension leaves out the PDF listing, whose name also begins with B000.
        QCOMPARE(remessas.size(), 1);
        QFile arquivo(QDir(pastaDoDia(programa.path())).filePath(remessas[0]));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QList<QByteArray> doArquivo = arquivo.readAll().split('\n');
        // The file ends in a newline, so the split leaves one empty piece at the end. The five
        // that remain are the header, three titles and the trailer.
        QCOMPARE(doArquivo.takeLast(), QByteArray());
        QCOMPARE(doArquivo.size(), 5);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(doArquivo[i + 1], linhas[i] + '\r');
        // Concluded: nothing left to offer.
        QCOMPARE(arquivos(programa.path(), QStringLiteral("Titulos-nao-*")), QStringList());
        s.dialogos.mostradas.clear();
        QVERIFY(s.reabrir());
        QVERIFY(s.dialogos.mostradas.filter(QStringLiteral("Encontrados")).isEmpty());
        QCOMPARE(s.janela->tabelasDoArquivo().titulos.quantidade(), 0);
    }

    // No keeps the titles aside; a running session's journal is not
    // offered; "Sair" leaves nothing to offer.
    void recusaSessaoVivaESair()
    {
        QTemporaryDir programa;
        const QString usuario = usuarioUnico(QStringLiteral("diario"));
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"), DadosDoApresentante()));
        QCOMPARE(morrerDepoisDeAdicionar(programa.path(), usuario).size(), 3);

        JanelaLogada s;
        s.dialogos.respostas = {false};
        QVERIFY(s.entrar(*configuracao_, programa.path(), usuario));
        // Refusing brings a second message after the question, and it must name the file the
        // titles were moved to.
        QCOMPARE(s.dialogos.mostradas.size(), 2);
        QVERIFY(PerguntaDeTres.match(s.dialogos.mostradas[0]).hasMatch());
        const QStringList deLado = arquivos(programa.path(), QStringLiteral("Titulos-nao-recuperados-*.json"));
        QCOMPARE(deLado.size(), 1);
        QVERIFY2(s.dialogos.mostradas[1].contains(deLado[0]), qPrintable(s.dialogos.mostradas[1]));
        QCOMPARE(s.janela->tabelasDoArquivo().titulos.quantidade(), 0);
        Remessa::TabelaRegistros guardados(Remessa::LayoutTransacao());
        Remessa::CarregarTitulos(QDir(pastaDoDia(programa.path())).filePath(deLado[0]), guardados);
        QCOMPARE(guardados.quantidade(), 3);

        adicionarDoisRequerimentos(s);
        // Retried because the journal is written off the window thread. The file set aside earlier
        // has another name and is not counted here.
        QTRY_COMPARE(arquivos(programa.path(), QStringLiteral("Titulos-nao-concluidos-*.json")).size(), 1);
        // A second start beside the running one: its journal is not offered.
        JanelaLogada outra;
        QVERIFY(outra.entrar(*configuracao_, programa.path(), usuario));
        QVERIFY(outra.dialogos.mostradas.filter(QStringLiteral("Encontrados")).isEmpty());
        outra.janela.reset();

        s.dialogos.respostas = {true};
        s.janela->Sair1Click();
        QTRY_VERIFY(!s.janela->isVisible());
        QCOMPARE(arquivos(programa.path(), QStringLiteral("Titulos-nao-concluidos-*")), QStringList());
        s.dialogos.mostradas.clear();
        QVERIFY(s.reabrir());
        QVERIFY(s.dialogos.mostradas.filter(QStringLiteral("Encontrados")).isEmpty());
    }
};

int main(int argc, char **argv)
{
    // Checked before QtTest sees the arguments, since it would not know --filho.
    if (argc == 4 && qstrcmp(argv[1], "--filho") == 0) {
        QApplication app(argc, argv);
        return filho(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QTemporaryDir configuracaoDoUsuario;
    // Set before the first use of QSettings, and inherited by the child process, which therefore
    // needs no folder of its own.
    qputenv("XDG_CONFIG_HOME", configuracaoDoUsuario.path().toUtf8());
    QApplication app(argc, argv);
    TstDiarioPelaJanela teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_diario_pela_janela.moc"
