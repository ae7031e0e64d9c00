/*
 * Tests the file and list handling beneath batch signing, with no window involved: naming and
 * making the working copy, tidying the folder path, finding its PDFs, and the table model that
 * keeps each file's outcome. Each test makes the temporary folder or model it needs, so none
 * depends on another having run.
 */
#include "signing/core/copia_de_trabalho.h"
#include "signing/core/lote_de_assinatura.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Assinatura;

class TstLoteDeAssinatura : public QObject {
    Q_OBJECT

    static bool criar(const QString &caminho)
    {
        QFile f(caminho);
        // The header and its line end are nine octets, so a short write counts as failure.
        return f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") == 9;
    }

    static QStringList coluna(const ArquivosDoLote &m, int coluna)
    {
        QStringList textos;
        for (int linha = 0; linha < m.rowCount(); ++linha)
            textos.append(m.index(linha, coluna).data().toString());
        return textos;
    }

private slots:
    void nomeDaCopia_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("copia");
        // The suffix goes in front of the last extension, whose case is kept. Without an extension
        // it ends the name, and a dot in the folder's name must not be taken for one.
        QTest::newRow("extensão maiúscula") << "/docs/carta.PDF" << "/docs/cartaassinar.PDF";
        QTest::newRow("só a última extensão") << "/docs/carta.v2.pdf" << "/docs/carta.v2assinar.pdf";
        QTest::newRow("sem extensão") << "/docs/carta" << "/docs/cartaassinar";
        QTest::newRow("pasta com ponto") << "/meus.docs/nota.pdf" << "/meus.docs/notaassinar.pdf";
    }
    void nomeDaCopia()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, copia);
        QCOMPARE(NomeDaCopiaDeTrabalho(arquivo), copia);
    }

    // The copy replaces an earlier one and leaves the original as it was.
    void copiaDeTrabalho()
    {
        QTemporaryDir pasta;
        const QString carta = pasta.filePath(QStringLiteral("carta.pdf"));
        const QString copia = NomeDaCopiaDeTrabalho(carta);
        QVERIFY(criar(carta));
        QFile antiga(copia);
        QVERIFY(antiga.open(QIODevice::WriteOnly));
        // The old copy is longer than the new content on purpose: overwriting without truncating
        // would leave its tail, and the nine-octet comparison below would fail.
        antiga.write("uma cópia antiga e mais longa que o documento");
        antiga.close();

        CriarCopiaDeTrabalho(carta, copia);
        QFile lida(copia);
        QVERIFY(lida.open(QIODevice::ReadOnly));
        QCOMPARE(lida.readAll(), QByteArray("%PDF-1.4\n"));
        QVERIFY(QFile::exists(carta));
        // A missing source must be reported by an exception, so that a caller can't go on with a
        // copy that was never made.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 CriarCopiaDeTrabalho(pasta.filePath(QStringLiteral("sumiu.pdf")), copia));
    }

    void pastaDoLote_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("esperada");
        // The result ends in exactly one separator, so a file name can be appended directly.
        // Blanks go first, otherwise the separator would land after them.
        QTest::newRow("sem separador") << "/docs/lote" << "/docs/lote/";
        QTest::newRow("com separador") << "/docs/lote/" << "/docs/lote/";
        QTest::newRow("brancos") << "  /docs/lote \t" << "/docs/lote/";
    }
    void pastaDoLote()
    {
        QFETCH(QString, pasta);
        QFETCH(QString, esperada);
        QCOMPARE(PastaDoLote(pasta), esperada);
    }

    // Every case of ".pdf", each file once; folders and other files are left out.
    void pdfsDaPasta()
    {
        QTemporaryDir pasta;
        // "pdf" has no dot and "d.pdf.bak" has another last extension, so both must be left out.
        for (const char *nome : {"a.pdf", "B.PDF", "c.Pdf", "notas.txt", "pdf", "d.pdf.bak"})
            QVERIFY(criar(pasta.filePath(QString::fromLatin1(nome))));
        // A folder whose name matches the pattern shows that the listing looks at the kind of
        // entry and not just at its name.
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("pasta.pdf")));
        QCOMPARE(PdfsDaPasta(pasta.path() + u'/'),
                 (QStringList{QStringLiteral("a.pdf"), QStringLiteral("B.PDF"), QStringLiteral("c.Pdf")}));
    }

    void modelo()
    {
        ArquivosDoLote m;
        // The tester follows the model's signals and turns inconsistent row notifications into
        // test failures.
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Arquivo"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Assinado"));

        // The name of 300 characters is there to be cut to 255.
        m.listar({QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf"), QString(300, u'x')});
        QCOMPARE(m.rowCount(), 4);
        QCOMPARE(coluna(m, 1), QStringList(4, QStringLiteral("NÃO")));
        QCOMPARE(m.arquivo(3).size(), 255);

        m.registrarSucesso(0, SucessoDoArquivo);
        m.registrarSucesso(1, FalhaDoArquivo);
        // An empty outcome reads the same as none recorded: rows 2 and 3 both show NÃO.
        m.registrarSucesso(2, QString());
        QCOMPARE(coluna(m, 1), (QStringList{QStringLiteral("SIM"), QStringLiteral("ERRO"), QStringLiteral("NÃO"),
                                            QStringLiteral("NÃO")}));

        // The outcome must move with its file: c.pdf goes from row 2 to row 1 and keeps NÃO
        // instead of taking over the ERRO of the removed row.
        m.remover(1);
        QCOMPARE(coluna(m, 0).mid(0, 2), (QStringList{QStringLiteral("a.pdf"), QStringLiteral("c.pdf")}));
        QCOMPARE(coluna(m, 1).mid(0, 2), (QStringList{QStringLiteral("SIM"), QStringLiteral("NÃO")}));
    }

    void removerAusentes()
    {
        QTemporaryDir pasta;
        QVERIFY(criar(pasta.filePath(QStringLiteral("b.pdf"))));
        ArquivosDoLote m;
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m.listar({QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf")});
        // The missing files lie on both sides of the one that exists, so removing the first shifts
        // the rows still to be checked. The result is the number removed, and a second pass finds
        // nothing to do.
        QCOMPARE(m.removerAusentes(pasta.path() + u'/'), 2);
        QCOMPARE(coluna(m, 0), QStringList{QStringLiteral("b.pdf")});
        QCOMPARE(m.removerAusentes(pasta.path() + u'/'), 0);
    }
};

QTEST_GUILESS_MAIN(TstLoteDeAssinatura)
#include "tst_lote_de_assinatura.moc"
