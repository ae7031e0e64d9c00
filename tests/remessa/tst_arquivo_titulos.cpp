/*
 * Checks that a table of titles saved to a file loads back exactly, and that a file which cannot
 * be accepted leaves the table as it was. The rows come from the real conversion of a sample
 * request, so they carry the values and texts the program itself would save. Damaged files are
 * made by altering good JSON one detail at a time, and each must be refused with a message that
 * names its trouble. The last test drives the table as a Qt item model.
 */
#include "base/erro.h"
#include "exemplos.h"
#include "remessa/core/arquivo_titulos.h"
#include "remessa/core/conversao.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Remessa;

class TstArquivoTitulos : public QObject {
    Q_OBJECT

    static QList<Registro> titulosDeExemplo()
    {
        Requerimento req = exemploRequerimento();
        exemploLinha(req, 1, QStringLiteral("DMI"), 99999999999999, 7);
        exemploLinha(req, 4, QStringLiteral("CH"), 0, 1);
        req.setTexto(Campo::devedor1, QStringLiteral("  ESPAÇOS NAS PONTAS  "));
        req.setTexto(Campo::Endecred, QStringLiteral("\"ASPAS\" E \\BARRA"));
        QList<Registro> r = ConverterRequerimento(req, true, QStringLiteral("7"));
        r[0].setValor(Transacao::TIPOCO, QVariant()); // a null beside empty texts
        return r;
    }

    static void gravar(const QString &caminho, const QByteArray &conteudo)
    {
        // A failed QVERIFY returns from this helper alone; the calling test goes on, but the
        // failure is recorded.
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

private slots:
    void idaEVoltaExata()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("Titulos05_03_2023_1015.txt"));
        TabelaRegistros origem(LayoutTransacao());
        origem.acrescentar(titulosDeExemplo());
        origem.numerarEmSequencia(Transacao::NRSEQARQ, 2);
        SalvarTitulos(origem, caminho);

