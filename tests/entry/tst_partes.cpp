/*
 * Exercises PreencherDaAgenda, which copies one party's row from the debtor book into a request,
 * and SalvarNaAgenda, which writes the request's parties back into the book. Both run against a
 * real database file in a temporary folder. init() starts every test on a new book and cleanup()
 * destroys it, so rows saved by one test are gone in the next. The helpers keep a Contato, the
 * sample lists and each party's field list in one shared column order, which lets the tests
 * compare them index by index.
 */
#include "entry/core/partes.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The data tables below store Parte values by metatype. The declaration has to stand at global
// scope, before the first use in addColumn.
Q_DECLARE_METATYPE(Parte)

namespace {

// The punctuated spelling is the key the rows are stored under; the same digits without
// punctuation do not find them.
const QString Documento = QStringLiteral("11.222.333/0001-81");

// Book columns in the order the parties' field lists below use.
const QStringList Antigos{Documento,       QStringLiteral("NOME ANTIGO"), QStringLiteral("RUA VELHA 1"),
                          QStringLiteral("BAIRRO VELHO"), QStringLiteral("CIDADE VELHA"), QStringLiteral("RO"),
                          QStringLiteral("76900000"),     QStringLiteral("69 3333-0000")};
// Shares only the document with Antigos. Saving one over the other therefore hits the same row,
// and every other column tells which of the two lists it came from.
const QStringList Novos{Documento,       QStringLiteral("NOME NOVO"), QStringLiteral("RUA NOVA 2"),
                        QStringLiteral("BAIRRO NOVO"), QStringLiteral("CIDADE NOVA"), QStringLiteral("SP"),
                        QStringLiteral("01001000"),    QStringLiteral("11 5555-0000")};

// Reads the list by index without checking its size, so it must hold all eight columns, document
// first and name second.
Contato contato(const QStringList &v)
{
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

// The inverse of contato(): flattens a stored row into the same order, so it can be compared with
// a whole list at once.
QStringList colunas(const Contato &c)
{
    return {c.cnpj, c.devedor, c.end, c.bairro, c.cidade, c.uf, c.cep, c.telefone};
}

// Opens the book itself, because SalvarNaAgenda returns with it closed, and does not close it
// again. Sorting by id turns the order of insertion into the order of the returned list.
QStringList documentosNaAgenda(AgendaDeDevedores &agenda)
{
    agenda.abrir();
    QSqlQuery q = agenda.banco().executar(QStringLiteral("SELECT cnpj FROM devedor ORDER BY id"));
    QStringList documentos;
    while (q.next())
        documentos.append(q.value(0).toString());
    return documentos;
}

// Rows shared by the fill test and the save test. In each list campos[i] belongs to column i of
// Antigos and Novos, and campos[0] must be the party's document, which is the search key.
void partesDaAgenda()
{
    QTest::addColumn<Parte>("parte");
    QTest::addColumn<QList<Campo>>("campos");
    QTest::newRow("credor") << Parte::Credor
                            << QList<Campo>{Campo::CNPJcred,   Campo::Credoratual, Campo::Endecred, Campo::Bairrocred,
                                            Campo::cidadecred, Campo::ufcred,      Campo::cepcred,  Campo::fonecred};
    // With two fields here, the save test expects columns 0 and 1 from Novos and columns 2 to 7
    // from Antigos.
    QTest::newRow("endossante") << Parte::Endossante
                                << QList<Campo>{Campo::cnpjcredendossante, Campo::credendossante};
    QTest::newRow("devedor") << Parte::Devedor
                             << QList<Campo>{Campo::cnpjdev1,   Campo::devedor1, Campo::enddev1, Campo::bairodev1,
                                             Campo::cidadedev1, Campo::ufdev1,   Campo::cepdev1, Campo::telefonedev1};
    QTest::newRow("segundo devedor") << Parte::Solidario
                                     << QList<Campo>{Campo::cnpjdev2,   Campo::devedor2, Campo::enddev2,
                                                     Campo::bairrodev2, Campo::cidadedev2, Campo::ufdev2,
                                                     Campo::cepdev2,    Campo::telefonedev2};
}

} // namespace

class TstPartes : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    // Optional so that the book can be destroyed and built again on the same folder, as init(),
    // cleanup() and the database failure test do.
    std::optional<AgendaDeDevedores> agenda_;

private slots:
    void init()
    {
        // The old book object is already gone when this runs, so nothing holds the file open. On
        // the first run there is no file and the failed removal is ignored.
        QFile::remove(pasta_.filePath(QStringLiteral("devedor.db3")));
        agenda_.emplace(pasta_.path(), nullptr, nullptr);
    }

