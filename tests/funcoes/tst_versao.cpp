#include "funcoes/versao.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Funcoes;

class TstVersao : public QObject
{
    Q_OBJECT

private slots:
    void versaoDoArquivoVersion();
    void versaoNoExecutavel();
};

void TstVersao::versaoDoArquivoVersion()
{
    QFile arquivo(QStringLiteral(VORTELAN_ARQUIVO_VERSAO));
    QVERIFY(arquivo.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString esperada = QString::fromUtf8(arquivo.readLine()).trimmed();

    QCOMPARE(VersaoDoPrograma(), esperada);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                .match(VersaoDoPrograma())
                .hasMatch());
}

// The publisher reads the version from the executable's bytes: the real
// program carries its own; bytes without the mark, or with the searched text
// alone, carry none.
void TstVersao::versaoNoExecutavel()
{
    QFile programa(QStringLiteral(VORTELAN_PROGRAMA));
    QVERIFY(programa.open(QIODevice::ReadOnly));
    QCOMPARE(VersaoNoExecutavel(programa.readAll()), VersaoDoPrograma());
    QCOMPARE(VersaoNoExecutavel("#!/bin/sh\necho oi\n"), QString());
    QCOMPARE(VersaoNoExecutavel(QByteArray("x\nvortelan-versao=\0\0\nvortelan-versao=1.2.3.4\n", 45)),
             QStringLiteral("1.2.3.4"));
    QCOMPARE(VersaoNoExecutavel("\nvortelan-versao=1.2.3\n"), QString());
    QCOMPARE(VersaoNoExecutavel("\nvortelan-versao=1.2.3.4"), QString());
}

QTEST_APPLESS_MAIN(TstVersao)
#include "tst_versao.moc"
