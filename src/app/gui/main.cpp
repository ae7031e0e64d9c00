#include "base/ambiente.h"
#include "base/erro.h"
#include "base/pasta_do_programa.h"
#include "base/registro_de_logs.h"
#include "app/gui/TfrmRequerimento.h"
#include "app/gui/Tfrmentrsenha.h"
#include "app/gui/aplicacao.h"
#include "app/gui/dialogos_qt.h"

#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    // The video manual's web engine, loaded with its player when a video
    // first plays, starts as root only without its sandbox (users are not
    // root; the tests and the demo machine are). Sharing OpenGL contexts
    // for it would cost every start about 60 ms: it draws without them.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    AplicacaoVortelan app(argc, argv);
    // No display name: the desktop would append it to every window's caption.
    app.setApplicationName(QStringLiteral("Vortelan"));

    QTranslator traducaoDoQt;
    if (traducaoDoQt.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&traducaoDoQt);

    QCommandLineParser linha;
    const QCommandLineOption opcaoPasta(QStringLiteral("pasta"), QStringLiteral("Pasta do programa."),
                                        QStringLiteral("PASTA"));
    const QCommandLineOption opcaoConfig(QStringLiteral("config"), QStringLiteral("Arquivo de configuração."),
                                         QStringLiteral("ARQUIVO"));
    const QCommandLineOption opcaoMedir(QStringLiteral("medir-partida"),
                                        QStringLiteral("Encerra assim que a janela de login aparece."));
    const QCommandLineOption opcaoMedirEntrar(QStringLiteral("medir-entrar"),
                                              QStringLiteral("Encerra assim que o botão Entrar fica disponível."));
    linha.addOptions({opcaoPasta, opcaoConfig, opcaoMedir, opcaoMedirEntrar});
    linha.addHelpOption();
    linha.process(app);

    DialogosQt dialogos;
    RegistroDeLogs logs;
    std::optional<Ambiente> ambiente;
    try {
        const QString pasta = PastaDoPrograma(linha.value(opcaoPasta), QCoreApplication::applicationDirPath());
        ambiente.emplace(Ambiente{Configuracao::Ler(Configuracao::Localizar(linha.value(opcaoConfig), pasta)), pasta,
                                  ModoDesenvolvedor(pasta), &logs, &dialogos, QCoreApplication::applicationFilePath(),
                                  QCoreApplication::arguments().mid(1)});
    } catch (const Erro &e) {
        dialogos.erro(e.mensagem());
        return 1;
    }

    TfrmRequerimento janela(*ambiente);
    dialogos.setJanelaPrincipal(&janela);
    app.definirTratamento(&logs, [&janela] { janela.encerrarPorFalhaDeConexao(); });
    // The program's end: the main window may never have been shown (the
    // login left, no server, the forced update), so closing it is not enough.
    QObject::connect(&janela, &TfrmRequerimento::inicioConcluido, &app, [](bool pronto) {
        if (!pronto)
            QCoreApplication::quit();
    });
    // Start-up timing: one line on the standard output when the moment comes
    // (the caller's clock stops there, not at the process's end), then leave.
    const auto medir = [&app](const char *momento) {
        return [&app, momento] {
            std::printf("%s\n", momento);
            std::fflush(stdout);
            QTimer::singleShot(0, &app, [&app] { app.exit(0); });
        };
    };
    if (linha.isSet(opcaoMedir) || linha.isSet(opcaoMedirEntrar))
        QObject::connect(&janela, &TfrmRequerimento::inicioConcluido, &app, [&app] { app.exit(2); });
    if (linha.isSet(opcaoMedir))
        QObject::connect(&janela, &TfrmRequerimento::loginMostrado, &app, medir("login"));
    if (linha.isSet(opcaoMedirEntrar))
        QObject::connect(&janela, &TfrmRequerimento::loginPronto, &app, medir("entrar"));
    janela.iniciar();
    return app.exec();
}