        TabelaRegistros destino(LayoutTransacao());
        // The target already holds a row, so a load that appended instead of replacing would show.
        destino.acrescentar(titulosDeExemplo().mid(0, 1));
        CarregarTitulos(caminho, destino);
        QCOMPARE(destino.registros(), origem.registros());
        QVERIFY(destino.registro(0).valor(Transacao::TIPOCO).isNull());
        QCOMPARE(destino.registro(0).numero(Transacao::VLRTIT), 99999999999999);
        // The blanks at the ends survive both conversion and file; Ç had already become C in the
        // conversion.
        QCOMPARE(destino.registro(0).texto(Transacao::NMDEVEDOR), QStringLiteral("  ESPACOS NAS PONTAS  "));
    }

    void tabelaVaziaTambem()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("vazio.txt"));
        TabelaRegistros vazia(LayoutTransacao());
        SalvarTitulos(vazia, caminho);
        TabelaRegistros destino(LayoutTransacao());
        // Four rows to begin with, so that loading an empty list has something to clear.
        destino.acrescentar(titulosDeExemplo());
        CarregarTitulos(caminho, destino);
        QCOMPARE(destino.quantidade(), 0);
    }

    // A damaged or foreign file is refused as a whole and the table keeps its rows.
    void arquivoRecusado_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("trechoDaMensagem");

        TabelaRegistros t(LayoutTransacao());
        t.acrescentar(titulosDeExemplo());
        const QByteArray bom = TitulosEmJson(t);
        // Works on a copy, so each row starts from the good text. Should the searched text no
        // longer occur in the JSON, the copy stays good, loads, and the row fails at QFAIL.
        const auto trocar = [&bom](const char *de, const char *para) {
            QByteArray b = bom;
            return b.replace(de, para);
        };

        QTest::newRow("vazio") << QByteArray() << QStringLiteral("não é um arquivo de títulos");
        QTest::newRow("outro programa") << QByteArray("IDREGI;NROCODPOR\n1;0\n") << QStringLiteral("não é um arquivo de títulos");
        QTest::newRow("outro json") << QByteArray(R"({"formato":"outro","titulos":[]})")
                                    << QStringLiteral("não é um arquivo de títulos");
        // Without its last 40 bytes the JSON is no longer closed, so it cannot be parsed.
        QTest::newRow("cortado") << bom.left(bom.size() - 40) << QStringLiteral("não é um arquivo de títulos");
        QTest::newRow("versao futura") << trocar("\"versao\":1", "\"versao\":2") << QStringLiteral("outra versão");
        QTest::newRow("campo desconhecido") << trocar("\"NMDEVEDOR\"", "\"NOMEDEV\"") << QStringLiteral("NOMEDEV");
        QTest::newRow("numero com fracao") << trocar("99999999999999", "99.5") << QStringLiteral("número inteiro");
        // One more than fourteen nines: fifteen digits for a field that holds fourteen.
        QTest::newRow("numero grande demais") << trocar("99999999999999", "100000000000000")
                                              << QStringLiteral("não cabe no campo VLRTIT");
        QTest::newRow("texto longo demais") << trocar("\"ARQUIVO\"", "\"ARQUIVO ARQUIVO ARQUIVO\"")
                                            << QStringLiteral("AGCODCED");
        QTest::newRow("texto onde vai numero") << trocar("99999999999999", "\"99\"") << QStringLiteral("número inteiro");
        // Drops the first value of a row, which leaves it one value short; the message counts
        // titles from 1.
        QTest::newRow("campo faltando") << trocar("[1,7,", "[7,") << QStringLiteral("título 1");
    }

    void arquivoRecusado()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, trechoDaMensagem);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("titulos.txt"));
        gravar(caminho, conteudo);

        TabelaRegistros t(LayoutTransacao());
        t.acrescentar(titulosDeExemplo());
        const QList<Registro> antes = t.registros();
        // Watches for a reset, because a load that emptied the table and then put the rows back
        // would pass the comparison of rows and still disturb the views.
        QSignalSpy reset(&t, &QAbstractItemModel::modelReset);
        try {
            CarregarTitulos(caminho, t);
            QFAIL("the file should have been refused");
        } catch (const Erro &e) {
            QVERIFY2(e.mensagem().contains(trechoDaMensagem), qPrintable(e.mensagem()));
        }
        QCOMPARE(t.registros(), antes);
        QCOMPARE(reset.count(), 0);
    }

    // Far larger than a file of the most titles: refused before it is read,
    // whatever it holds. The files are sparse, so they cost no disk.
    void arquivoGrandeDemais_data()
    {
        QTest::addColumn<qint64>("tamanho");
        // The limit is 67108864 bytes, so this is the smallest size refused.
        QTest::newRow("um byte além de 64 MB") << qint64(64) * 1024 * 1024 + 1;
        QTest::newRow("4 GB") << qint64(4) * 1024 * 1024 * 1024;
    }

    void arquivoGrandeDemais()
    {
        QFETCH(qint64, tamanho);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("Titulos05_03_2023_1015.txt"));
        TabelaRegistros origem(LayoutTransacao());
        origem.acrescentar(titulosDeExemplo());
        SalvarTitulos(origem, caminho);
        // The file still begins with what SalvarTitulos wrote, so the exact message below shows
        // that the size was the reason for refusing it.
        QVERIFY(QFile::resize(caminho, tamanho));

        TabelaRegistros t(LayoutTransacao());
        t.acrescentar(titulosDeExemplo().mid(0, 1));
        const QList<Registro> antes = t.registros();
        try {
            CarregarTitulos(caminho, t);
            QFAIL("the file should have been refused");
        } catch (const Erro &e) {
            QCOMPARE(e.mensagem(), QStringLiteral("O arquivo \"%1\" não foi carregado: tem mais de 64 MB, mais do "
                                                  "que um arquivo de títulos do Vortelan pode ter.")
                                        .arg(caminho));
        }
        QCOMPARE(t.registros(), antes);
    }

    void arquivoAusenteOuPastaAusente()
    {
        QTemporaryDir pasta;
        TabelaRegistros t(LayoutTransacao());
        QVERIFY_THROWS_EXCEPTION(Erro, CarregarTitulos(pasta.filePath(QStringLiteral("nao-existe.txt")), t));
        // Saving does not create the missing folder; it throws.
        QVERIFY_THROWS_EXCEPTION(Erro, SalvarTitulos(t, pasta.filePath(QStringLiteral("falta/pasta.txt"))));
    }

    void modeloConsistente()
    {
        TabelaRegistros t(LayoutTransacao());
        // Attached before the first change, so that it checks the signals of each insertion,
        // removal and reset that follows.
        QAbstractItemModelTester tester(&t, QAbstractItemModelTester::FailureReportingMode::QtTest);
        t.acrescentar(titulosDeExemplo());
        t.acrescentar(titulosDeExemplo());
        t.numerarEmSequencia(Transacao::NRSEQARQ, 2);
        // Eight rows numbered from 2: row 3 gets 2 + 3 = 5.
        QCOMPARE(t.data(t.index(3, Transacao::NRSEQARQ)).toLongLong(), 5);
        QCOMPARE(t.headerData(Transacao::NMDEVEDOR, Qt::Horizontal).toString(), QStringLiteral("NMDEVEDOR"));
        // Row 1 is the co-debtor of the first title, so it counts as debtor 2.
        QCOMPARE(t.data(t.index(1, Transacao::NRCONTDEV)).toLongLong(), 2);
        // Removes two rows starting at row 1: 8 - 2 = 6.
        t.remover(1, 2);
        QCOMPARE(t.quantidade(), 6);
        t.substituir({});
        QCOMPARE(t.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TstArquivoTitulos)
#include "tst_arquivo_titulos.moc"
