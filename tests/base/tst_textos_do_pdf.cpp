#include "base/pdf.h"

#include <QTest>
#include <qpdf/QPDFObjectHandle.hh>

class TstTextosDoPdf : public QObject {
    Q_OBJECT

private slots:
    // A text string reads back as the text it was made from, in the short
    // form when PDFDocEncoding holds it: controls and the Latin-1 codes that
    // PDFDocEncoding gives to other characters (no-break space is its euro
    // sign) or leaves undefined (soft hyphen) go as UTF-16.
    void textoLidoDeVolta_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("forma");
        QTest::newRow("ascii") << QStringLiteral("Quirelmo") << QByteArray("(Quirelmo)");
        QTest::newRow("acentos") << QStringLiteral("Relatório JOSÉ") << QByteArray("(Relat\xF3rio JOS\xC9)");
        QTest::newRow("parênteses e barra") << QStringLiteral("A (B) \\ C") << QByteArray("(A \\(B\\) \\\\ C)");
        QTest::newRow("controle") << QStringLiteral("a\rb") << QByteArray("<FEFF0061000D0062>");
        QTest::newRow("vazio") << QString() << QByteArray("()");
        QTest::newRow("euro") << QStringLiteral("€ 1") << QByteArray("<FEFF20AC00200031>");
        QTest::newRow("espaço sem quebra") << QStringLiteral("a\u00A0b") << QByteArray("<FEFF006100A00062>");
        QTest::newRow("hífen suave") << QStringLiteral("a\u00ADb") << QByteArray("<FEFF006100AD0062>");
        QTest::newRow("aspas e travessão")
            << QStringLiteral("“x” – y") << QByteArray("<FEFF201C0078201D0020201300200079>");
    }

    void textoLidoDeVolta()
    {
        QFETCH(QString, texto);
        QFETCH(QByteArray, forma);
        const QByteArray escrito = Pdf::Texto(texto);
        QCOMPARE(escrito, forma);
        QPDFObjectHandle lido = QPDFObjectHandle::parse(escrito.toStdString());
        QVERIFY(lido.isString());
        QCOMPARE(QString::fromStdString(lido.getUTF8Value()), texto);
    }
};

QTEST_APPLESS_MAIN(TstTextosDoPdf)
#include "tst_textos_do_pdf.moc"
