#pragma once

#include "app/gui/TfrmRequerimento.h"
#include "app/gui/Tfrmentrsenha.h"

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
    login->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(usuario);
    login->findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(senha);
    login->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    return QTest::qWaitFor([&] { return fim.count() == 1; }) && fim.at(0).at(0).toBool();
}
