#include "entry/core/partes.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(Parte)

namespace {

const QString Documento = QStringLiteral("11.222.333/0001-81");

// Book columns in the order the parties' field lists below use.
const QStringList Antigos{Documento,       QStringLiteral("NOME ANTIGO"), QStringLiteral("RUA VELHA 1"),
                          QStringLiteral("BAIRRO VELHO"), QStringLiteral("CIDADE VELHA"), QStringLiteral("RO"),
                          QStringLiteral("76900000"),     QStringLiteral("69 3333-0000")};
const QStringList Novos{Documento,       QStringLiteral("NOME NOVO"), QStringLiteral("RUA NOVA 2"),
                        QStringLiteral("BAIRRO NOVO"), QStringLiteral("CIDADE NOVA"), QStringLiteral("SP"),
                        QStringLiteral("01001000"),    QStringLiteral("11 5555-0000")};

Contato contato(const QStringList &v)
{
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

QStringList colunas(const Contato &c)
{
    return {c.cnpj, c.devedor, c.end, c.bairro, c.cidade, c.uf, c.cep, c.telefone};
}

QStringList documentosNaAgenda(AgendaDeDevedores &agenda)
{
    agenda.abrir();
    QSqlQuery q = agenda.banco().executar(QStringLiteral("SELECT cnpj FROM devedor ORDER BY id"));
    QStringList documentos;
    while (q.next())
        documentos.append(q.value(0).toString());
    return documentos;
}

void partesDaAgenda()
{
    QTest::addColumn<Parte>("parte");
    QTest::addColumn<QStringList>("campos");
    QTest::newRow("credor") << Parte::Credor
                            << QStringList{"CNPJcred",   "Credoratual", "Endecred", "Bairrocred",
                                           "cidadecred", "ufcred",      "cepcred",  "fonecred"};
    QTest::newRow("endossante") << Parte::Endossante << QStringList{"cnpjcredendossante", "credendossante"};
    QTest::newRow("devedor") << Parte::Devedor
                             << QStringList{"cnpjdev1",   "devedor1", "enddev1", "bairodev1",
                                            "cidadedev1", "ufdev1",   "cepdev1", "telefonedev1"};
    QTest::newRow("segundo devedor") << Parte::Solidario
                                     << QStringList{"cnpjdev2",   "devedor2", "enddev2", "bairrodev2",
                                                    "cidadedev2", "ufdev2",   "cepdev2", "telefonedev2"};
}

} // namespace

class TstPartes : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    std::optional<AgendaDeDevedores> agenda_;

private slots:
    void init()
    {
        QFile::remove(pasta_.filePath(QStringLiteral("devedor.db3")));
        agenda_.emplace(pasta_.path(), nullptr, nullptr);
    }

    void cleanup() { agenda_.reset(); }

    void preencherDaAgenda_data() { partesDaAgenda(); }

    // A found row overwrites exactly the party's fields (the endorser: its
    // name only); every other field of the request stays as it was.
    void preencherDaAgenda()
    {
        QFETCH(Parte, parte);
        QFETCH(QStringList, campos);
        agenda_->salvar(contato(Novos), false);
        Requerimento r;
        for (const DefinicaoCampo &d : CamposDoRequerimento()) {
            if (d.tipo == TipoCampo::Texto)
                r.setTexto(d.nome, QStringLiteral("ANTIGO"));
        }
        r.setTexto(campos[0], QStringLiteral("11222333000181"));
        const Requerimento semAchar = r;
        QVERIFY(!PreencherDaAgenda(*agenda_, parte, r));
        for (const DefinicaoCampo &d : CamposDoRequerimento())
            QCOMPARE(r.valor(d.nome), semAchar.valor(d.nome));

        r.setTexto(campos[0], Documento);
        const Requerimento antes = r;
        QVERIFY(PreencherDaAgenda(*agenda_, parte, r));
        for (const DefinicaoCampo &d : CamposDoRequerimento()) {
            const qsizetype i = campos.indexOf(d.nome);
            QCOMPARE(r.valor(d.nome), i < 0 ? antes.valor(d.nome) : QVariant(Novos[i]));
        }
    }

    void salvarNaAgenda_data() { partesDaAgenda(); }

