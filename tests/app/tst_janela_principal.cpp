/*
 * Drives the program's main window from start-up through login to closing, against a test server,
 * with real accounts created for the purpose. Execucao stands for one run: it owns a temporary
 * folder, the logs, the scripted dialogs and the window, and its helpers open the window and type
 * into the login. Most tests create an account with the fields that matter, open a run, log in,
 * wait for inicioConcluido and then check the session, the pages, the dialogs or the logs.
 * Per-user settings are the state that passes from one run to the next, so they are wiped before
 * each test and kept away from the user's own by main.
 */
#include "base/ambiente.h"
#include "base/banco_de_dados.h"
#include "base/cifra.h"
#include "sessao/contas.h"
#include "sessao/login.h"
#include "app/core/preferencias.h"
#include "base/registro_de_logs.h"
#include "app/gui/TfrmRequerimento.h"
#include "funcoes/versao.h"
#include "app/gui/Tfrmentrsenha.h"
#include "app/gui/Tfrmerros.h"
#include "reports/gui/Tfrmdescri.h"
#include "reports/gui/janela_de_visualizacao.h"
#include "dialogos_roteirizados.h"
#include "abertos.h"
#include "servidor_de_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QScreen>
#include <QTimer>

using namespace ServidorDeTeste;

namespace {

// Initialised before main runs, so the text is built while no QApplication exists yet.
const QString SemConexao = MensagemSemConexao();

// One run of the program: its folder, logs, scripted dialogs and main window.
struct Execucao {
    // The order of these members matters: they are destroyed from the last to the first, so the
    // spy and the window go before the environment, the dialogs and the logs that the window works
    // with, and the folder is removed last.
    QTemporaryDir pasta;
    RegistroDeLogs logs;
    DialogosRoteirizados dialogos;
    // Optional because it is filled in the constructor's body, once the folder, the logs and the
    // dialogs it refers to exist.
    std::optional<Ambiente> ambiente;
    std::unique_ptr<TfrmRequerimento> janela;
    std::unique_ptr<QSignalSpy> fim;

    // The environment keeps pointers to this object's own logs and dialogs, so an Execucao has to
    // stay where it was built while its window lives. The folder is new and empty here; a test
    // that needs a file in it adds the file between this constructor and abrir().
    explicit Execucao(const Configuracao &configuracao)
    {
        ambiente.emplace(Ambiente{configuracao, pasta.path(), ModoDesenvolvedor(pasta.path()), &logs, &dialogos});
    }

    // Returns as soon as the window is shown; the login appears later, from the event loop, so
    // callers wait for it before they touch it.
    void abrir()
    {
        janela = std::make_unique<TfrmRequerimento>(*ambiente);
        // The spy is attached before show(), since a start-up that ends early would otherwise emit
        // its signal with nobody counting.
        fim = std::make_unique<QSignalSpy>(janela.get(), &TfrmRequerimento::inicioConcluido);
        janela->show();
    }

    // Asked of the window each time instead of being stored, because the login does not exist
    // before the start-up reaches it and is gone after a failed start. Tests check it for null
    // before using it.
    Tfrmentrsenha *login() const { return janela->janelaDeLogin(); }

    // Looks inside the login window only, which must exist. A name or type that does not match
    // gives null.
    template <typename T> T *controle(const char *nome) const
    {
        return login()->findChild<T *>(QString::fromLatin1(nome));
    }

    // As a user would: "Entrar" is clicked once the start-up checks have enabled it.
    void digitar(const QString &usuario, const QString &senha)
    {
        // Waits up to 15 seconds while events keep running. On a timeout it only warns: click()
        // does nothing on a disabled button, so the failure then shows in the caller's own wait.
        if (!QTest::qWaitFor([this] { return login()->pronto(); }, 15000))
            qWarning("\"Entrar\" did not become available");
        controle<QLineEdit>("Edit1")->setText(usuario);
        controle<QLineEdit>("Edit2")->setText(senha);
        controle<QPushButton>("Button1")->click();
    }

    // Kept apart from controle() because both windows use the same object names: "Button1" is
    // "Entrar" in the login and "Visualizar solicitação" in the main window.
    template <typename T> T *daJanela(const char *nome) const
    {
        return janela->findChild<T *>(QString::fromLatin1(nome));
    }
};

// The account as its presenter (password "segredo") reads it.
Conta contaNoServidor(const QString &usuario)
{
    // Connects with the presenter's own name and the fixed password, so it works only for accounts
    // that were created with "segredo".
    const Configuracao c = configuracao().comLogin(usuario, QStringLiteral("segredo"));
    BancoDeDados banco = BancoDeDados::Servidor(c, c.bancoContas, nullptr, nullptr);
    banco.conectar();
    const CifraDeCampos cifra(c.senhaCamposContas);
    // An account that is not found comes back as a default Conta, so a caller notices it only
    // through the values it compares.
    return Contas(banco, cifra).minhaConta().value_or(Conta());
}

// Puts the extras after the two basic pairs and hands the whole list to the server helper
// DadosDoApresentante, which differs in name only by its capital. Nothing is merged here: an extra
// that repeats NomeApres or Sequencial would stand in the list twice.
QList<std::pair<QString, QString>> dadosDoApresentante(const QList<std::pair<QString, QString>> &extras = {})
{
    return DadosDoApresentante(QList<std::pair<QString, QString>>{
                                   {QStringLiteral("NomeApres"), QStringLiteral("ESCRITÓRIO MODELO")},
                                   {QStringLiteral("Sequencial"), QStringLiteral("41")}}
                               + extras);
}

} // namespace

