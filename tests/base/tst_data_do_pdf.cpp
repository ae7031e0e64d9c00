/*
 * Checks the text form of dates in PDF files, above all the offset from UTC, where negative and
 * fractional hours are easy to get wrong.
 */
#include "base/pdf.h"

#include <QTest>

class TstDataDoPdf : public QObject {
    Q_OBJECT

private slots:
    // The time as its zone reads it, then the zone's offset with its sign.
    void dataDoPdf_data()
    {
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QByteArray>("esperado");
        const QDate dia(2026, 12, 14);
        const QTime hora(20, 34, 33);
        const auto noFuso = [&](int segundos) { return QDateTime(dia, hora, Qt::OffsetFromUTC, segundos); };
        QTest::newRow("Brasil, a oeste") << noFuso(-3 * 3600) << QByteArray("D:20261214203433-03'00'");
        QTest::newRow("a leste") << noFuso(2 * 3600) << QByteArray("D:20261214203433+02'00'");
        QTest::newRow("UTC") << QDateTime(dia, hora, Qt::UTC) << QByteArray("D:20261214203433+00'00'");
        // The offset is -12600 seconds. Hours and minutes must come from its absolute value:
        // rounding down would give -4 hours instead of 3 hours and 30 minutes with a minus sign.
        QTest::newRow("meia hora a oeste") << noFuso(-(3 * 3600 + 30 * 60)) << QByteArray("D:20261214203433-03'30'");
        // The hour part is zero and carries no sign, so the minus must come from the whole offset.
        QTest::newRow("menos de uma hora a oeste") << noFuso(-30 * 60) << QByteArray("D:20261214203433-00'30'");
        QTest::newRow("quarenta e cinco minutos a leste") << noFuso(5 * 3600 + 45 * 60)
                                                          << QByteArray("D:20261214203433+05'45'");
        // Three hours back from 01:02:03 on 1 January crosses into the previous day, month and
        // year.
        QTest::newRow("de UTC para o Brasil") << QDateTime(QDate(2027, 1, 1), QTime(1, 2, 3), Qt::UTC).toOffsetFromUtc(-3 * 3600)
                                              << QByteArray("D:20261231220203-03'00'");
    }

    void dataDoPdf()
    {
        QFETCH(QDateTime, momento);
        QFETCH(QByteArray, esperado);
        QCOMPARE(Pdf::Data(momento), esperado);
    }
};

QTEST_APPLESS_MAIN(TstDataDoPdf)
#include "tst_data_do_pdf.moc"
