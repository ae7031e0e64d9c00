/*
 * Checks the names and folders built for remittance files. The tests hand codes, dates and numbers
 * to the path functions and compare the resulting text, or expect an Erro where a value does not
 * fit. The tests share no state and may run in any order.
 */
#include "base/erro.h"
#include "remessa/core/pastas.h"

#include <QTest>

using namespace Remessa;

class TstPastas : public QObject {
    Q_OBJECT

private slots:
    void nomeDoArquivo_data()
    {
        QTest::addColumn<QString>("codigoprinc");
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<int>("seqarq");
        QTest::addColumn<QString>("nome");
        // B0000503.231 is B, 000 for the empty code, 0503 for day and month, then 23 for the year
        // and 1 for the sequence.
        QTest::newRow("sem codigo principal") << QString() << QDate(2023, 3, 5) << 1 << "B0000503.231";
        QTest::newRow("com codigo principal") << "123" << QDate(2023, 3, 5) << 1 << "B1230503.231";
        // 9 is the highest sequence that the single last digit can hold.
        QTest::newRow("nono arquivo") << QString() << QDate(2024, 12, 31) << 9 << "B0003112.249";
    }

    void nomeDoArquivo()
    {
        QFETCH(QString, codigoprinc);
        QFETCH(QDate, dia);
        QFETCH(int, seqarq);
        QFETCH(QString, nome);
        QCOMPARE(NomeArquivoRemessa(codigoprinc, dia, seqarq), nome);
    }

    void nomeRecusado_data()
    {
        QTest::addColumn<QString>("codigoprinc");
        QTest::addColumn<int>("seqarq");
        QTest::newRow("codigo com barra") << "1/2" << 1;
        // The sequence must be one digit from 1 to 9, so 0, 10 and -1 are refused.
        QTest::newRow("sem digito") << QString() << 0;
        QTest::newRow("dois digitos") << QString() << 10;
        QTest::newRow("negativo") << QString() << -1;
    }

    void nomeRecusado()
    {
        QFETCH(QString, codigoprinc);
        QFETCH(int, seqarq);
        QVERIFY_THROWS_EXCEPTION(Erro, NomeArquivoRemessa(codigoprinc, QDate(2023, 3, 5), seqarq));
    }

    void pastas()
    {
        // The presenter code is handled as text, so 0308 keeps its leading zero.
        const QString dia = PastaDoDia(QStringLiteral("/opt/vortelan"), QStringLiteral("0308"), QDate(2023, 3, 5));
        QCOMPARE(dia, QStringLiteral("/opt/vortelan/Arquivos/0308/05032023/"));
        QCOMPARE(PastaArqint(dia), QStringLiteral("/opt/vortelan/Arquivos/0308/05032023/Arqint/"));
        QCOMPARE(PastaSolicitacoes(dia), QStringLiteral("/opt/vortelan/Arquivos/0308/05032023/Solicitacoes/"));
        // The root may end in a slash or not; the result has a single one there in either case.
        QCOMPARE(PastaDoApresentante(QStringLiteral("/opt/vortelan/"), QStringLiteral("123")),
                 QStringLiteral("/opt/vortelan/Arquivos/123/"));
        QCOMPARE(NomeArquivoTitulos(QDateTime(QDate(2023, 3, 5), QTime(9, 7, 59))),
                 QStringLiteral("Titulos05_03_2023_090759.txt"));
        // The second argument adds a counter after the time, which tells apart names made within
        // the same second.
        QCOMPARE(NomeArquivoTitulos(QDateTime(QDate(2023, 3, 5), QTime(9, 7, 59)), 2),
                 QStringLiteral("Titulos05_03_2023_090759_2.txt"));
    }

    // The presenter code comes from the server and must stay one folder name.
    void codigoQueSairiaDaPasta_data()
    {
        QTest::addColumn<QString>("aprescod");
        // An empty code would drop the presenter's level from the path.
        QTest::newRow("vazio") << QString();
        QTest::newRow("ponto ponto") << "..";
        QTest::newRow("barra") << "../../etc";
        // The backslash separates folders on Windows, so it is refused like the slash.
        QTest::newRow("barra invertida") << "..\\x";
    }

    void codigoQueSairiaDaPasta()
    {
        QFETCH(QString, aprescod);
        QVERIFY_THROWS_EXCEPTION(Erro, PastaDoDia(QStringLiteral("/opt/vortelan"), aprescod, QDate(2023, 3, 5)));
    }
};

// No widgets are involved, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TstPastas)
#include "tst_pastas.moc"