    // The party's row is updated in place; the endorser writes its name only.
    void salvarNaAgenda()
    {
        QFETCH(QStringList, campos);
        agenda_->salvar(contato(Antigos), false);
        Requerimento r;
        for (qsizetype i = 0; i < campos.size(); ++i)
            r.setTexto(campos[i], Novos[i]);
        SalvarNaAgenda(*agenda_, r, true, false, false);
        QVERIFY(!agenda_->aberta());

        QCOMPARE(documentosNaAgenda(*agenda_), QStringList{Documento});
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
        QTest::addColumn<QString>("semDocumento");
        QTest::addColumn<QString>("noLugar"); // what stands in the document instead
        QTest::addColumn<QStringList>("salvos");
        const QString dev = "111.111.111-11", sol = "222.222.222-22", cred = "33.333.333/0001-33",
                      endo = "44.444.444/0001-44";
        QTest::newRow("todas") << true << false << false << "" << "" << QStringList{dev, sol, cred, endo};
        QTest::newRow("sem segundo devedor") << false << false << false << "" << "" << QStringList{dev, cred, endo};
        QTest::newRow("credor é o apresentante") << true << true << false << "" << "" << QStringList{dev, sol, endo};
        QTest::newRow("endossante é o apresentante") << true << false << true << "" << ""
                                                     << QStringList{dev, sol, cred};
        QTest::newRow("só o devedor") << false << true << true << "" << "" << QStringList{dev};
        QTest::newRow("devedor sem documento") << true << false << false << "cnpjdev1" << ""
                                               << QStringList{sol, cred, endo};
        QTest::newRow("endossante sem documento") << true << false << false << "cnpjcredendossante" << ""
                                                  << QStringList{dev, sol, cred};
        // The hyphen run written into an empty endorser document is no document.
        QTest::newRow("endossante com tracos") << true << false << false << "cnpjcredendossante"
                                               << QString(43, u'-') << QStringList{dev, sol, cred};
    }

    void quaisPartesEmQueOrdem()
    {
        QFETCH(bool, comSolidario);
        QFETCH(bool, credorEhApresentante);
        QFETCH(bool, endossanteEhApresentante);
        QFETCH(QString, semDocumento);
        QFETCH(QString, noLugar);
        QFETCH(QStringList, salvos);
        Requerimento r;
        const auto parte = [&r](const char *documento, const char *nome, const QString &valor) {
            r.setTexto(QString::fromLatin1(documento), valor);
            r.setTexto(QString::fromLatin1(nome), QStringLiteral("NOME DE ") + valor);
        };
        parte("cnpjdev1", "devedor1", "111.111.111-11");
        parte("cnpjdev2", "devedor2", "222.222.222-22");
        parte("CNPJcred", "Credoratual", "33.333.333/0001-33");
        parte("cnpjcredendossante", "credendossante", "44.444.444/0001-44");
        if (!semDocumento.isEmpty())
            r.setTexto(semDocumento, noLugar);
        SalvarNaAgenda(*agenda_, r, comSolidario, credorEhApresentante, endossanteEhApresentante);
        QCOMPARE(documentosNaAgenda(*agenda_), salvos);
    }

    // One person in two parties of a request: the later party's save wins,
    // and the endorser, saved last, changes only the creditor's name.
    void mesmaPessoaEmDuasPartes()
    {
        Requerimento r;
        const auto t = [&r](const char *campo, const char *valor) {
            r.setTexto(QString::fromLatin1(campo), QString::fromUtf8(valor));
        };
        t("cnpjdev1", "123.456.789-09");
        t("devedor1", "JOAO");
        t("enddev1", "RUA DO DEVEDOR");
        t("cnpjdev2", "123.456.789-09");
        t("devedor2", "JOAO DA SILVA");
        t("enddev2", "RUA DO SOLIDARIO");
        t("CNPJcred", "11.222.333/0001-81");
        t("Credoratual", "COMERCIAL LTDA");
        t("Endecred", "AV. DO CREDOR");
        t("cnpjcredendossante", "11.222.333/0001-81");
        t("credendossante", "COMERCIAL PARANA LTDA");
        SalvarNaAgenda(*agenda_, r, true, false, false);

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
        for (int i = 0; endereco.size() < 86; ++i)
            endereco += QStringLiteral("RUA %1 ").arg(i);
        Requerimento r;
        r.setTexto(QStringLiteral("cnpjdev1"), QStringLiteral("123.456.789-09"));
        r.setTexto(QStringLiteral("enddev1"), endereco);
        QCOMPARE(r.texto(QStringLiteral("enddev1")).size(), 86);
        SalvarNaAgenda(*agenda_, r, false, true, true);

        Requerimento outro;
        outro.setTexto(QStringLiteral("cnpjdev2"), QStringLiteral("123.456.789-09"));
        QVERIFY(PreencherDaAgenda(*agenda_, Parte::Solidario, outro));
        QCOMPARE(outro.texto(QStringLiteral("enddev2")), endereco.left(45));
    }

    // Database failures reach the caller; an empty document never touches the book.
    void falhaDoBancoChegaAoChamador()
    {
        agenda_.reset();
        {
            QFile f(pasta_.filePath(QStringLiteral("devedor.db3")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(2048, 'x'));
        }
        agenda_.emplace(pasta_.path(), nullptr, nullptr);
        Requerimento r;
        QVERIFY(!PreencherDaAgenda(*agenda_, Parte::Devedor, r));
        r.setTexto(QStringLiteral("cnpjdev1"), QStringLiteral("123.456.789-09"));
        QVERIFY_THROWS_EXCEPTION(ErroDeBanco, PreencherDaAgenda(*agenda_, Parte::Devedor, r));
        QVERIFY_THROWS_EXCEPTION(ErroDeBanco, SalvarNaAgenda(*agenda_, r, false, true, true));
    }
};

QTEST_GUILESS_MAIN(TstPartes)
#include "tst_partes.moc"
