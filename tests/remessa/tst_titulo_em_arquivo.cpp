/*
 * Checks how a title record of the remittance file is turned into the texts shown to the user.
 * Three table-driven tests feed single numbers or strings to the formatting functions for the
 * debtor document, the due date and the drawer document. Two further tests read whole records
 * through LerTituloEmArquivo: one made by the real conversion from the example request, the other
 * left blank. The reference day for the due date is always passed in, so no result depends on the
 * clock.
 */
#include "exemplos.h"
#include "remessa/core/conversao.h"
#include "remessa/core/titulo_em_arquivo.h"

#include <QTest>

using namespace Remessa;
using namespace Remessa::Transacao;

class TstTituloEmArquivo : public QObject {
    Q_OBJECT

private slots:
    void documentoDoDevedor_data()
    {
        QTest::addColumn<qint64>("tipo");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");

        // The message texts are compared character by character, so a change of wording in the
        // core has to be repeated here.
        const QString semDocumento = QStringLiteral("Devedor sem CPF/CNPJ no arquivo. Por favor Verifique.");
        // Type 0 means the number is ignored: a complete CPF goes in, and the text still comes out
        // as an all-zero CNPJ mask.
        QTest::newRow("sem documento") << qint64(0) << qint64(12345678909) << QStringLiteral("00.000.000/0000-00")
                                       << semDocumento;
        QTest::newRow("cnpj zero") << qint64(1) << qint64(0) << QStringLiteral("00.000.000/0000-00")
                                   << QStringLiteral("Devedor com CNPJ apenas zeros no arquivo. Por favor Verifique.");
        // 99 and 100 stand on either side of a limit. The last two digits are the check digits, so
        // 99 fills only those and gets the warning, while 100 puts a 1 in front of them (0001-00)
        // and gets none. The text is formatted in both cases.
        QTest::newRow("cnpj 99") << qint64(1) << qint64(99) << QStringLiteral("00.000.000/0000-99")
                                 << QStringLiteral("Devedor com CNPJ apenas com digitos verificadores no arquivo. "
                                                   "Por favor Verifique.");
        QTest::newRow("cnpj 100") << qint64(1) << qint64(100) << QStringLiteral("00.000.000/0001-00") << QString();
        QTest::newRow("cnpj inteiro") << qint64(1) << qint64(11444777000161) << QStringLiteral("11.444.777/0001-61")
                                      << QString();
        QTest::newRow("cpf zero")
            << qint64(2) << qint64(0) << QStringLiteral("000.000.000-00")
            << QStringLiteral("Devedor com CPF com apenas zeros no arquivo. Por favor Verifique.");
        QTest::newRow("cpf 5") << qint64(2) << qint64(5) << QStringLiteral("000.000.000-05")
                               << QStringLiteral("Devedor com CPF com apenas digitos verificadores no arquivo. Por "
                                                 "favor Verifique.");
        // Padding to eleven digits turns 191 into 00000000191, shown as 000.000.001-91. One digit
        // before the check digits is enough to suppress the warning.
        QTest::newRow("cpf 191") << qint64(2) << qint64(191) << QStringLiteral("000.000.001-91") << QString();
        QTest::newRow("cpf inteiro") << qint64(2) << qint64(12345678909) << QStringLiteral("123.456.789-09")
                                     << QString();
        // Twelve digits do not fit the eleven of a CPF. Such a number gives neither text nor
        // message, the same result as the unknown type 3 below.
        QTest::newRow("cpf longo demais") << qint64(2) << qint64(123456789012) << QString() << QString();
        QTest::newRow("outro tipo") << qint64(3) << qint64(12345678909) << QString() << QString();
    }

    void documentoDoDevedor()
    {
        QFETCH(qint64, tipo);
        QFETCH(qint64, numero);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        const DocumentoDoDevedor d = DocumentoDoDevedorNoArquivo(tipo, numero);
        QCOMPARE(d.texto, texto);
        QCOMPARE(d.mensagem, mensagem);
    }

    // Anything that is no calendar date falls back to today plus three days.
    void vencimento_data()
    {
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("oito digitos") << qint64(31122023) << QStringLiteral("31/12/2023");
        // The date is stored as a number, so a day below 10 loses its leading zero: 1022024 stands
        // for 01022024, the first of February.
        QTest::newRow("sete digitos") << qint64(1022024) << QStringLiteral("01/02/2024");
        // The fallback counts from the 30/12/2024 passed by the test; three days later is
        // 02/01/2025, which also crosses the month and the year.
        QTest::newRow("zero") << qint64(0) << QStringLiteral("02/01/2025");
        // Eight digits alone are not enough: 31/02/2024 has the right length but is no day of the
        // calendar, so it takes the fallback too.
        QTest::newRow("31 de fevereiro") << qint64(31022024) << QStringLiteral("02/01/2025");
        QTest::newRow("curto") << qint64(123456) << QStringLiteral("02/01/2025");
        QTest::newRow("longo") << qint64(123456789) << QStringLiteral("02/01/2025");
    }

    void vencimento()
    {
        QFETCH(qint64, numero);
        QFETCH(QString, esperado);
        QCOMPARE(VencimentoNoArquivo(numero, QDate(2024, 12, 30)), esperado);
    }