    // Lets go of the database file before the next init() deletes it.
    void cleanup() { agenda_.reset(); }

    void preencherDaAgenda_data() { partesDaAgenda(); }

    // A found row overwrites exactly the party's fields (the endorser: its
    // name only); every other field of the request stays as it was.
    void preencherDaAgenda()
    {
        QFETCH(Parte, parte);
        QFETCH(QList<Campo>, campos);
        agenda_->salvar(contato(Novos), false);
        Requerimento r;
        // Marks every text field so that a stray write shows. A one-character field such as
        // declara6 keeps just the first letter, which does no harm because the snapshots are taken
        // from the request after the cut.
        for (const DefinicaoCampo &d : CamposDoRequerimento()) {
            if (d.tipo == TipoCampo::Texto)
                r.setTexto(d.campo, QStringLiteral("ANTIGO"));
        }
        // The right digits in the wrong spelling: the lookup must miss, return false and leave the
        // request untouched.
        r.setTexto(campos[0], QStringLiteral("11222333000181"));
        const Requerimento semAchar = r;
        QVERIFY(!PreencherDaAgenda(*agenda_, parte, r));
        for (const DefinicaoCampo &d : CamposDoRequerimento())
            QCOMPARE(r.valor(d.campo), semAchar.valor(d.campo));

        // Now the key matches the stored text exactly. The snapshot is taken after this change, so
        // the document itself does not count as a difference.
        r.setTexto(campos[0], Documento);
        const Requerimento antes = r;
        QVERIFY(PreencherDaAgenda(*agenda_, parte, r));
        for (const DefinicaoCampo &d : CamposDoRequerimento()) {
            const qsizetype i = campos.indexOf(d.campo);
            // A field outside the party has index -1 and must keep its earlier value. Otherwise
            // the index picks the column: ufdev1 is at index 5 of the debtor's list, so it must
            // become Novos[5], "SP".
            QCOMPARE(r.valor(d.campo), i < 0 ? antes.valor(d.campo) : QVariant(Novos[i]));
        }
    }

    void salvarNaAgenda_data() { partesDaAgenda(); }

    // The party's row is updated in place; the endorser writes its name only.
    void salvarNaAgenda()
    {
        // The party is not fetched: the only document set in the request decides which one is
        // saved, since parties without a document are skipped.
        QFETCH(QList<Campo>, campos);
        agenda_->salvar(contato(Antigos), false);
        Requerimento r;
        for (qsizetype i = 0; i < campos.size(); ++i)
            r.setTexto(campos[i], Novos[i]);
        // The flags ask for the second debtor and say that neither creditor nor endorser is the
        // presenter, so they exclude no party.
        SalvarNaAgenda(*agenda_, r, true, false, false);
        QVERIFY(!agenda_->aberta());

        // A single document proves that the save updated the existing row instead of adding a
        // second one.
        QCOMPARE(documentosNaAgenda(*agenda_), QStringList{Documento});
        // Eight fields leave nothing of Antigos, since mid(8) is empty; the endorser's two keep
        // its last six columns.
        const QStringList esperado = Novos.mid(0, campos.size()) + Antigos.mid(campos.size());
        QCOMPARE(colunas(*agenda_->buscar(Documento)), esperado);
    }

