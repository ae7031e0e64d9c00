/*
 * Checks the window that shows one title record: its captions and field texts, its button, and the
 * warning about the debtor's document. Each test converts a sample request into a record, hands it
 * to the window with scripted dialogs, shows the window and reads the fields through the labels
 * that name them. The window must be shown before its messages are compared, because the warning
 * comes out when it appears and not when it is built.
 */
#include "dialogos_roteirizados.h"
#include "exemplos.h"
#include "remessa/core/conversao.h"
#include "remessa/gui/TfrmFebraVerTitu.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Remessa::Transacao;

class TstTfrmFebraVerTitu : public QObject {
    Q_OBJECT

    static Remessa::Registro registroDeExemplo()
    {
        Requerimento req = exemploRequerimento();
        // The two amounts differ so that the test can tell which one the window shows: it is the
        // second, 123456 cents, expected as R$ 1.234,56.
        exemploLinha(req, 1, QStringLiteral("DMI"), 150000, 123456, QDate(2024, 3, 5), QDate(2024, 4, 10));
        // Converted without co-debtors, the one line gives the record of the main debtor.
        return Remessa::ConverterRequerimento(req, false, QString()).first();
    }

    // The field that the label with this caption names.
    static QLineEdit *campo(const QWidget &janela, const QString &rotulo)
    {
        // Goes through the label's buddy, so a field is found only if its caption is really tied
        // to it. The first label with the text ends the search.
        for (QLabel *l : janela.findChildren<QLabel *>()) {
            if (l->text() == rotulo)
                return qobject_cast<QLineEdit *>(l->buddy());
        }
        // A missing caption gives null, as does a label whose buddy is not a line edit; the caller
        // checks for it before reading the text.
        return nullptr;
    }

private slots:
    // Every field is read-only and named by its caption; the window decodes
    // the record as it is shown.
    void camposDoRegistro()
    {
        DialogosRoteirizados dialogos;
        TfrmFebraVerTitu janela(registroDeExemplo(), dialogos);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Visualizador de título em arquivo"));
        QCOMPARE(janela.findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->title(),
                 QStringLiteral("IDENTIFICAÇÃO DO TÏTUTLO A SER PROTOCOLADO"));
        janela.show();

        // Texts are compared as they stand: Bairro keeps the blanks that pad it, and Aceite,
        // Declaração and Endosso show the stored letter, not a word for it.
        const QList<std::pair<QString, QString>> esperados{
            {QStringLiteral("Sacado/Devedor"), QStringLiteral("JOAO DA SILVA")},
            {QStringLiteral("CNPJ/CPF"), QStringLiteral("123.456.789-09")},
            {QStringLiteral("Endereço"), QStringLiteral("RUA DAS FLORES 10")},
            {QStringLiteral("Bairro"), QStringLiteral("JARDIM AURORA       ")},
            {QStringLiteral("CEP"), QStringLiteral("76901000")},
            {QStringLiteral("CIDADE"), QStringLiteral("JI-PARANA")},
            {QStringLiteral("UF"), QStringLiteral("RO")},
            {QStringLiteral("Espécie"), QStringLiteral("DMI")},
            {QStringLiteral("Aceite"), QStringLiteral("N")},
            {QStringLiteral("Emissão"), QStringLiteral("05/03/2024")},
            {QStringLiteral("Nº do título"), QStringLiteral("NF1")},
            {QStringLiteral("Vencimento"), QStringLiteral("10/04/2024")},
            {QStringLiteral("Valor"), QStringLiteral("R$ 1.234,56")},
            {QStringLiteral("Nº do Banco"), QStringLiteral("NN1")},
            {QStringLiteral("Agência Cedente"), QStringLiteral("ARQUIVO")},
            {QStringLiteral("Declaração"), QStringLiteral("A")},
            {QStringLiteral("Endosso"), QStringLiteral("M")},
            {QStringLiteral("Cedente"), QStringLiteral("COMERCIAL PARANA LTDA")},
            {QStringLiteral("Sacador"), QStringLiteral("COMERCIAL PARANA LTDA")},
            {QStringLiteral("CNPJ/CPF do Sacador"), QStringLiteral("11.222.333/0001-81")},
            {QStringLiteral("Praça de Pagamento"), QStringLiteral("JI-PARANA")},
        };
        // The count catches a field that the window has and this list lacks; the loop catches the
        // opposite.
        QCOMPARE(janela.findChildren<QLineEdit *>().size(), esperados.size());
        for (const auto &[rotulo, texto] : esperados) {
            QLineEdit *c = campo(janela, rotulo);
            QVERIFY2(c, qPrintable(rotulo));
            QCOMPARE(c->text(), texto);
            QVERIFY(c->isReadOnly());
            // Though read-only, the fields must stay reachable with the Tab key.
            QVERIFY(c->focusPolicy() & Qt::TabFocus);
        }
        // The sample debtor has a full CPF, so no warning is due.
        QVERIFY(dialogos.mostradas.isEmpty());
        QVERIFY(janela.mensagens().isEmpty());

        // The button must close the window with an accepted result, not just hide it.
        janela.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QVERIFY(!janela.isVisible());
        QCOMPARE(janela.result(), int(QDialog::Accepted));
    }

