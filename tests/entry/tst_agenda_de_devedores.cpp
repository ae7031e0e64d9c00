/*
 * Checks the book of debtors against real SQLite files in temporary folders: exact lookup, insert
 * or update by document, cutting to column widths, and opening of old, empty and unreadable files.
 * Each test makes its own folder and book, so no row passes from one test to the next. Rows go in
 * through salvar() or plain SQL on banco(), and come back through buscar() or through linhas(),
 * which reads the table itself. Expected values start from jose() and whole contacts are compared
 * as the lists colunas() builds.
 */
#include "entry/core/agenda_de_devedores.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// Every value fits its column (the document has 18 characters of 20), so a stored copy equals this
// contact with nothing cut off.
Contato jose()
{
    return {QStringLiteral("11.222.333/0001-81"), QStringLiteral("JOSE DA SILVA"), QStringLiteral("RUA A, 1"),
            QStringLiteral("CENTRO"),             QStringLiteral("CACOAL"),        QStringLiteral("RO"),
            QStringLiteral("76960000"),           QStringLiteral("69 3441-0000")};
}

// Same order as the SELECT in linhas(). As a list, two contacts can be compared at once and a
// failure gives the index that differs; a field left out here would differ unnoticed.
QStringList colunas(const Contato &c)
{
    return {c.cnpj, c.devedor, c.end, c.bairro, c.cidade, c.uf, c.cep, c.telefone};
}

// What is stored, row by row in id order, NULLs included.
QList<QVariantList> linhas(AgendaDeDevedores &agenda)
{
    // END is an SQL keyword, so the column name needs its quotes. Ordering by id puts the lowest
    // id, the row that buscar() uses, at index 0.
    QSqlQuery q = agenda.banco().executar(QStringLiteral(
        "SELECT cnpj, devedor, \"end\", bairro, cidade, uf, cep, telefone FROM devedor ORDER BY id"));
    QList<QVariantList> todas;
    while (q.next()) {
        QVariantList linha;
        // The bound is the number of columns selected above. Values stay QVariant so that NULL can
        // be told from an empty text.
        for (int i = 0; i < 8; ++i)
            linha.append(q.value(i));
        todas.append(linha);
    }
    return todas;
}

} // namespace

