/*
 * Checks the values a new request starts with, the rules for filling unused fields with hyphens,
 * and the SQLite book of debtors. Each case builds its own Requerimento or temporary folder, so
 * none depends on another having run. The first goes through the whole preparation with the
 * example account, the second calls the hyphen step alone on chosen values, and the third opens
 * the same folder twice.
 */
#include "sessao/contas.h"
#include "entry/core/agenda_de_devedores.h"
#include "entry/core/requerimento_inicial.h"
#include "exemplos.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TstRequerimentoInicial : public QObject {
    Q_OBJECT

    static Conta contaDeExemplo() { return exemploConta(); }

private slots:
    void inicioDaSessao()
    {
        Requerimento r;
        // A leftover value, to show that the preparation clears the form: devedor1 must end up
        // empty, without hyphens either.
        r.setTexto(Campo::devedor1, QStringLiteral("SOBRA DE ANTES"));
        PrepararRequerimentoInicial(contaDeExemplo(), r);
        QCOMPARE(r.valor(Campo::Cbu).toInt(), 1);
        QCOMPARE(r.texto(Campo::comun), QStringLiteral("X"));
        QCOMPARE(r.texto(Campo::devedor1), QString());
        // The account, the presenter as creditor and as endorser.
        QCOMPARE(r.texto(Campo::Apresentante), QStringLiteral("ESCRITÓRIO MODELO"));
        QCOMPARE(r.texto(Campo::Representante), QStringLiteral("MARIA REPRESENTANTE"));
        QCOMPARE(r.texto(Campo::Bairrorep), QStringLiteral("BAIRRO DO REPRESENTA")); // cut to 20
        QCOMPARE(r.texto(Campo::conta), QStringLiteral("12345-6"));
        QCOMPARE(r.texto(Campo::pracadepag), QStringLiteral("JI-PARANA"));
        QCOMPARE(r.texto(Campo::Credoratual), QStringLiteral("ESCRITÓRIO MODELO"));
        QCOMPARE(r.texto(Campo::CNPJcred), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(r.texto(Campo::cepcred), QStringLiteral("76900000"));
        QCOMPARE(r.texto(Campo::credendossante), QStringLiteral("ESCRITÓRIO MODELO"));
        QCOMPARE(r.texto(Campo::cnpjcredendossante), QStringLiteral("11.222.333/0001-81"));
        // Hyphen runs cut to each field's size; the bankruptcy partner is left for the add action.
        QCOMPARE(r.texto(Campo::devedor2), QString(49, u'-'));
        QCOMPARE(r.texto(Campo::enddev2), QString(84, u'-'));
        QCOMPARE(r.texto(Campo::bairrodev2), QString(51, u'-'));
        QCOMPARE(r.texto(Campo::cidadedev2), QString(33, u'-'));
        QCOMPARE(r.texto(Campo::ufdev2), QString(17, u'-'));
        QCOMPARE(r.texto(Campo::cepdev2), QString(17, u'-'));
        QCOMPARE(r.texto(Campo::Fiadoravalista), QString(43, u'-'));
        QCOMPARE(r.texto(Campo::falidonome), QString());
    }

    // Starts from three kinds of content: a document mask with no digits, a real name and a field
    // never set. The mask in cnpjdev2 counts as empty and gives way to 43 hyphens, while "JOSE"
    // stays.
    void tracosSoEmCamposVazios()
    {
        Requerimento r;
        r.setTexto(Campo::cnpjdev2, QStringLiteral("   .   .   -  "));
        r.setTexto(Campo::devedor2, QStringLiteral("JOSE"));
        r.setTexto(Campo::cnpjfiadoravalista, QStringLiteral("  .   .   /    -  "));
        // With true the bankruptcy fields are filled too, the same falidonome that
        // inicioDaSessao() expects to stay empty.
        PreencherTracos(r, true);
        QCOMPARE(r.texto(Campo::cnpjdev2), QString(43, u'-'));
        QCOMPARE(r.texto(Campo::devedor2), QStringLiteral("JOSE"));
        // The guarantor's document is filled only when empty: a bare mask stays.
        QCOMPARE(r.texto(Campo::cnpjfiadoravalista), QStringLiteral("  .   .   /    -  "));
        QCOMPARE(r.texto(Campo::falidonome), QString(36, u'-'));
        QCOMPARE(r.texto(Campo::falidoend), QString(40, u'-'));
    }

    void agendaCriadaComATabelaExata()
    {
        // Declared first so that it is removed last, after both books have closed their files.
        QTemporaryDir pasta;
        {
            // The inner block ends this book before the second one opens, so the row read later
            // must come from the disk. The query is declared after the book and therefore released
            // before it.
            AgendaDeDevedores agenda(pasta.path(), nullptr, nullptr);
            agenda.abrir();
            QSqlQuery q = agenda.banco().executar(
                QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'devedor'"));
            QVERIFY(q.next());
            // SQLite keeps the text of the CREATE TABLE nearly as it was given, so even a change
            // of spacing between the columns fails here.
            QCOMPARE(q.value(0).toString(), AgendaDeDevedores::InstrucaoDeCriacao());
            agenda.banco().executar(QStringLiteral("INSERT INTO devedor (cnpj, devedor) VALUES (?, ?)"),
                                    {QStringLiteral("123.456.789-09"), QStringLiteral("JOSE")});
        }
        // An existing book is reused as it is.
        AgendaDeDevedores outra(pasta.path(), nullptr, nullptr);
        outra.abrir();
        QSqlQuery q = outra.banco().executar(QStringLiteral("SELECT devedor FROM devedor WHERE cnpj = ?"),
                                             {QStringLiteral("123.456.789-09")});
        // No row here would mean that the second abrir() had replaced the table or emptied it.
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("JOSE"));
    }
};

// Creates an application object without a display: Qt's SQL drivers need the object, and no window
// is opened.
QTEST_GUILESS_MAIN(TstRequerimentoInicial)
#include "tst_requerimento_inicial.moc"
