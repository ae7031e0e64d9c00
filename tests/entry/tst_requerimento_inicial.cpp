#include "sessao/contas.h"
#include "entry/core/agenda_de_devedores.h"
#include "entry/core/requerimento_inicial.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TstRequerimentoInicial : public QObject {
    Q_OBJECT

    static Conta contaDeExemplo()
    {
        Conta c;
        const auto v = [&c](const char *coluna, const QString &valor) { c.setValor(QString::fromLatin1(coluna), valor); };
        v("NomeApres", QStringLiteral("ESCRITÓRIO MODELO"));
        v("Cpfcnpj", QStringLiteral("11.222.333/0001-81"));
        v("End", QStringLiteral("AV. BRASIL, 1500"));
        v("Bairro", QStringLiteral("CENTRO"));
        v("Cidade", QStringLiteral("JI-PARANÁ"));
        v("Uf", QStringLiteral("RO"));
        v("Cep", QStringLiteral("76900000"));
        v("Email", QStringLiteral("contato@modelo.com.br"));
        v("NomeRep", QStringLiteral("MARIA REPRESENTANTE"));
        v("CpfRep", QStringLiteral("123.456.789-09"));
        v("BairroRep", QStringLiteral("BAIRRO DO REPRESENTANTE LONGO"));
        v("Conta", QStringLiteral("12345-6"));
        v("Praca", QStringLiteral("JI-PARANÁ"));
        return c;
    }

private slots:
    void inicioDaSessao()
    {
        Requerimento r;
        r.setTexto(QStringLiteral("devedor1"), QStringLiteral("SOBRA DE ANTES"));
        PrepararRequerimentoInicial(contaDeExemplo(), r);
        QCOMPARE(r.valor(QStringLiteral("Cbu")).toInt(), 1);
        QCOMPARE(r.texto(QStringLiteral("comun")), QStringLiteral("X"));
        QCOMPARE(r.texto(QStringLiteral("devedor1")), QString());
        // The account, the presenter as creditor and as endorser.
        QCOMPARE(r.texto(QStringLiteral("Apresentante")), QStringLiteral("ESCRITÓRIO MODELO"));
        QCOMPARE(r.texto(QStringLiteral("Representante")), QStringLiteral("MARIA REPRESENTANTE"));
        QCOMPARE(r.texto(QStringLiteral("Bairrorep")), QStringLiteral("BAIRRO DO REPRESENTA")); // cut to 20
        QCOMPARE(r.texto(QStringLiteral("conta")), QStringLiteral("12345-6"));
        QCOMPARE(r.texto(QStringLiteral("pracadepag")), QStringLiteral("JI-PARANA"));
        QCOMPARE(r.texto(QStringLiteral("Credoratual")), QStringLiteral("ESCRITÓRIO MODELO"));
        QCOMPARE(r.texto(QStringLiteral("CNPJcred")), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(r.texto(QStringLiteral("cepcred")), QStringLiteral("76900000"));
        QCOMPARE(r.texto(QStringLiteral("credendossante")), QStringLiteral("ESCRITÓRIO MODELO"));
        QCOMPARE(r.texto(QStringLiteral("cnpjcredendossante")), QStringLiteral("11.222.333/0001-81"));
        // Hyphen runs cut to each field's size; the bankruptcy partner is left for the add action.
        QCOMPARE(r.texto(QStringLiteral("devedor2")), QString(49, u'-'));
        QCOMPARE(r.texto(QStringLiteral("enddev2")), QString(84, u'-'));
        QCOMPARE(r.texto(QStringLiteral("bairrodev2")), QString(51, u'-'));
        QCOMPARE(r.texto(QStringLiteral("cidadedev2")), QString(33, u'-'));
        QCOMPARE(r.texto(QStringLiteral("ufdev2")), QString(17, u'-'));
        QCOMPARE(r.texto(QStringLiteral("cepdev2")), QString(17, u'-'));
        QCOMPARE(r.texto(QStringLiteral("Fiadoravalista")), QString(43, u'-'));
        QCOMPARE(r.texto(QStringLiteral("falidonome")), QString());
    }

    void tracosSoEmCamposVazios()
    {
        Requerimento r;
        r.setTexto(QStringLiteral("cnpjdev2"), QStringLiteral("   .   .   -  "));
        r.setTexto(QStringLiteral("devedor2"), QStringLiteral("JOSE"));
        r.setTexto(QStringLiteral("cnpjfiadoravalista"), QStringLiteral("  .   .   /    -  "));
        PreencherTracos(r, true);
        QCOMPARE(r.texto(QStringLiteral("cnpjdev2")), QString(43, u'-'));
        QCOMPARE(r.texto(QStringLiteral("devedor2")), QStringLiteral("JOSE"));
        // The guarantor's document is filled only when empty: a bare mask stays.
        QCOMPARE(r.texto(QStringLiteral("cnpjfiadoravalista")), QStringLiteral("  .   .   /    -  "));
        QCOMPARE(r.texto(QStringLiteral("falidonome")), QString(36, u'-'));
        QCOMPARE(r.texto(QStringLiteral("falidoend")), QString(40, u'-'));
    }

    void agendaCriadaComATabelaExata()
    {
        QTemporaryDir pasta;
        {
            AgendaDeDevedores agenda(pasta.path(), nullptr, nullptr);
            agenda.abrir();
            QSqlQuery q = agenda.banco().executar(
                QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'devedor'"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), AgendaDeDevedores::InstrucaoDeCriacao());
            agenda.banco().executar(QStringLiteral("INSERT INTO devedor (cnpj, devedor) VALUES (?, ?)"),
                                    {QStringLiteral("123.456.789-09"), QStringLiteral("JOSE")});
        }
        // An existing book is reused as it is.
        AgendaDeDevedores outra(pasta.path(), nullptr, nullptr);
        outra.abrir();
        QSqlQuery q = outra.banco().executar(QStringLiteral("SELECT devedor FROM devedor WHERE cnpj = ?"),
                                             {QStringLiteral("123.456.789-09")});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("JOSE"));
    }
};

QTEST_GUILESS_MAIN(TstRequerimentoInicial)
#include "tst_requerimento_inicial.moc"