    void documentoDoSacador_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("cpf") << QStringLiteral("12345678909") << QStringLiteral("123.456.789-09");
        QTest::newRow("cnpj") << QStringLiteral("11222333000181") << QStringLiteral("11.222.333/0001-81");
        // Only lengths 11 and 14 get a mask; ten digits come back as stored.
        QTest::newRow("outro tamanho") << QStringLiteral("1234567890") << QStringLiteral("1234567890");
        QTest::newRow("vazio") << QString() << QString();
    }

    void documentoDoSacador()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, mostrado);
        QCOMPARE(DocumentoDoSacador(guardado), mostrado);
    }

    // A record as the conversion makes it, read back field by field.
    void registroConvertido()
    {
        Requerimento req = exemploRequerimento();
        // The two amounts differ on purpose. The value read back below is R$ 1.234,56, so it comes
        // from 123456 and not from 150000.
        exemploLinha(req, 1, QStringLiteral("DMI"), 150000, 123456, QDate(2024, 3, 5), QDate(2024, 4, 10));
        const QList<Remessa::Registro> linhas = Remessa::ConverterRequerimento(req, true, QString());
        // One title line gives two records, because the example request has a second debtor. The
        // first record carries the main debtor, the second the joint one.
        QCOMPARE(linhas.size(), 2);

        const TituloEmArquivo t = LerTituloEmArquivo(linhas[0], QDate(2024, 12, 30));
        QCOMPARE(t.devedor, QStringLiteral("JOAO DA SILVA"));
        QCOMPARE(t.documentoDoDevedor, QStringLiteral("123.456.789-09"));
        QCOMPARE(t.endereco, QStringLiteral("RUA DAS FLORES 10"));
        // The district keeps the blanks that fill its field: 13 letters and 7 blanks make 20
        // characters. The street and the city are compared without such padding.
        QCOMPARE(t.bairro, QStringLiteral("JARDIM AURORA       "));
        QCOMPARE(t.cep, QStringLiteral("76901000"));
        QCOMPARE(t.cidade, QStringLiteral("JI-PARANA"));
        QCOMPARE(t.uf, QStringLiteral("RO"));
        QCOMPARE(t.especie, QStringLiteral("DMI"));
        QCOMPARE(t.aceite, QStringLiteral("N"));
        QCOMPARE(t.emissao, QStringLiteral("05/03/2024"));
        QCOMPARE(t.numero, QStringLiteral("NF1"));
        QCOMPARE(t.vencimento, QStringLiteral("10/04/2024"));
        QCOMPARE(t.valor, QStringLiteral("R$ 1.234,56"));
        QCOMPARE(t.nossoNumero, QStringLiteral("NN1"));
        QCOMPARE(t.agencia, QStringLiteral("ARQUIVO"));
        QCOMPARE(t.declaracao, QStringLiteral("A"));
        QCOMPARE(t.endosso, QStringLiteral("M"));
        QCOMPARE(t.cedente, QStringLiteral("COMERCIAL PARANA LTDA"));
        QCOMPARE(t.sacador, QStringLiteral("COMERCIAL PARANA LTDA"));
        QCOMPARE(t.documentoDoSacador, QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(t.pracaDePagamento, QStringLiteral("JI-PARANA"));
        QVERIFY(t.mensagens.isEmpty());

        const TituloEmArquivo solidario = LerTituloEmArquivo(linhas[1], QDate(2024, 12, 30));
        QCOMPARE(solidario.devedor, QStringLiteral("MARIA SOUZA COMERCIO"));
        QCOMPARE(solidario.documentoDoDevedor, QStringLiteral("11.444.777/0001-61"));
        QCOMPARE(solidario.bairro, QStringLiteral("NOVA BRASILIA       "));

        // A changed copy, so that the converted record itself stays as it was. The postal code is
        // numeric in the record, so 01310100 is held as 1310100 and has to be padded back to eight
        // digits.
        Remessa::Registro paulista = linhas[0];
        paulista.setNumero(CDPDEVED, 1310100);
        QCOMPARE(LerTituloEmArquivo(paulista, QDate(2024, 12, 30)).cep, QStringLiteral("01310100"));
    }

    // A record without a debtor document, dates or value: the warning and
    // the fallbacks, never a failure.
    void registroVazio()
    {
        Remessa::Registro r(Remessa::LayoutTransacao());
        const TituloEmArquivo t = LerTituloEmArquivo(r, QDate(2024, 2, 27));
        QCOMPARE(t.documentoDoDevedor, QStringLiteral("00.000.000/0000-00"));
        QCOMPARE(t.mensagens, QStringList{QStringLiteral("Devedor sem CPF/CNPJ no arquivo. Por favor Verifique.")});
        QCOMPARE(t.emissao, QString());
        // 2024 is a leap year: three days after 27 February pass through the 28th and 29th and end
        // on 1 March.
        QCOMPARE(t.vencimento, QStringLiteral("01/03/2024"));
        QCOMPARE(t.valor, QStringLiteral("R$ 0,00"));
        // An unset district or postal code reads as empty text, unlike the debtor document and the
        // value, which show their zeros.
        QCOMPARE(t.bairro, QString());
        QCOMPARE(t.cep, QString());
    }
};

QTEST_GUILESS_MAIN(TstTituloEmArquivo)
#include "tst_titulo_em_arquivo.moc"
