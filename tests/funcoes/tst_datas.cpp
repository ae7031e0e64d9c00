/*
 * Checks the conversions between dates and their written forms: typed text to QDate, month name,
 * date in words, and the number whose digits are day, month and year. Every test takes its cases
 * from the _data function of the same name. The numeric form is tested in both directions from the
 * same rows, and a last test lists numbers that cannot be such a date. The functions work on their
 * argument alone, so the order of the tests does not matter.
 */
#include "funcoes/datas.h"

#include <QTest>

using namespace Funcoes;

class TstDatas : public QObject
{
    Q_OBJECT

private slots:
    void dataDeTexto_data();
    void dataDeTexto();
    void nomeDoMes_data();
    void nomeDoMes();
    void dataPorExtenso_data();
    void dataPorExtenso();
    void dataNumerica_data();
    void dataNumerica();
    void textoDeDataNumericaDeOutrosTamanhos_data();
    void textoDeDataNumericaDeOutrosTamanhos();
};

void TstDatas::dataDeTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("data");

    // A default QDate is invalid and stands here for refused text.
    const QDate nenhuma;
    QTest::newRow("completa") << "05/03/2024" << QDate(2024, 3, 5);
    // Day and month may lose their leading zero, but the year needs four digits, and a day of
    // three digits is refused even when its value fits.
    QTest::newRow("dia e mês de um dígito") << "5/3/2024" << QDate(2024, 3, 5);
    QTest::newRow("29 de fevereiro bissexto") << "29/02/2024" << QDate(2024, 2, 29);
    QTest::newRow("fim de ano") << "31/12/2023" << QDate(2023, 12, 31);
    // 2023 is not a leap year, so the shape is right but the day does not exist.
    QTest::newRow("29 de fevereiro comum") << "29/02/2023" << nenhuma;
    QTest::newRow("31 de fevereiro") << "31/02/2024" << nenhuma;
    QTest::newRow("mês 13") << "05/13/2024" << nenhuma;
    QTest::newRow("dia zero") << "00/01/2024" << nenhuma;
    QTest::newRow("máscara vazia") << "  /  /    " << nenhuma;
    QTest::newRow("vazio") << "" << nenhuma;
    QTest::newRow("ano de dois dígitos") << "05/03/24" << nenhuma;
    QTest::newRow("dia de três dígitos") << "005/03/2024" << nenhuma;
    // Blanks are not trimmed at either end; text with one is refused.
    QTest::newRow("branco no dia") << " 5/03/2024" << nenhuma;
    QTest::newRow("branco no fim") << "05/03/2024 " << nenhuma;
    QTest::newRow("hífens") << "05-03-2024" << nenhuma;
    QTest::newRow("parte a mais") << "05/03/2024/1" << nenhuma;
}

void TstDatas::dataDeTexto()
{
    QFETCH(QString, texto);
    QFETCH(QDate, data);

    QCOMPARE(DataDeTexto(texto), data);
}

void TstDatas::nomeDoMes_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("nome");

    const QStringList nomes{"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                            "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int mes = 1; mes <= 12; ++mes) {
        const QString data = QStringLiteral("15/%1/2024").arg(mes, 2, 10, QChar(u'0'));
        // Months count from 1 and the list from 0: "15/03/2024" expects nomes[2], "Março".
        QTest::addRow("%s", qPrintable(data)) << data << nomes[mes - 1];
    }
    QTest::newRow("mês zero") << "15/00/2024" << "";
    QTest::newRow("mês 13") << "15/13/2024" << "";
    QTest::newRow("curta") << "15/" << "";
    QTest::newRow("vazia") << "" << "";
    QTest::newRow("letras") << "ab/cd/efgh" << "";
    // The month is read by its position in the text. After "15/" the next two characters are "3/",
    // which is no month, so no name comes back.
    QTest::newRow("mês de um dígito desloca") << "15/3/2024" << "";
}

void TstDatas::nomeDoMes()
{
    QFETCH(QString, data);
    QFETCH(QString, nome);

    QCOMPARE(NomeDoMes(data), nome);
}

void TstDatas::dataPorExtenso_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("extenso");

    // The day is taken as written, keeping its zero, while the month number is replaced by its
    // name.
    QTest::newRow("zero à esquerda fica") << "05/03/2024" << "05 de Março de 2024";
    QTest::newRow("fim de ano") << "31/12/2023" << "31 de Dezembro de 2023";
}

void TstDatas::dataPorExtenso()
{
    QFETCH(QString, data);
    QFETCH(QString, extenso);

    QCOMPARE(DataPorExtenso(data), extenso);
}

void TstDatas::dataNumerica_data()
{
    QTest::addColumn<QDate>("data");
    // The rows wrap their numbers in qint64 because Qt Test checks each value's type against its
    // column.
    QTest::addColumn<qint64>("numero");
    QTest::addColumn<QString>("texto");

    // A number cannot keep the day's leading zero, so 05/03/2023 becomes the seven digits 5032023.
    // The way back has to restore that zero.
    QTest::newRow("dia de um dígito") << QDate(2023, 3, 5) << qint64(5032023) << "05/03/2023";
    QTest::newRow("dia de dois dígitos") << QDate(2024, 12, 31) << qint64(31122024)
                                         << "31/12/2024";
    // The month's zero is inside the number and stays: 10, 01 and 2024 give 10012024.
    QTest::newRow("mês de um dígito") << QDate(2024, 1, 10) << qint64(10012024) << "10/01/2024";
    QTest::newRow("nula") << QDate() << qint64(0) << "";
}

void TstDatas::dataNumerica()
{
    QFETCH(QDate, data);
    QFETCH(qint64, numero);
    QFETCH(QString, texto);

    QCOMPARE(DataComoNumero(data), numero);
    // Starts from the row's number and not from the result above, so each direction is tested on
    // its own.
    QCOMPARE(TextoDeDataNumerica(numero), texto);
}

void TstDatas::textoDeDataNumericaDeOutrosTamanhos_data()
{
    QTest::addColumn<qint64>("numero");

    QTest::newRow("seis dígitos") << qint64(123456);
    QTest::newRow("nove dígitos") << qint64(123456789);
    // Eight characters long only because of the sign; it must not pass for a date of eight digits.
    QTest::newRow("negativo de oito caracteres") << qint64(-1234567);
}

void TstDatas::textoDeDataNumericaDeOutrosTamanhos()
{
    QFETCH(qint64, numero);

    // A number of the wrong length gives an empty text instead of a wrongly split date.
    QCOMPARE(TextoDeDataNumerica(numero), QString());
}

QTEST_APPLESS_MAIN(TstDatas)
#include "tst_datas.moc"
