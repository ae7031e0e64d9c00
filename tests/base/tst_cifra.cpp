/*
 * Checks the encryption of single fields and the hashing of passwords. Encrypted values must come
 * back unchanged, differ on each run and fail with a readable error when damaged; hashes must
 * accept only the password they were made from.
 */
#include "base/cifra.h"
#include "base/erro.h"

#include <QTest>

class TstCifra : public QObject {
    Q_OBJECT

private slots:
    void idaEVolta()
    {
        const CifraDeCampos cifra(QStringLiteral("senha de teste"));
        // The last text is 45 letters of two UTF-8 bytes each, 90 bytes, which makes it a test of
        // the 512-character limit with text that grows when encoded.
        for (const QString &texto : {QStringLiteral("ESCRITÓRIO MODELO LTDA"), QStringLiteral("12.345.678/0001-90"),
                                     QStringLiteral("ç"), QString(45, u'Ç')}) {
            const QString guardado = cifra.cifrar(texto);
            QVERIFY(guardado.startsWith(QStringLiteral("v1:")));
            QVERIFY(!guardado.contains(texto));
            QVERIFY(guardado.size() <= 512);
            QCOMPARE(cifra.decifrar(guardado), texto);
            QVERIFY(cifra.cifrar(texto) != guardado); // a fresh nonce every time
        }
        // Empty text stays empty in both directions, without prefix or nonce.
        QCOMPARE(cifra.cifrar(QString()), QString());
        QCOMPARE(cifra.decifrar(QString()), QString());
    }

    // Whatever is wrong with a stored value, the answer is an error, never garbage.
    void valorIlegivel_data()
    {
        QTest::addColumn<QString>("guardado");
        const QString bom = CifraDeCampos(QStringLiteral("senha de teste")).cifrar(QStringLiteral("NOME"));
        QString adulterado = bom;
        // Position 10 lies past the three-character prefix. Swapping A and B always changes the
        // value and keeps it valid base64, so the error must come from the integrity check.
        adulterado[10] = adulterado[10] == u'A' ? u'B' : u'A';
        QTest::newRow("outra senha") << CifraDeCampos(QStringLiteral("outra senha")).cifrar(QStringLiteral("NOME"));
        QTest::newRow("adulterado") << adulterado;
        // Four characters are one whole base64 group, so what is left still decodes but is
        // incomplete.
        QTest::newRow("cortado") << bom.left(bom.size() - 4);
        QTest::newRow("texto claro") << QStringLiteral("NOME");
        QTest::newRow("base64 invalido") << QStringLiteral("v1:@@@@");
        QTest::newRow("curto demais") << QStringLiteral("v1:AAAA");
    }

    void valorIlegivel()
    {
        QFETCH(QString, guardado);
        const CifraDeCampos cifra(QStringLiteral("senha de teste"));
        try {
            cifra.decifrar(guardado);
            QFAIL("a damaged value should not decrypt");
        } catch (const Erro &e) {
            QVERIFY(e.mensagem().contains(QStringLiteral("não pôde ser decifrado")));
        }
    }

    void hashDeSenha()
    {
        const QString hash = HashDeSenha(QStringLiteral("demo1234"));
        QVERIFY(!hash.contains(QStringLiteral("demo1234")));
        QVERIFY(hash.size() <= 255);
        QVERIFY(SenhaConfere(QStringLiteral("demo1234"), hash));
        QVERIFY(!SenhaConfere(QStringLiteral("Demo1234"), hash));
        QVERIFY(!SenhaConfere(QString(), hash));
        QVERIFY(HashDeSenha(QStringLiteral("demo1234")) != hash); // salted
        // Unusable stored hashes count as a wrong password and raise no error: empty, plain text,
        // too short in its parts, and cut by two characters.
        for (const QString &ruim : {QString(), QStringLiteral("demo1234"), QStringLiteral("pbkdf2-sha256$1$AA$AA"),
                                    hash.left(hash.size() - 2)})
            QVERIFY(!SenhaConfere(QStringLiteral("demo1234"), ruim));
    }
};

QTEST_GUILESS_MAIN(TstCifra)
#include "tst_cifra.moc"