    // Rows are written in save order, so the stored ids show both which
    // parties were saved and in what order.
    void quaisPartesEmQueOrdem_data()
    {
        QTest::addColumn<bool>("comSolidario");
        QTest::addColumn<bool>("credorEhApresentante");
        QTest::addColumn<bool>("endossanteEhApresentante");
        QTest::addColumn<QList<Campo>>("semDocumento"); // none or one
        QTest::addColumn<QString>("noLugar"); // what stands in the document instead
        QTest::addColumn<QStringList>("salvos");
        // Four different documents, listed in the order the parties are saved, so each stored row
        // points to exactly one party.
        const QString dev = "111.111.111-11", sol = "222.222.222-22", cred = "33.333.333/0001-33",
                      endo = "44.444.444/0001-44";
        QTest::newRow("todas") << true << false << false << QList<Campo>{} << "" << QStringList{dev, sol, cred, endo};
        QTest::newRow("sem segundo devedor") << false << false << false << QList<Campo>{} << "" << QStringList{dev, cred, endo};
        QTest::newRow("credor é o apresentante") << true << true << false << QList<Campo>{} << "" << QStringList{dev, sol, endo};
        QTest::newRow("endossante é o apresentante") << true << false << true << QList<Campo>{} << ""
                                                     << QStringList{dev, sol, cred};
        // Without the second debtor, and with creditor and endorser both being the presenter, the
        // first debtor is the one party left.
        QTest::newRow("só o devedor") << false << true << true << QList<Campo>{} << "" << QStringList{dev};
        QTest::newRow("devedor sem documento") << true << false << false << QList<Campo>{Campo::cnpjdev1} << ""
                                               << QStringList{sol, cred, endo};
        QTest::newRow("endossante sem documento") << true << false << false << QList<Campo>{Campo::cnpjcredendossante} << ""
                                                  << QStringList{dev, sol, cred};
        // The hyphen run written into an empty endorser document is no document.
        QTest::newRow("endossante com tracos") << true << false << false << QList<Campo>{Campo::cnpjcredendossante}
                                               << QString(43, u'-') << QStringList{dev, sol, cred};
    }

    void quaisPartesEmQueOrdem()
    {
        QFETCH(bool, comSolidario);
        QFETCH(bool, credorEhApresentante);
        QFETCH(bool, endossanteEhApresentante);
        QFETCH(QList<Campo>, semDocumento);
        QFETCH(QString, noLugar);
        QFETCH(QStringList, salvos);
        Requerimento r;
        // Derives the name from the document, so every party starts with both filled.
        const auto parte = [&r](Campo documento, Campo nome, const QString &valor) {
            r.setTexto(documento, valor);
            r.setTexto(nome, QStringLiteral("NOME DE ") + valor);
        };
        // All four parties are filled in every case, so one that is absent from the book was left
        // out by a flag or by its document.
        parte(Campo::cnpjdev1, Campo::devedor1, QStringLiteral("111.111.111-11"));
        parte(Campo::cnpjdev2, Campo::devedor2, QStringLiteral("222.222.222-22"));
        parte(Campo::CNPJcred, Campo::Credoratual, QStringLiteral("33.333.333/0001-33"));
        parte(Campo::cnpjcredendossante, Campo::credendossante, QStringLiteral("44.444.444/0001-44"));
        // Only the document is replaced and the name stays, which shows that a name alone does not
        // get a party saved.
        for (Campo campo : semDocumento)
            r.setTexto(campo, noLugar);
        SalvarNaAgenda(*agenda_, r, comSolidario, credorEhApresentante, endossanteEhApresentante);
        QCOMPARE(documentosNaAgenda(*agenda_), salvos);
    }

