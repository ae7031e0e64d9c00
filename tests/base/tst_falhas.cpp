/*
 * Checks the wrapper that keeps exceptions from leaving a slot. Each test installs a log and a
 * handler for ending the program, emits a signal whose slots throw, and looks at what was logged
 * and whether the handler ran. That installation is global, so it is undone after each test.
 */
#include "base/banco_de_dados.h"
#include "base/falhas.h"
#include "base/registro_de_logs.h"

#include <QTest>
#include <QTimer>

// A signal with an argument, as the windows' controls have.
class Emissor : public QObject {
    Q_OBJECT
signals:
    void valor(int v);
};

class Receptor : public QObject {
public:
    // Set before the exception is thrown, so a test can tell that the slot ran and got the
    // argument.
    int recebido = 0;
    void receber(int v)
    {
        recebido = v;
        throw Erro(QStringLiteral("Falha no método %1").arg(v));
    }
};

// A guarded slot lets nothing reach the code that emitted the signal: the
// failure is logged, and only a lost connection ends the program.
class TstFalhas : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test, also a failed one. The handler refers to the log and counter of the
    // finished test, so it must not stay installed.
    void cleanup() { DefinirTratamentoDeFalhas(nullptr, {}); }

    void falhasDosSlots_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("encerra");
        QTest::newRow("perda de conexao") << 0 << "Lost connection to MySQL server during query" << true;
        QTest::newRow("conexao recusada") << 1 << "Can't connect to server on '127.0.0.1' (115)" << false;
        QTest::newRow("erro comum") << 2 << "Valor inválido" << false;
        QTest::newRow("excecao da biblioteca") << 3 << "std::out_of_range" << false;
        QTest::newRow("qualquer outra coisa") << 4 << "Erro desconhecido." << false;
    }

    void falhasDosSlots()
    {
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        QFETCH(bool, encerra);
        RegistroDeLogs logs;
        int encerramentos = 0;
        DefinirTratamentoDeFalhas(&logs, [&encerramentos] { ++encerramentos; });
        Emissor emissor;
        int recebido = 0;
        connect(&emissor, &Emissor::valor, &emissor, Protegido([&](int v) {
                    recebido = v;
                    switch (tipo) {
                    // The first two cases throw the same type; the last argument, true for a lost
                    // connection, decides whether the program ends.
                    case 0: throw ErroDeBanco(mensagem, 2013, true);
                    case 1: throw ErroDeBanco(mensagem, 2002, false);
                    case 2: throw Erro(mensagem);
                    case 3: throw std::out_of_range("std::out_of_range");
                    // An int has no message to read, so the log gets a fixed text instead.
                    default: throw 42;
                    }
                }));
        // Sender and receiver live in the same thread, so the slot has finished when emit returns
        // and the results can be checked at once.
        emit emissor.valor(7);
        QCOMPARE(recebido, 7);
        QCOMPARE(logs.erros(), (QStringList{QStringLiteral("Relatorio de erros"), mensagem}));
        QCOMPARE(encerramentos, encerra ? 1 : 0);
    }

    void metodoComoSlot()
    {
        RegistroDeLogs logs;
        DefinirTratamentoDeFalhas(&logs, {});
        Emissor emissor;
        Receptor receptor;
        connect(&emissor, &Emissor::valor, &receptor, Protegido(&receptor, &Receptor::receber));
        // A slot that ignores the signal's argument is guarded the same way.
        int semArgumento = 0;
        connect(&emissor, &Emissor::valor, &receptor, Protegido([&semArgumento] {
                    ++semArgumento;
                    throw Erro(QStringLiteral("Sem argumento"));
                }));
        emit emissor.valor(3);
        QCOMPARE(receptor.recebido, 3);
        QCOMPARE(semArgumento, 1);
        // Skips the log's heading. Slots run in the order they were connected, and the second
        // entry shows that the first slot's failure did not stop the next one.
        QCOMPARE(logs.erros().mid(1), (QStringList{QStringLiteral("Falha no método 3"), QStringLiteral("Sem argumento")}));
    }
};

QTEST_GUILESS_MAIN(TstFalhas)
#include "tst_falhas.moc"
