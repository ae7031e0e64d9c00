/*
 * Checks the message boxes, Qt's own Portuguese texts and the error window, with no server
 * involved. A message box holds up its caller, so a zero timer is set before the call; it fires
 * inside the box, reads its captions and clicks a button. The error window works on a log and a
 * developer mode object that belong to the test, and has to follow both while it is open.
 */
#include "base/modo_desenvolvedor.h"
#include "base/registro_de_logs.h"
#include "app/gui/Tfrmerros.h"
#include "app/gui/dialogos_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

class TstJanelasAuxiliares : public QObject {
    Q_OBJECT

private slots:
    // A question shows the Portuguese caption and buttons; "&Não" answers no.
    void dialogosEmPortugues()
    {
        DialogosQt dialogos;
        QStringList botoes;
        QString titulo;
        QTimer::singleShot(0, this, [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caixa)
                return;
            titulo = caixa->windowTitle();
            for (QAbstractButton *b : caixa->buttons())
                botoes.append(b->text());
            // The button is found by its standard role, whatever its caption, and the click lets
            // confirmar() return.
            caixa->button(QMessageBox::No)->click();
        });
        QVERIFY(!dialogos.confirmar(QStringLiteral("Deseja encerrar o programa?")));
        QCOMPARE(titulo, QStringLiteral("Confirme"));
        // The order of the buttons depends on the platform's style, so the captions are sorted
        // before they are compared.
        botoes.sort();
        QCOMPARE(botoes, (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim")}));

        QTimer::singleShot(0, this, [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caixa)
                return;
            titulo = caixa->windowTitle();
            botoes = {caixa->buttons().value(0)->text()};
            caixa->buttons().value(0)->click();
        });
        dialogos.aviso(QStringLiteral("Data Inválida !"));
        QCOMPARE(titulo, QStringLiteral("Aviso"));
        QCOMPARE(botoes, QStringList{QStringLiteral("Ok")});
    }

    void traducaoDosDialogosDoQt()
    {
        // The translator is asked directly and not installed, so this proves that the catalogue is
        // there and holds the text.
        QTranslator t;
        QVERIFY(t.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCOMPARE(t.translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    }

    void janelaDeErrosAcompanhaOsRegistros()
    {
        QTemporaryDir pasta;
        RegistroDeLogs logs;
        ModoDesenvolvedor modo(pasta.path());
        // Logged before the window exists, so the window has to show earlier entries too.
        logs.registrarErro(QStringLiteral("primeira falha"));
        logs.registrarSql(QStringLiteral("SELECT 1"));
        // Created with new because the window deletes itself when it closes. On the stack it would
        // be destroyed twice.
        auto *janela = new Tfrmerros(logs, modo);
        janela->show();
        auto *erros = janela->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        QVERIFY(erros->toPlainText().endsWith(QStringLiteral("primeira falha")));
        QVERIFY(!janela->painelSqlVisivel());

        // Shown as it is logged, not at the next look.
        logs.registrarErro(QStringLiteral("segunda falha"));
        QVERIFY(erros->toPlainText().endsWith(QStringLiteral("segunda falha")));

        QTest::keyClick(janela, Qt::Key_F12, Qt::ShiftModifier);
        QVERIFY(janela->painelSqlVisivel());
        QVERIFY(janela->findChild<QPlainTextEdit *>(QStringLiteral("Memo2"))->toPlainText().endsWith(
            QStringLiteral("SELECT 1")));
        // Outside developer mode, a plain key hides the SQL pane that Shift+F12 opened.
        QTest::keyClick(janela, Qt::Key_A);
        QVERIFY(!janela->painelSqlVisivel());

        // In developer mode the SQL pane comes back by itself.
        QFile marcador(pasta.filePath(QStringLiteral("dev.dev")));
        QVERIFY(marcador.open(QIODevice::WriteOnly));
        marcador.close();
        // The new file is noticed after a while, so this waits. The same A key then no longer
        // hides the pane.
        QTRY_VERIFY(janela->painelSqlVisivel());
        QTest::keyClick(janela, Qt::Key_A);
        QVERIFY(janela->painelSqlVisivel());

        // A QPointer turns null when its object is deleted, which makes the deletion visible to
        // the test.
        QPointer<Tfrmerros> vigia(janela);
        janela->findChild<QAbstractButton *>(QStringLiteral("Button1"))->click();
        QTRY_VERIFY(!vigia); // freed on close
    }
};

QTEST_MAIN(TstJanelasAuxiliares)
#include "tst_janelas_auxiliares.moc"