    // One person in two parties of a request: the later party's save wins,
    // and the endorser, saved last, changes only the creditor's name.
    void mesmaPessoaEmDuasPartes()
    {
        Requerimento r;
        const auto t = [&r](Campo campo, const char *valor) { r.setTexto(campo, QString::fromUtf8(valor)); };
        t(Campo::cnpjdev1, "123.456.789-09");
        t(Campo::devedor1, "JOAO");
        t(Campo::enddev1, "RUA DO DEVEDOR");
        t(Campo::cnpjdev2, "123.456.789-09");
        t(Campo::devedor2, "JOAO DA SILVA");
        t(Campo::enddev2, "RUA DO SOLIDARIO");
        t(Campo::CNPJcred, "11.222.333/0001-81");
        t(Campo::Credoratual, "COMERCIAL LTDA");
        t(Campo::Endecred, "AV. DO CREDOR");
        t(Campo::cnpjcredendossante, "11.222.333/0001-81");
        t(Campo::credendossante, "COMERCIAL PARANA LTDA");
        SalvarNaAgenda(*agenda_, r, true, false, false);

        // Four saves under two distinct documents leave two rows, so each repeated document found
        // the row written earlier.
        QCOMPARE(documentosNaAgenda(*agenda_).size(), 2);
        const Contato devedor = *agenda_->buscar(QStringLiteral("123.456.789-09"));
        QCOMPARE(devedor.devedor, QStringLiteral("JOAO DA SILVA"));
        QCOMPARE(devedor.end, QStringLiteral("RUA DO SOLIDARIO"));
        const Contato credor = *agenda_->buscar(QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(credor.devedor, QStringLiteral("COMERCIAL PARANA LTDA"));
        QCOMPARE(credor.end, QStringLiteral("AV. DO CREDOR"));
    }

    // The request holds longer addresses than the book: stored and read back cut.
    void enderecoLongoCortado()
    {
        QString endereco;
        // Numbered pieces make each stretch of the address different, so a cut in the wrong place
        // is noticed. Ten pieces of 6 characters and four of 7 give 88, which the field then cuts
        // to 86.
        for (int i = 0; endereco.size() < 86; ++i)
            endereco += QStringLiteral("RUA %1 ").arg(i);
        Requerimento r;
        r.setTexto(Campo::cnpjdev1, QStringLiteral("123.456.789-09"));
        r.setTexto(Campo::enddev1, endereco);
        // Confirms that the request still holds all 86 characters, so the shortening to 45 checked
        // below comes from the trip through the book.
        QCOMPARE(r.texto(Campo::enddev1).size(), 86);
        SalvarNaAgenda(*agenda_, r, false, true, true);

        Requerimento outro;
        outro.setTexto(Campo::cnpjdev2, QStringLiteral("123.456.789-09"));
        QVERIFY(PreencherDaAgenda(*agenda_, Parte::Solidario, outro));
        // The row saved from the first debtor also serves the second one. enddev2 has room for 84
        // characters, so it cannot be what cuts the text to 45.
        QCOMPARE(outro.texto(Campo::enddev2), endereco.left(45));
    }

    // Database failures reach the caller; an empty document never touches the book.
    void falhaDoBancoChegaAoChamador()
    {
        // The book must release the file before the test overwrites it. The inner block then
        // closes the file, so the bytes are on disk before a new book is built.
        agenda_.reset();
        {
            QFile f(pasta_.filePath(QStringLiteral("devedor.db3")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // These bytes lack the header of an SQLite database, so SQLite rejects the file when
            // it is read.
            f.write(QByteArray(2048, 'x'));
        }
        // Construction over the bad file must not throw; the error is expected only from the calls
        // that use the book.
        agenda_.emplace(pasta_.path(), nullptr, nullptr);
        Requerimento r;
        // The request has no document yet, so the answer is a plain false, where a lookup in this
        // file would throw.
        QVERIFY(!PreencherDaAgenda(*agenda_, Parte::Devedor, r));
        r.setTexto(Campo::cnpjdev1, QStringLiteral("123.456.789-09"));
        QVERIFY_THROWS_EXCEPTION(ErroDeBanco, PreencherDaAgenda(*agenda_, Parte::Devedor, r));
        // The flags leave only the first debtor, whose document is now set, so the save has to
        // reach the database.
        QVERIFY_THROWS_EXCEPTION(ErroDeBanco, SalvarNaAgenda(*agenda_, r, false, true, true));
    }
};

// Creates a QCoreApplication, which Qt's SQL drivers need, without any GUI. The moc include that
// follows is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstPartes)
#include "tst_partes.moc"
