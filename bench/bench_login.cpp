// Login to main window: from "Entrar" until the main window is ready for
// requests, against a real server, as a user would log in. The start until
// the login window is measured by partida.sh on a fresh process.
//
//   bench_login ARQUIVO.ini USUARIO SENHA [RODADAS]
#include "app/gui/TfrmRequerimento.h"
#include "app/gui/dialogos_qt.h"
#include "app/core/preferencias.h"
#include "base/ambiente.h"
#include "base/registro_de_logs.h"
#include "mediana.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// Runs the event loop until `pronto` holds or 30 s pass.
bool esperar(const std::function<bool()> &pronto)
{
    QElapsedTimer limite;
    limite.start();
    while (!pronto()) {
        if (limite.elapsed() > 30000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "uso: bench_login ARQUIVO.ini USUARIO SENHA [RODADAS]\n");
        return 2;
    }
    const int rodadas = args.size() > 4 ? args[4].toInt() : 15;
    PreferenciasDoUsuario().marcarAvisoDoFirewall();
    DialogosQt dialogos;
    RegistroDeLogs logs;
    QList<double> tempos;
    for (int i = 0; i < rodadas; ++i) {
        QTemporaryDir pasta;
        Ambiente ambiente{Configuracao::Ler(args[1]), pasta.path(), ModoDesenvolvedor(pasta.path()), &logs,
                          &dialogos};
        TfrmRequerimento janela(ambiente);
        bool pronto = false, aceito = false;
        QObject::connect(&janela, &TfrmRequerimento::inicioConcluido, [&](bool ok) {
            pronto = true;
            aceito = ok;
        });
        janela.show();
        // "Entrar" takes the login once the start-up checks are done.
        if (!esperar([&janela] { return janela.janelaDeLogin() && janela.janelaDeLogin()->pronto(); })) {
            std::fprintf(stderr, "bench_login: a janela de login não apareceu\n");
            return 1;
        }
        Tfrmentrsenha *login = janela.janelaDeLogin();
        login->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(args[2]);
        login->findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(args[3]);
        QElapsedTimer relogio;
        relogio.start();
        login->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        if (!esperar([&pronto] { return pronto; }) || !aceito) {
            std::fprintf(stderr, "bench_login: o login não chegou à janela principal\n");
            return 1;
        }
        tempos.append(relogio.nsecsElapsed() / 1e6);
    }
    std::printf("login_ate_janela_principal: %.1f ms (mediana de %d)\n", mediana(tempos), rodadas);
    return 0;
}