// Every test that logs in makes its accounts under names from usuarioUnico, so tests do not meet
// each other's data on the shared server. QCOMPARE and QVERIFY return from the test at the first
// failure, which is why any clean-up that must happen comes before them or in a destructor.
class TstJanelaPrincipal : public QObject {
    Q_OBJECT

    std::optional<Configuracao> configuracao_;

private slots:
    // When this fails, Qt Test runs none of the tests, so they can use configuracao_ without
    // checking that it holds a value.
    void initTestCase()
    {
        QVERIFY(disponivel());
        configuracao_ = configuracao();
    }

    // Without this, the firewall notice and the remembered user of one test would carry over into
    // the next. The settings cleared are those in the folder chosen by main.
    void init() { QSettings(QStringLiteral("Vortelan"), QStringLiteral("Vortelan")).clear(); }

    // Follows one successful login through everything it fills: the account on the server, the
    // session, the request being typed, the status panels, the pages and the folder.
    void entradaPreencheASessao()
    {
        const QString usuario = usuarioUnico(QStringLiteral("sessao"));
        // The account looks used up: 5 titles made out of a maximum of 5, with the third file
        // next, but dated yesterday. The login must turn that into 0 titles and file 1; if the
        // limit were checked against the old count, 5 of 5 would block the day.
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"),
                           dadosDoApresentante({{QStringLiteral("DtMov"),
                                                 QDate::currentDate().addDays(-1).toString(Qt::ISODate)},
                                                {QStringLiteral("SecArq"), QStringLiteral("3")},
                                                {QStringLiteral("gerados"), QStringLiteral("5")},
                                                {QStringLiteral("maxtit"), QStringLiteral("5")}})));
        Execucao e(*configuracao_);
        e.abrir();
        // The login comes up from the event loop, so the check is repeated until it holds, with
        // the null test first.
        QTRY_VERIFY(e.login() && e.login()->isVisible());
        // The firewall notice comes once per user.
        QCOMPARE(e.dialogos.mostradas.size(), 1);
        QVERIFY(e.dialogos.mostradas[0].startsWith(QStringLiteral("Atenção este programa utiliza conexões externas")));
        QVERIFY(PreferenciasDoUsuario().avisoDoFirewallMostrado());
        QCOMPARE(e.janela->windowTitle(), QStringLiteral("Vortelan - Versão ") + QStringLiteral(VORTELAN_VERSAO));

        e.digitar(usuario, QStringLiteral("segredo"));
        QTRY_COMPARE(e.fim->count(), 1);
        // The signal's one argument tells how the start-up ended: true for a presenter who
        // entered, false when the program is to close.
        QCOMPARE(e.fim->at(0).at(0).toBool(), true);

        // A new server day: the counters start over before the daily limit is checked.
        const Conta noServidor = contaNoServidor(usuario);
        // Read back over a new connection, so these lines prove that the reset was stored on the
        // server and not just made in the session.
        QCOMPARE(noServidor.valor(QStringLiteral("DtMov")).toDate(), QDate::currentDate());
        QCOMPARE(noServidor.texto(QStringLiteral("SecArq")), QStringLiteral("1"));
        QCOMPARE(noServidor.valor(QStringLiteral("gerados")).toInt(), 0);
        QVERIFY(!e.janela->bloqueadaNoDia());

        const Sessao &s = e.janela->sessaoDoApresentante();
        QCOMPARE(s.usuario, usuario);
        QCOMPARE(s.apresnm, QStringLiteral("ESCRITÓRIO MODELO"));
        QCOMPARE(s.aprescod, QStringLiteral("0308"));
        QCOMPARE(s.cidade, QStringLiteral("JI-PARANA"));
        QCOMPARE(s.seqarq, 1);
        QCOMPARE(s.Gerados, 0);
        QCOMPARE(s.Dataser, QDate::currentDate());
        QCOMPARE(e.janela->requerimentoEmDigitacao().texto(Campo::Credoratual), QStringLiteral("ESCRITÓRIO MODELO"));
        // The second debtor of a new request is 49 dashes, not an empty text, so code that asks
        // whether one was given has to know this filler.
        QCOMPARE(e.janela->requerimentoEmDigitacao().texto(Campo::devedor2), QString(49, u'-'));

        QCOMPARE(e.janela->textoDoPainel(0), QStringLiteral("Código: 0308"));
        QCOMPARE(e.janela->textoDoPainel(1), QStringLiteral("Apresentante: ESCRITÓRIO MODELO"));
        // The maximum comes from the account's maxtit, while the count in the next panel is the
        // one after the reset, 0 and not the stored 5.
        QCOMPARE(e.janela->textoDoPainel(2), QStringLiteral("Máximo de títulos diário: 5"));
        QCOMPARE(e.janela->textoDoPainel(3), QStringLiteral("Títulos gerados no dia: 0"));
        QVERIFY(!e.janela->paginaVisivel(QStringLiteral("TabSheet1")));
        QVERIFY(e.janela->paginaVisivel(QStringLiteral("TabSheet2")));
        QVERIFY(!e.janela->paginaVisivel(QStringLiteral("TabSheet7")));
        QVERIFY(!e.janela->paginaVisivel(QStringLiteral("TabSheet9")));
        QVERIFY(e.daJanela<QAction>("Retornodettulos1")->isVisible());
        QVERIFY(e.daJanela<QAction>("AssinadorDigital1")->isEnabled());

        // The address book was created beside the program.
        QVERIFY(QFile::exists(e.pasta.filePath(QStringLiteral("devedor.db3"))));

        // "Arquivos Gerados" opens the presenter's folder.
        Abertos abertos;
        // File addresses now go to the local object, which notes them, instead of opening the
        // desktop's file manager.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &abertos, "abrir");
        e.daJanela<QAction>("ArquivosGerados1")->trigger();
        // Taken off before the comparison, since a failing QCOMPARE returns at once and would skip
        // it.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(abertos.urls,
                 QList<QUrl>{QUrl::fromLocalFile(e.pasta.filePath(QStringLiteral("Arquivos/0308/")))});
    }

    // Reaching the maximum is enough to block: 5 titles made out of 5 allowed. Unlike in
    // entradaPreencheASessao no old DtMov is given, so the count is not set back to 0.
    void limiteDiarioBloqueia()
    {
        const QString usuario = usuarioUnico(QStringLiteral("limite"));
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"),
                           dadosDoApresentante({{QStringLiteral("maxtit"), QStringLiteral("5")},
                                                {QStringLiteral("gerados"), QStringLiteral("5")}})));
        Execucao e(*configuracao_);
        e.abrir();
        QTRY_VERIFY(e.login() && e.login()->isVisible());
        e.digitar(usuario, QStringLiteral("segredo"));
        QTRY_COMPARE(e.fim->count(), 1);
        QVERIFY(e.janela->bloqueadaNoDia());
        QVERIFY(e.janela->paginaVisivel(QStringLiteral("TabSheet7")));
        // The page's name is also the failure message, so the output tells which of the seven was
        // still shown.
        for (const char *nome : {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet8",
                                 "TabSheet9"})
            QVERIFY2(!e.janela->paginaVisivel(QString::fromLatin1(nome)), nome);
        // isHidden() asks whether the control itself was hidden. !isVisible() would prove less, as
        // it also holds for a control on a page that is not the current one.
        QVERIFY(e.daJanela<QPushButton>("Button3")->isHidden());
        QVERIFY(e.daJanela<QCheckBox>("CheckBox14")->isHidden());
        QCOMPARE(e.daJanela<QLabel>("Label46")->text(),
                 QStringLiteral("FORAM GERADOS 5 TÍTULOS DO MÁXIMO DIÁRIO DE 5 TÍTULOS."));
    }

    // Codigoprinc takes the place of the account's usual code in the session and in the first
    // panel, so "123" appears where the other accounts show "0308". Solicitacao "N" sets semsoli,
    // which renames the add button and hides the controls for the request form.
    void codigoPrincipalESemSolicitacao()
    {
        const QString usuario = usuarioUnico(QStringLiteral("principal"));
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"),
                           dadosDoApresentante({{QStringLiteral("Codigoprinc"), QStringLiteral("123")},
                                                {QStringLiteral("Solicitacao"), QStringLiteral("N")}})));
        Execucao e(*configuracao_);
        e.abrir();
        QTRY_VERIFY(e.login() && e.login()->isVisible());
        e.digitar(usuario, QStringLiteral("segredo"));
        QTRY_COMPARE(e.fim->count(), 1);
        QCOMPARE(e.janela->sessaoDoApresentante().aprescod, QStringLiteral("123"));
        QCOMPARE(e.janela->textoDoPainel(0), QStringLiteral("Código: 123"));
        // No maxtit is passed for this account, and the panel for the daily maximum then stays
        // empty instead of showing a zero.
        QCOMPARE(e.janela->textoDoPainel(2), QString());
        QVERIFY(!e.daJanela<QAction>("Retornodettulos1")->isVisible());
        QVERIFY(e.janela->sessaoDoApresentante().semsoli);
        QCOMPARE(e.daJanela<QPushButton>("Button3")->text(), QStringLiteral("Adicionar ao arquivo"));
        QVERIFY(e.daJanela<QPushButton>("Button1")->isHidden());
        QVERIFY(e.daJanela<QCheckBox>("CheckBox10")->isHidden());
    }

    // Failed logins keep the window open; the error line shows, and only an
    // inactive account (its own password typed) gets the message. The server
    // refuses a wrong password and an unknown name alike, so neither tells
    // whether the name exists.
    void loginRecusado_data()
    {
        // The names in angle brackets are placeholders, because the real ones are made up anew in
        // every row by the test itself. The last column says whether the message about a
        // deactivated account is expected.
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("mensagem");
        QTest::newRow("senha errada") << "<ativo>" << "errada" << false;
        // This row and the next hold the name to an exact match. Common MySQL collations ignore
        // case, and many ignore trailing spaces, so a plain comparison in the database could let
        // both in.
        QTest::newRow("nome em maiusculas") << "<ATIVO>" << "segredo" << false;
        QTest::newRow("nome com espaco") << "<ativo> " << "segredo" << false;
        QTest::newRow("sem senha") << "<ativo>" << "" << false;
        QTest::newRow("sem nome") << "" << "segredo" << false;
        QTest::newRow("inativo") << "<inativo>" << "segredo" << true;
        QTest::newRow("inativo, senha errada") << "<inativo>" << "errada" << false;
        QTest::newRow("desconhecido") << "ninguem_aqui" << "segredo" << false;
        // The quotes and the backslash are part of the typed text. Both rows expect the same
        // silent refusal as any unknown name.
        QTest::newRow("injecao classica") << "' OR '1'='1" << "' OR '1'='1" << false;
        QTest::newRow("injecao com barra") << "\\' OR 1=1 -- " << "x" << false;
        QTest::newRow("nome do administrador") << "vortelan_admin" << "x" << false;
    }

    void loginRecusado()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(bool, mensagem);
        // Both accounts are made for each row, whichever one it uses, because the active one also
        // logs in at the end.
        const QString ativo = usuarioUnico(QStringLiteral("ativo"));
        const QString inativo = usuarioUnico(QStringLiteral("inativo"));
        QVERIFY(criarConta(ativo, QStringLiteral("segredo"), dadosDoApresentante()));
        QVERIFY(criarConta(inativo, QStringLiteral("segredo"),
                           dadosDoApresentante({{QStringLiteral("ativo"), QStringLiteral("N")}})));
        // The replacement is case-sensitive, so "<ATIVO>" survives the first step and gets the
        // upper-case name in the second. The opening bracket keeps "<ativo>" from matching inside
        // "<inativo>".
        usuario.replace(QStringLiteral("<ativo>"), ativo)
            .replace(QStringLiteral("<ATIVO>"), ativo.toUpper())
            .replace(QStringLiteral("<inativo>"), inativo);

        // With the notice marked as already seen, the dialogs counted below come from the login
        // attempt alone.
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        Execucao e(*configuracao_);
        e.abrir();
        QTRY_VERIFY(e.login() && e.login()->isVisible());
        QVERIFY(e.controle<QWidget>("Shape1")->isVisible());
        e.digitar(usuario, senha);
        // The lookup runs off the window thread: the window is back when it is done.
        QTRY_VERIFY(e.controle<QPushButton>("Button1")->isEnabled() && !e.controle<QWidget>("Shape1")->isVisible());
        QCOMPARE(e.dialogos.mostradas.contains(MensagemContaDesativada()), mensagem);
        // Counts all dialogs, so a refusal that showed some other message would fail too, not only
        // one that showed the wrong text about the account.
        QCOMPARE(e.dialogos.mostradas.size(), mensagem ? 1 : 0);
        QVERIFY(e.login()->isVisible());
        QVERIFY(!e.controle<QWidget>("Shape1")->isVisible());
        // A refused attempt empties the password field, so nothing typed before is left when the
        // next attempt fills it in.
        QCOMPARE(e.controle<QLineEdit>("Edit2")->text(), QString());
        QCOMPARE(e.fim->count(), 0);

        // The same window then lets the right account in.
        e.digitar(ativo, QStringLiteral("segredo"));
        QTRY_COMPARE(e.fim->count(), 1);
        QCOMPARE(e.janela->sessaoDoApresentante().usuario, ativo);
    }

    // A server or decryption failure during the lookup is told; the login stays open.
    void loginComFalhaNaConsulta()
    {
        const QString usuario = usuarioUnico(QStringLiteral("falha"));
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"), dadosDoApresentante()));
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        // Only the password for the account's encrypted fields differs. The name and password are
        // accepted by the server, and the failure comes later, when the account that was read has
        // to be decrypted.
        Configuracao outraChave = *configuracao_;
        outraChave.senhaCamposContas = QStringLiteral("outra senha de campos");
        Execucao e(outraChave);
        e.abrir();
        QTRY_VERIFY(e.login() && e.login()->isVisible());
        e.digitar(usuario, QStringLiteral("segredo"));
        QTRY_COMPARE(e.dialogos.erros.size(), 1);
        QVERIFY2(e.dialogos.erros[0].startsWith(QStringLiteral("Não foi possível verificar o usuário no servidor")),
                 qPrintable(e.dialogos.erros[0]));
        // The user is told that the check failed, but the text of the database statement stays out
        // of the message.
        QVERIFY(!e.dialogos.erros[0].contains(QStringLiteral("SELECT")));
        QVERIFY(e.login()->isVisible());
        QVERIFY(e.controle<QPushButton>("Button1")->isEnabled());
        QCOMPARE(e.fim->count(), 0);
    }

    // A server that accepts the connection and never answers: the window
    // keeps running and shows it is busy until the connection gives up.
    void servidorMudoNaoPrendeAJanela()
    {
        // The socket listens and the system completes the connection, but nothing is ever written
        // to it. In the MySQL protocol the server speaks first, so the client is left waiting for
        // a greeting.
        QTcpServer mudo;
        QVERIFY(mudo.listen(QHostAddress::LocalHost));
        Configuracao c = *configuracao_;
        // The port is read after listen(), which picks a free one by itself when none is given.
        c.porta = mudo.serverPort();
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        Execucao e(c);
        // Each beat is proof that the window thread was handling events. Five beats at 50 ms mean
        // at least a quarter of a second of a running loop; a connection made on the window thread
        // would have stopped them.
        int batidas = 0;
        bool vistaOcupada = false;
        // Declared after the run and so destroyed before it, which keeps the lambda from reaching
        // a window that is gone.
        QTimer relogio;
        connect(&relogio, &QTimer::timeout, &relogio, [&] {
            ++batidas;
            // The login window is there at once, "Entrar" waiting for the server.
            vistaOcupada = vistaOcupada || (e.login() && e.login()->isVisible() && !e.login()->pronto()
                                            && !e.controle<QPushButton>("Button1")->isEnabled());
        });
        // Started before the window opens, so that the busy state is seen even if it passes
        // quickly.
        relogio.start(50);
        e.abrir();
        // The usual five seconds of QTRY_COMPARE could end before the connection gives up, hence
        // the 30 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(e.fim->count(), 1, 30000);
        QVERIFY2(batidas >= 5, qPrintable(QString::number(batidas)));
        QVERIFY(vistaOcupada);
        QCOMPARE(e.dialogos.erros.size(), 1);
        QVERIFY(e.dialogos.erros[0].startsWith(QStringLiteral("Não foi possível conectar ao servidor do Tabelionato")));
        QVERIFY(!e.login());
    }

    void lembrarUsuario()
    {
        const QString usuario = usuarioUnico(QStringLiteral("lembrar"));
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"), dadosDoApresentante()));
        {
            // The inner block ends this run completely, window included, before the second one
            // starts. What the second run knows can then only come from the stored settings.
            Execucao e(*configuracao_);
            e.abrir();
            QTRY_VERIFY(e.login() && e.login()->isVisible());
            QVERIFY(!e.controle<QCheckBox>("CheckBox1")->isChecked());
            e.controle<QCheckBox>("CheckBox1")->setChecked(true);
            e.digitar(usuario, QStringLiteral("segredo"));
            QTRY_COMPARE(e.fim->count(), 1);
        }
        QCOMPARE(PreferenciasDoUsuario().usuarioLembrado(), usuario);
        Execucao e(*configuracao_);
        e.abrir();
        QTRY_VERIFY(e.login() && e.login()->isVisible());
        QCOMPARE(e.controle<QLineEdit>("Edit1")->text(), usuario);
        QVERIFY(e.controle<QCheckBox>("CheckBox1")->isChecked());
        // The name is already filled in, so the cursor waits in the password field. Focus arrives
        // with the window's activation, which takes a turn of the event loop.
        QTRY_VERIFY(e.controle<QLineEdit>("Edit2")->hasFocus());
        // Leaving the box unticked forgets the name.
        e.controle<QCheckBox>("CheckBox1")->setChecked(false);
        e.digitar(usuario, QStringLiteral("segredo"));
        QTRY_COMPARE(e.fim->count(), 1);
        QCOMPARE(PreferenciasDoUsuario().usuarioLembrado(), QString());
    }

    // As the program starts: the login first, this window built and shown
    // behind it once the login is on the screen, and the same login enters.
    void partidaPeloLogin()
    {
        const QString usuario = usuarioUnico(QStringLiteral("partida"));
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"), dadosDoApresentante()));
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        Execucao e(*configuracao_);
        // Built by hand instead of through abrir(), because abrir() shows the main window at once
        // and this test needs it to stay hidden until iniciar() has put the login up.
        e.janela = std::make_unique<TfrmRequerimento>(*e.ambiente);
        e.fim = std::make_unique<QSignalSpy>(e.janela.get(), &TfrmRequerimento::inicioConcluido);
        // Starts as true so that the test also fails when loginMostrado is never emitted, not just
        // when it comes too late.
        bool janelaVisivelNoLogin = true;
        connect(e.janela.get(), &TfrmRequerimento::loginMostrado, this,
                [&] { janelaVisivelNoLogin = e.janela->isVisible(); });
        e.janela->iniciar();
        // A plain QVERIFY, without waiting: the login has to be on the screen by the time
        // iniciar() returns, whereas the main window may follow later.
        QVERIFY(e.login() && e.login()->isVisible());
        QTRY_VERIFY(e.janela->isVisible());
        QVERIFY(!janelaVisivelNoLogin);
        QVERIFY(e.login()->isVisible());
        QCOMPARE(e.janela->windowTitle(), QStringLiteral("Vortelan - Versão ") + Funcoes::VersaoDoPrograma());
        const QSize tela = e.janela->screen()->availableGeometry().size();
        // The window must be at least 1029 by 747, or as large as the screen allows. With 1024 by
        // 768 pixels available, a width of 1024 and a height of 747 would do.
        QVERIFY(e.janela->width() >= qMin(1029, tela.width()) && e.janela->height() >= qMin(747, tela.height()));
        e.digitar(usuario, QStringLiteral("segredo"));
        QTRY_COMPARE(e.fim->count(), 1);
        QVERIFY(e.fim->at(0).at(0).toBool());
        QCOMPARE(e.janela->sessaoDoApresentante().usuario, usuario);
    }

    void sairPeloLogin()
    {
        Execucao e(*configuracao_);
        e.abrir();
        QTRY_VERIFY(e.login() && e.login()->isVisible());
        // Clicked without waiting for pronto(), since leaving has to work while the start-up
        // checks are still running.
        e.controle<QPushButton>("Button2")->click();
        QTRY_COMPARE(e.fim->count(), 1);
        QCOMPARE(e.fim->at(0).at(0).toBool(), false);
        QVERIFY(e.janela->sessaoDoApresentante().fechar);
        QVERIFY(!e.janela->isVisible());
    }

    // An account without code or name cannot work: the program ends without a word.
    void contaSemCodigoEncerra()
    {
        const QString usuario = usuarioUnico(QStringLiteral("semcodigo"));
        // The list is written out here, without the dadosDoApresentante helper, so that the
        // account holds a name but no code.
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"),
                           {{QStringLiteral("ativo"), QStringLiteral("S")},
                            {QStringLiteral("NomeApres"), QStringLiteral("SEM CODIGO")}}));
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        Execucao e(*configuracao_);
        e.abrir();
        QTRY_VERIFY(e.login() && e.login()->isVisible());
        e.digitar(usuario, QStringLiteral("segredo"));
        QTRY_COMPARE(e.fim->count(), 1);
        // The password was right, yet the start-up reports false, because the login succeeds and
        // the account is turned down afterwards.
        QCOMPARE(e.fim->at(0).at(0).toBool(), false);
        QVERIFY(!e.janela->isVisible());
        QVERIFY(e.dialogos.mostradas.isEmpty());
    }

    // A database login left in the configuration by an earlier version is
    // never used (it is not even valid here): the start uses the public
    // account, the session the presenter's own, and the error log asks for
    // the leftover to be removed.
    void loginAntigoNaConfiguracaoNaoEUsado()
    {
        const QString usuario = usuarioUnico(QStringLiteral("antigo"));
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"), dadosDoApresentante()));
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        Configuracao c = *configuracao_;
        c.usuarioMysql = QStringLiteral("vortelan");
        c.senhaMysql = QStringLiteral("senha-antiga-compartilhada");
        Execucao e(c);
        e.abrir();
        QTRY_VERIFY(e.login() && e.login()->isVisible());
        e.digitar(usuario, QStringLiteral("segredo"));
        QTRY_COMPARE(e.fim->count(), 1);
        QCOMPARE(e.fim->at(0).at(0).toBool(), true);
        QCOMPARE(e.janela->sessaoDoApresentante().usuario, usuario);
        const QString erros = e.logs.erros().join(u'\n');
        QVERIFY2(erros.contains(QStringLiteral("ainda tem uma senha de banco")), qPrintable(erros));
        // The warning may name the leftover setting but must not copy the password itself into the
        // log.
        QVERIFY(!erros.contains(QStringLiteral("senha-antiga-compartilhada")));
    }

    void semServidorNaoComeca()
    {
        Configuracao fechado = *configuracao_;
        fechado.porta = 9; // nothing listens on the discard port here
        Execucao e(fechado);
        e.abrir();
        QTRY_COMPARE(e.fim->count(), 1);
        // A refused connection ends with this message, while the silent server of
        // servidorMudoNaoPrendeAJanela is reported through the error dialog. In both cases
        // inicioConcluido is still emitted once.
        QVERIFY(e.dialogos.mostradas.contains(SemConexao));
        QVERIFY(!e.janela->isVisible());
        QVERIFY(!e.login());
        // The address book must not be created by a start that never got as far as the server.
        QVERIFY(!QFile::exists(e.pasta.filePath(QStringLiteral("devedor.db3"))));
    }

    void fecharSoPeloMenu()
    {
        const QString usuario = usuarioUnico(QStringLiteral("fechar"));
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"), dadosDoApresentante()));
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        Execucao e(*configuracao_);
        e.abrir();
        QTRY_VERIFY(e.login() && e.login()->isVisible());
        e.digitar(usuario, QStringLiteral("segredo"));
        QTRY_COMPARE(e.fim->count(), 1);

        // close() returns false when the window rejects its close event, so the call shows the
        // user's click on the window button being turned down.
        QVERIFY(!e.janela->close());
        QVERIFY(e.janela->isVisible());
        QCOMPARE(e.dialogos.mostradas.last(), QStringLiteral("Para fechar o programa vá até o Menu e clique em Sair."));

        // The scripted answer to the next question. With "no" the menu's exit leaves the window
        // open; the list is filled again below for the second question.
        e.dialogos.respostas = {false};
        e.janela->Sair1Click();
        QVERIFY(e.janela->isVisible());
        e.dialogos.respostas = {true};
        e.janela->Sair1Click();
        QVERIFY(!e.janela->isVisible());
    }

    void modoDesenvolvedorETeclas()
    {
        const QString usuario = usuarioUnico(QStringLiteral("dev"));
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"), dadosDoApresentante()));
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        Execucao e(*configuracao_);
        // The marker file has to be in the run's folder before abrir(), and cannot be there sooner
        // because the folder is created by Execucao itself.
        QFile marcador(e.pasta.filePath(QStringLiteral("dev.dev")));
        QVERIFY(marcador.open(QIODevice::WriteOnly));
        marcador.close();
        e.abrir();
        QTRY_VERIFY(e.login() && e.login()->isVisible());
        e.digitar(usuario, QStringLiteral("segredo"));
        QTRY_COMPARE(e.fim->count(), 1);

        // Every statement of the start-up, connects included, is in the SQL log, never the login.
        const QString sql = e.logs.sql().join(u'\n');
        QVERIFY(sql.contains(QStringLiteral("Connect: ")));
        QVERIFY(sql.contains(QStringLiteral("SELECT * FROM minha_conta")));
        // The name and the password are used for the database connection itself, so a log that
        // wrote out the connection's details would reveal both.
        QVERIFY(!sql.contains(usuario));
        QVERIFY(!sql.contains(QStringLiteral("segredo")));

        // Shift+Esc opens and closes the error window; Shift+F12 toggles the developer view.
        QTest::keyClick(e.janela.get(), Qt::Key_Escape, Qt::ShiftModifier);
        QTRY_VERIFY(e.janela->janelaDeErros() && e.janela->janelaDeErros()->isVisible());
        QTRY_VERIFY(e.janela->janelaDeErros()->painelSqlVisivel());
        // The key is sent to the main window again although the error window is open, so it is the
        // main window that has to do both the opening and the closing.
        QTest::keyClick(e.janela.get(), Qt::Key_Escape, Qt::ShiftModifier);
        QTRY_VERIFY(!e.janela->janelaDeErros());
        QTest::keyClick(e.janela.get(), Qt::Key_F12, Qt::ShiftModifier);
        QVERIFY(e.janela->paginaVisivel(QStringLiteral("TabSheet9")));
        QVERIFY(e.janela->paginaVisivel(QStringLiteral("TabSheet7")));
        QTest::keyClick(e.janela.get(), Qt::Key_F12, Qt::ShiftModifier);
        QVERIFY(!e.janela->paginaVisivel(QStringLiteral("TabSheet9")));

        // With dev.dev the window button closes the program.
        QVERIFY(e.janela->close());
    }

    // The counterpart of fecharSoPeloMenu: after a login fechar is false and the window button is
    // refused, and Shift+F1 sets it, so that the same close() goes through without a question.
    void shiftF1PermiteFechar()
    {
        const QString usuario = usuarioUnico(QStringLiteral("f1"));
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"), dadosDoApresentante()));
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        Execucao e(*configuracao_);
        e.abrir();
        QTRY_VERIFY(e.login() && e.login()->isVisible());
        e.digitar(usuario, QStringLiteral("segredo"));
        QTRY_COMPARE(e.fim->count(), 1);
        QVERIFY(!e.janela->sessaoDoApresentante().fechar);
        // Outside developer mode Shift+F12 only shows the hidden pages.
        QTest::keyClick(e.janela.get(), Qt::Key_F12, Qt::ShiftModifier);
        QVERIFY(e.janela->paginaVisivel(QStringLiteral("TabSheet1")));
        QTest::keyClick(e.janela.get(), Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(e.janela->sessaoDoApresentante().fechar);
        QVERIFY(e.janela->close());
    }

    // "Visualizar solicitação" previews the request form; a protest value that
    // differs from the original asks for the interest description when the account wants it.
    void visualizacaoEExplicacaoDeJuros()
    {
        const QString usuario = usuarioUnico(QStringLiteral("previa"));
        QVERIFY(criarConta(usuario, QStringLiteral("segredo"),
                           dadosDoApresentante({{QStringLiteral("Explica"), QStringLiteral("S")}})));
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        Execucao e(*configuracao_);
        e.abrir();
        QTRY_VERIFY(e.login() && e.login()->isVisible());
        e.digitar(usuario, QStringLiteral("segredo"));
        QTRY_COMPARE(e.fim->count(), 1);

        // Starts at -1 so that a preview that never opened can be told from one that opened
        // without pages.
        int paginas = -1;
        // Queued before the click, because the click does not return while the preview is open.
        // The timer fires inside the preview's own event loop, counts the pages once they are
        // there and closes it.
        QTimer::singleShot(0, this, [&] {
            auto *previa = qobject_cast<Relatorio::JanelaDeVisualizacao *>(QApplication::activeModalWidget());
            if (!previa)
                return;
            QTRY_VERIFY(previa->paginas() > 0);
            paginas = previa->paginas();
            previa->accept();
        });
        e.daJanela<QPushButton>("Button1")->click();
        QCOMPARE(paginas, 1);

        // The values are in centavos: an original of 100,00 against a protest value of 150,00, a
        // difference that needs explaining.
        e.janela->formularioDeEntrada().vinculo().definirCentavos(Campo::valororig1, 10000);
        e.janela->formularioDeEntrada().vinculo().definirCentavos(Campo::valor1, 15000);
        QString titulo;
        QTimer::singleShot(0, this, [&] {
            auto *janela = qobject_cast<Tfrmdescri *>(QApplication::activeModalWidget());
            if (!janela)
                return;
            titulo = janela->windowTitle();
            janela->findChild<QPlainTextEdit *>()->setPlainText(QStringLiteral("JUROS DE 1% AO MES"));
            janela->SalvarESair();
        });
        emit e.janela->formularioDeEntrada().explicacaoDeJurosPedida(1);
        QCOMPARE(titulo, QStringLiteral("Descrição de juros e acrescimos - Linha 1"));
        QCOMPARE(e.janela->descricoesDeJuros().texto(1), QStringLiteral("JUROS DE 1% AO MES"));
    }

    // "Concluir o Arquivo" follows the day's list as it changes, with no delay.
    void botoesDosTitulosSeguemATabela()
    {
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        Execucao e(*configuracao_);
        e.abrir();
        // No account is created and nobody logs in: the button has to follow the table even
        // without a session.
        auto *concluir = e.daJanela<QPushButton>("Button10");
        QVERIFY(concluir->isHidden());
        // A blank record is enough, since the button depends on whether the list has rows and not
        // on what they hold.
        Remessa::Registro r(Remessa::LayoutTransacao());
        e.janela->tabelasDoArquivo().titulos.acrescentar({r});
        // Checked with no event loop in between, so the button must change within the call that
        // alters the table.
        QVERIFY(!concluir->isHidden());
        e.janela->tabelasDoArquivo().titulos.remover(0);
        QVERIFY(concluir->isHidden());
    }
};

// Written out instead of using QTEST_MAIN, which would create the application before the settings
// folder could be chosen.
int main(int argc, char **argv)
{
    // Per-user settings of these runs live in a folder of their own.
    QTemporaryDir configuracaoDoUsuario;
    // Has to come before the first QSettings is used, since Qt on Unix looks up this variable to
    // find the per-user settings. The folder is declared first and therefore outlives the
    // application and the tests.
    qputenv("XDG_CONFIG_HOME", configuracaoDoUsuario.path().toUtf8());
    QApplication app(argc, argv);
    TstJanelaPrincipal teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_janela_principal.moc"
