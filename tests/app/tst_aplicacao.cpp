#include "base/banco_de_dados.h"
#include "base/registro_de_logs.h"
#include "app/gui/aplicacao.h"

#include <QCoreApplication>
#include <QTest>

// Failures that escape a handler reach the application: logged without a
// dialog, and only a lost connection ends the program.
class TstAplicacao : public QObject {
    Q_OBJECT

private slots:
    void falhasDosManipuladores_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("encerra");
        QTest::newRow("perda de conexao") << 0 << "Lost connection to MySQL server during query" << true;
        QTest::newRow("conexao recusada") << 1 << "Can't connect to server on '127.0.0.1' (115)" << false;
        QTest::newRow("erro comum") << 2 << "Valor inválido" << false;
        QTest::newRow("excecao da biblioteca") << 3 << "std::out_of_range" << false;
    }

    void falhasDosManipuladores()
    {
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        QFETCH(bool, encerra);
        auto *app = static_cast<AplicacaoVortelan *>(qApp);
        RegistroDeLogs logs;
        int encerramentos = 0;
        app->definirTratamento(&logs, [&encerramentos] { ++encerramentos; });

        // A handler run by the event loop without a guard of its own: the
        // exception reaches the application's last net. (Through a mouse click
        // it would also unwind Qt's own event code, which leaks its copies.)
        QObject alvo;
        QMetaObject::invokeMethod(
            &alvo,
            [&] {
                switch (tipo) {
                case 0: throw ErroDeBanco(mensagem, 2013, true);
                case 1: throw ErroDeBanco(mensagem, 2002, false);
                case 2: throw Erro(mensagem);
                default: throw std::out_of_range("std::out_of_range");
                }
            },
            Qt::QueuedConnection);
        QCoreApplication::sendPostedEvents(&alvo);
        QCOMPARE(logs.erros().size(), 2);
        QCOMPARE(logs.erros().at(0), QStringLiteral("Relatorio de erros"));
        QCOMPARE(logs.erros().at(1), mensagem);
        QCOMPARE(encerramentos, encerra ? 1 : 0);
        app->definirTratamento(nullptr, {});
    }
};

int main(int argc, char **argv)
{
    AplicacaoVortelan app(argc, argv);
    TstAplicacao teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_aplicacao.moc"