// Qt Test runs the private slots; one ending in _data fills the rows for its namesake, which then
// runs once per row.
class TstAgendaDeDevedores : public QObject {
    Q_OBJECT

private slots:
    // Documents are matched as typed: no normalising, no prefix match.
    void buscaPeloTextoExato_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("acha");
        QTest::newRow("mesmo texto") << "11.222.333/0001-81" << true;
        QTest::newRow("só os dígitos") << "11222333000181" << false;
        QTest::newRow("outra pontuação") << "11.222.333.0001-81" << false;
        // A lookup that trimmed its argument would find this one.
        QTest::newRow("espaço no fim") << "11.222.333/0001-81 " << false;
        QTest::newRow("começo do documento") << "11.222.333" << false;
    }

    void buscaPeloTextoExato()
    {
        QFETCH(QString, texto);
        QFETCH(bool, acha);
        QTemporaryDir pasta;
        AgendaDeDevedores agenda(pasta.path(), nullptr, nullptr);
        agenda.salvar(jose(), false);
        // The book was opened by salvar() itself. Closing it makes buscar() start from the file
        // and reopen it.
        agenda.fechar();
        const std::optional<Contato> achado = agenda.buscar(texto);
        QVERIFY(agenda.aberta()); // a lookup reopens a closed book
        QCOMPARE(achado.has_value(), acha);
        if (achado)
            QCOMPARE(colunas(*achado), colunas(jose()));
    }

    // The document is not unique in the table; the lowest id is the one used.
    void documentoRepetidoUsaAPrimeiraLinha()
    {
        QTemporaryDir pasta;
        AgendaDeDevedores agenda(pasta.path(), nullptr, nullptr);
        agenda.abrir();
        // Plain SQL is needed to get two rows with one document, because salvar() would update the
        // first instead of adding the second.
        for (const QString &nome : {QStringLiteral("PRIMEIRO"), QStringLiteral("SEGUNDO")})
            agenda.banco().executar(QStringLiteral("INSERT INTO devedor (cnpj, devedor) VALUES (?, ?)"),
                                    {jose().cnpj, nome});
        QCOMPARE(agenda.buscar(jose().cnpj)->devedor, QStringLiteral("PRIMEIRO"));
        agenda.salvar(jose(), false);
        const QList<QVariantList> todas = linhas(agenda);
        // Still two rows: the save went into the first and left SEGUNDO alone.
        QCOMPARE(todas.size(), 2);
        QCOMPARE(todas[0][1].toString(), jose().devedor);
        QCOMPARE(todas[0][2].toString(), jose().end);
        QCOMPARE(todas[1][1].toString(), QStringLiteral("SEGUNDO"));
    }

    // Saving a known document again replaces its row instead of adding one,
    // also when the document is longer than its column.
    void salvarDeNovoAtualiza_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::newRow("CNPJ") << "11.222.333/0001-81";
        // These 25 characters are stored as the first 20, "11.222.333/0001-81 F". The second save
        // must search for the cut text; searching for all 25 would find nothing and add a third
        // row.
        QTest::newRow("maior que a coluna") << "11.222.333/0001-81 FILIAL";
    }

    void salvarDeNovoAtualiza()
    {
        QFETCH(QString, documento);
        QTemporaryDir pasta;
        AgendaDeDevedores agenda(pasta.path(), nullptr, nullptr);
        Contato c = jose();
        c.cnpj = documento;
        agenda.salvar(c, false);
        c.end = QStringLiteral("AV. CORRIGIDA, 200");
        agenda.salvar(c, false);
        Contato outro = jose();
        outro.cnpj = QStringLiteral("123.456.789-09");
        // Another document must get a row of its own, not overwrite the one already there.
        agenda.salvar(outro, false);
        const QList<QVariantList> todas = linhas(agenda);
        QCOMPARE(todas.size(), 2);
        QCOMPARE(todas[0][0].toString(), documento.left(20));
        QCOMPARE(todas[0][2].toString(), QStringLiteral("AV. CORRIGIDA, 200"));
        QCOMPARE(todas[1][0].toString(), outro.cnpj);
    }

    // With true as second argument, salvar() replaces just the name of a known document. For an
    // unknown one it adds a row holding document and name, with the other six columns NULL.
    void soNomeGuardaOResto()
    {
        QTemporaryDir pasta;
        AgendaDeDevedores agenda(pasta.path(), nullptr, nullptr);
        agenda.salvar(jose(), false);
        Contato novo{jose().cnpj, QStringLiteral("JOSE DA SILVA ME"), QStringLiteral("OUTRA RUA"),
                     QStringLiteral("OUTRO"), QStringLiteral("OUTRA"), QStringLiteral("SP"),
                     QStringLiteral("01001000"), QStringLiteral("11")};
        agenda.salvar(novo, true);
        novo.cnpj = QStringLiteral("123.456.789-09");
        agenda.salvar(novo, true);

        const QList<QVariantList> todas = linhas(agenda);
        QCOMPARE(todas.size(), 2);
        Contato esperado = jose();
        esperado.devedor = QStringLiteral("JOSE DA SILVA ME");
        QCOMPARE(colunas(*agenda.buscar(jose().cnpj)), colunas(esperado));
        QCOMPARE(todas[1][0].toString(), novo.cnpj);
        QCOMPARE(todas[1][1].toString(), novo.devedor);
        // Columns 0 and 1 are the document and the name, checked above. The index goes into the
        // message to show which column failed.
        for (int i = 2; i < 8; ++i)
            QVERIFY2(todas[1][i].isNull(), qPrintable(QString::number(i)));
    }

    // SQLite does not enforce declared text lengths, so the cut has to be made before the insert.
    // Each field gets 100 characters and must come back at exactly its width.
    void valoresCortadosNasLarguras()
    {
        QTemporaryDir pasta;
        AgendaDeDevedores agenda(pasta.path(), nullptr, nullptr);
        const auto longo = [](QChar c) { return QString(100, c); };
        agenda.salvar({longo(u'1'), longo(u'N'), longo(u'E'), longo(u'B'), longo(u'C'), longo(u'U'), longo(u'8'),
                       longo(u'T')},
                      false);
        const QList<QVariantList> todas = linhas(agenda);
        QCOMPARE(todas.size(), 1);
        // cnpj, devedor, end, bairro, cidade, uf, cep, telefone
        const QList<int> larguras{20, 45, 45, 20, 20, 2, 8, 30};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(todas[0][i].toString().size(), larguras[i]);
    }

    // Books created before the index existed get it when opened.
    void indiceDoDocumento_data()
    {
        // 0 leaves no file, 1 makes the table with one row, 2 a file of zero bytes, 3 a database
        // holding another table. The flag antigo tells whether jose() is already stored.
        QTest::addColumn<int>("arquivo");
        QTest::addColumn<bool>("antigo");
        QTest::newRow("arquivo novo") << 0 << false;
        QTest::newRow("arquivo antigo sem índice") << 1 << true;
        // Left by a first start on a full disk.
        QTest::newRow("arquivo vazio") << 2 << false;
        QTest::newRow("banco sem a tabela") << 3 << false;
    }

    // Whatever the file held, the book opens with its table and index.
    void indiceDoDocumento()
    {
        QFETCH(int, arquivo);
        QFETCH(bool, antigo);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("devedor.db3"));
        if (arquivo == 1 || arquivo == 3) {
            BancoDeDados velho = BancoDeDados::Local(caminho, nullptr, nullptr);
            velho.conectar();
            if (arquivo == 1) {
                velho.executar(AgendaDeDevedores::InstrucaoDeCriacao());
                velho.executar(QStringLiteral("INSERT INTO devedor (cnpj, devedor) VALUES (?, ?)"),
                               {jose().cnpj, jose().devedor});
            } else {
                velho.executar(QStringLiteral("CREATE TABLE outra (x INTEGER)"));
            }
        } else if (arquivo == 2) {
            QFile vazio(caminho);
            QVERIFY(vazio.open(QIODevice::WriteOnly));
        }
        AgendaDeDevedores agenda(pasta.path(), nullptr, nullptr);
        agenda.abrir();
        // Column 3 of the plan is its description. SELECT * matters: a query answered from the
        // index alone would say USING COVERING INDEX, which lacks the text searched for.
        QSqlQuery plano = agenda.banco().executar(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM devedor WHERE cnpj = ?"), {jose().cnpj});
        QVERIFY(plano.next());
        QVERIFY2(plano.value(3).toString().contains(QStringLiteral("USING INDEX")),
                 qPrintable(plano.value(3).toString()));
        QSqlQuery tabela = agenda.banco().executar(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'devedor'"));
        QVERIFY(tabela.next());
        QCOMPARE(tabela.value(0).toString(), AgendaDeDevedores::InstrucaoDeCriacao());
        // Checked before saving: opening must keep the old row and must not invent one in the
        // other three cases.
        QCOMPARE(agenda.buscar(jose().cnpj).has_value(), antigo);
        agenda.salvar(jose(), false);
        QCOMPARE(agenda.buscar(jose().cnpj)->devedor, jose().devedor);
    }

    // An unreadable file fails every entry point with a database error, is
    // left as it was, and leaves the book closed for the next attempt.
    void arquivoQueNaoEBanco()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("devedor.db3"));
        QByteArray lixo(4096, '\0');
        // A fixed formula, starting 13, 252, gives the same bytes on every run and no SQLite
        // header.
        for (int i = 0; i < lixo.size(); ++i)
            lixo[i] = char((i * 7919 + 13) % 256);
        {
            // The inner block closes the file, so all bytes are written before a book opens it.
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(lixo);
        }
        const QList<std::function<void(AgendaDeDevedores &)>> operacoes{
            [](AgendaDeDevedores &a) { a.abrir(); },
            [](AgendaDeDevedores &a) { a.buscar(jose().cnpj); },
            [](AgendaDeDevedores &a) { a.salvar(jose(), false); },
        };
        for (const auto &operacao : operacoes) {
            // A fresh book for each operation makes buscar() and salvar() meet the bad file on
            // their own, without an earlier abrir().
            AgendaDeDevedores agenda(pasta.path(), nullptr, nullptr);
            QVERIFY_THROWS_EXCEPTION(ErroDeBanco, operacao(agenda));
            QVERIFY(!agenda.aberta());
        }
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), lixo);
    }
};

QTEST_GUILESS_MAIN(TstAgendaDeDevedores)
#include "tst_agenda_de_devedores.moc"