    // The warning about the debtor document goes through the dialogs when
    // the window appears, once; a due date of 0 shows today plus three days.
    void avisoDoDocumento_data()
    {
        QTest::addColumn<qint64>("tipo");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("mensagem");
        // Type 0 means no document, 1 a CNPJ and 2 a CPF. Without a document the field still uses
        // the CNPJ mask, filled with zeros.
        QTest::newRow("sem documento") << qint64(0) << qint64(0) << QStringLiteral("00.000.000/0000-00")
                                       << QStringLiteral("Devedor sem CPF/CNPJ no arquivo. Por favor Verifique.");
        QTest::newRow("cnpj zero") << qint64(1) << qint64(0) << QStringLiteral("00.000.000/0000-00")
                                   << QStringLiteral("Devedor com CNPJ apenas zeros no arquivo. Por favor Verifique.");
        // The number 5 padded to the 11 digits of a CPF is 000.000.000-05: nine zeros, with
        // something in the check digits alone.
        QTest::newRow("cpf 5") << qint64(2) << qint64(5) << QStringLiteral("000.000.000-05")
                               << QStringLiteral("Devedor com CPF com apenas digitos verificadores no arquivo. Por "
                                                 "favor Verifique.");
    }

    void avisoDoDocumento()
    {
        QFETCH(qint64, tipo);
        QFETCH(qint64, numero);
        QFETCH(QString, documento);
        QFETCH(QString, mensagem);
        Remessa::Registro r = registroDeExemplo();
        r.setNumero(TIPOIDEV, tipo);
        r.setNumero(NRIDDEVED, numero);
        r.setNumero(DTVCTO, 0);
        DialogosRoteirizados dialogos;
        TfrmFebraVerTitu janela(r, dialogos);
        // Building the window must not ask the dialogs for anything yet.
        QVERIFY(dialogos.mostradas.isEmpty());
        janela.show();
        QCOMPARE(dialogos.mostradas, QStringList{mensagem});
        // The same text can also be read from the window itself.
        QCOMPARE(janela.mensagens(), QStringList{mensagem});
        QCOMPARE(campo(janela, QStringLiteral("CNPJ/CPF"))->text(), documento);
        QCOMPARE(campo(janela, QStringLiteral("Vencimento"))->text(),
                 QDate::currentDate().addDays(3).toString(QStringLiteral("dd/MM/yyyy")));
        // Showing the window again raises a second show event, and the count must still be one.
        janela.hide();
        janela.show();
        QCOMPARE(dialogos.mostradas.size(), 1);
    }
};

// The window under test is a widget, so a QApplication is required.
QTEST_MAIN(TstTfrmFebraVerTitu)
#include "tst_tfrmfebravertitu.moc"
