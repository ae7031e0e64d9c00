#pragma once

#include "app/gui/TfrmRequerimento.h"
#include "app/gui/Tfrmentrsenha.h"
#include "entry/gui/formulario_de_entrada.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Shows the main window and logs in through its real login window, as the
// user would; true once the session is ready.
inline bool EntrarPelaJanela(TfrmRequerimento &janela, const QString &usuario, const QString &senha)
{
    QSignalSpy fim(&janela, &TfrmRequerimento::inicioConcluido);
    janela.show();
    if (!QTest::qWaitFor([&] { return janela.janelaDeLogin() && janela.janelaDeLogin()->isVisible(); }))
        return false;
    Tfrmentrsenha *login = janela.janelaDeLogin();
    // The window is there before the server has answered: "Entrar" waits for it.
    if (!QTest::qWaitFor([&] { return janela.janelaDeLogin() == login && login->pronto(); }, 15000))
        return false;
    login->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(usuario);
    login->findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(senha);
    login->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    return QTest::qWaitFor([&] { return fim.count() == 1; }) && fim.at(0).at(0).toBool();
}

// The main debtor the window tests type: a valid CPF and a full address.
inline void DigitarDevedorJoao(FormularioDeEntrada &formulario)
{
    const auto texto = [&formulario](Campo campo, const QString &valor) {
        formulario.vinculo().definirTexto(campo, valor);
    };
    texto(Campo::cnpjdev1, QStringLiteral("123.456.789-09"));
    texto(Campo::devedor1, QStringLiteral("JOAO DA SILVA"));
    texto(Campo::enddev1, QStringLiteral("RUA DAS FLORES 10"));
    texto(Campo::bairodev1, QStringLiteral("JARDIM AURORA"));
    texto(Campo::cidadedev1, QStringLiteral("JI-PARANA"));
    texto(Campo::ufdev1, QStringLiteral("RO"));
    texto(Campo::cepdev1, QStringLiteral("76901000"));
}
