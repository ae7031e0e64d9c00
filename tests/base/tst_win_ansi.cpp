#include "base/win_ansi.h"

#include <QTest>

class TstWinAnsi : public QObject {
    Q_OBJECT

private slots:
    // The PDF standard fonts' encoding: Latin-1 as is, the Windows-1252
    // letters and signs of 0x80-0x9F by their codes, anything else "?".
    void emWinAnsi_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("esperado");
        QTest::newRow("latin-1") << QStringLiteral("JOÃO ÇÉ ç º") << QByteArray("JO\xC3O \xC7\xC9 \xE7 \xBA");
        QTest::newRow("windows-1252") << QStringLiteral("€ “x” – Œ š Ÿ")
                                      << QByteArray("\x80 \x93x\x94 \x96 \x8C \x9A \x9F");
        QTest::newRow("fora da tabela") << QStringLiteral("Ł中\t") << QByteArray("???");
    }

    void emWinAnsi()
    {
        QFETCH(QString, texto);
        QFETCH(QByteArray, esperado);
        QCOMPARE(Pdf::EmWinAnsi(texto), esperado);
    }
};

QTEST_APPLESS_MAIN(TstWinAnsi)
#include "tst_win_ansi.moc"
