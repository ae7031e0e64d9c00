/*
 * Checks that the program reports the version written on the first line of the version file, whose
 * path the build supplies as a macro.
 */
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

QTEST_APPLESS_MAIN(TstVersao)
#include "tst_versao.moc"
