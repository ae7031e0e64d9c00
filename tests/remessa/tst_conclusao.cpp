/*
 * Concludes remittance files against a real test server and temporary program folders, then
 * compares the bytes on disk, the counters of the account's row and the session. Each server test
 * makes its own account; the presenter's connection does the work, while the notary's prepares the
 * row and reads it back. A conclusion takes digit and number from the row, saves the file, writes
 * the listing and then advances the counters, and the tests break that chain at different points.
 * initTestCase has to succeed first, since the helpers use the configurations and cipher it fills.
 */
#include "base/banco_de_dados.h"
#include "base/cifra.h"
#include "sessao/contas.h"
#include "sessao/inicio_da_sessao.h"
#include "arquivo_cheio.h"
#include "exemplos.h"
#include "remessa/core/arquivo_titulos.h"
#include "remessa/core/conclusao.h"
#include "remessa/core/escritor_remessa.h"
#include "reports/core/listagem_de_titulos.h"
#include "reports/core/saida_pdf.h"
#include "servidor_de_teste.h"
#include "trecho.h"
#include "processo.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <future>
#include <latch>
#include <thread>

using namespace Remessa;
using namespace ServidorDeTeste;

namespace {

// The columns of apres that a conclusion moves, read together so that one QCOMPARE covers them
// all. SecArq is the digit for the next file, Sequencial the number for its header, and gerados
// the titles counted on the day DtMov.
struct Contadores {
    QString secArq;
    qint64 sequencial;
    qint64 gerados;
    QDate dtMov;
    bool operator==(const Contadores &) const = default;
};

// QCOMPARE finds this function through the namespace of Contadores and prints both sides with it
// when they differ. QtTest frees the text with delete[], which is why it comes from qstrdup.
char *toString(const Contadores &c)
{
    return qstrdup(QStringLiteral("SecArq %1, Sequencial %2, gerados %3, DtMov %4")
                       .arg(c.secArq)
                       .arg(c.sequencial)
                       .arg(c.gerados)
                       .arg(c.dtMov.toString(Qt::ISODate))
                       .toUtf8()
                       .constData());
}

// A title of one line, with or without its co-debtor row.
QList<Registro> titulo(const QString &especie, const QString &numero, const QString &nossoNumero, bool solidario)
{
    Requerimento req = exemploRequerimento();
    exemploLinha(req, 1, especie, 1000, 1000);
    // Replaces what exemploLinha filled in, so that the tests of repeated titles control both
    // numbers. The values stay equal in all of them.
    req.setTexto(CampoDaLinha(CampoLinha::Numero, 1), numero);
    req.setTexto(CampoDaLinha(CampoLinha::NossoNumero, 1), nossoNumero);
    return ConverterRequerimento(req, solidario, QString());
}

// Two titles with a co-debtor (four rows); the request still on the form
// adds two titles without one: six rows, four titles.
Requerimento requerimentoComDoisTitulos()
{
    Requerimento req = exemploRequerimento();
    exemploLinha(req, 3, QStringLiteral("DMI"), 150000, 120000);
    exemploLinha(req, 4, QStringLiteral("CH"), 7, 7);
    return req;
}

// Puts four rows in the table: two titles, each with a debtor row and a co-debtor row. A file made
// from these alone therefore counts 4 rows but 2 titles.
void lancarDoisTitulosComSolidario(TabelasRemessa &tabelas, const Sessao &sessao)
{
    Requerimento req = exemploRequerimento();
    exemploLinha(req, 1, QStringLiteral("DM"), 123456, 100000);
    exemploLinha(req, 2, QStringLiteral("DMI"), 5000, 5000);
    GerarListagensParaArquivo(req, true, sessao, tabelas);
}

QStringList listaDeTitulosDoArquivo(const QByteArray &arquivo)
{
    QStringList linhas;
    // A line takes 600 bytes plus CR LF, hence steps of 602; an incomplete rest at the end is left
    // out. The header is element 0 and the trailer the last, so row n of the table is element n.
    for (qsizetype i = 0; i + 602 <= arquivo.size(); i += 602)
        linhas.append(QString::fromLatin1(arquivo.mid(i, 600)));
    return linhas;
}

QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    // A file that cannot be opened gives the same empty array as an empty one; the size check in
    // verificarArquivo then fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstConclusao : public QObject {
    Q_OBJECT

    static inline const QString SenhaDasContas = QStringLiteral("senha certa");
    // These stay empty until initTestCase has found the server. The helpers below dereference them
    // without asking, so they can be called from the tests but not before.
    std::optional<Configuracao> configuracao_;
    std::optional<Configuracao> admin_;
    std::optional<CifraDeCampos> cifra_;

    // The notary's side: sets up rows and reads them back.
    BancoDeDados conexao() const
    {
        // Opens a new connection at each call, apart from the session under test. Under InnoDB's
        // default isolation it sees what that session committed, not what it still holds in a
        // transaction.
        BancoDeDados banco = BancoDeDados::Servidor(*admin_, admin_->bancoContas, nullptr, nullptr);
        banco.conectar();
        return banco;
    }

    // The presenter's side, logged in as `usuario`, as the program's session.
    BancoDeDados conexaoDe(const QString &usuario) const
    {
        // Same server and database as the program's configuration, with the presenter's own login,
        // so the tests run with the rights a presenter has and not with those of the notary.
        const Configuracao c = configuracao_->comLogin(usuario, SenhaDasContas);
        BancoDeDados banco = BancoDeDados::Servidor(c, c.bancoContas, nullptr, nullptr);
        banco.conectar();
        return banco;
    }

    // A new presenter account, without Codigoprinc.
    QString novaConta(const QString &prefixo, const QString &codigo = QStringLiteral("0308"),
                      const QString &nome = QStringLiteral("ESCRITÓRIO MODELO"))
    {
        const QString usuario = usuarioUnico(prefixo);
        const bool criada =
            criarConta(usuario, SenhaDasContas,
                       DadosDoApresentante({{QStringLiteral("Codigo"), codigo},
                                            {QStringLiteral("NomeApres"), nome},
                                            {QStringLiteral("Sequencial"), QStringLiteral("0")}}));
        // QVERIFY cannot be used in a function that returns a value, so failure comes back as an
        // empty name, which each caller checks before going on.
        return criada ? usuario : QString();
    }

    // The session as the login leaves it on the presenter's connection, the new-day reset included.
    Sessao entrar(BancoDeDados &banco) const
    {
        Contas contas(banco, *cifra_);
        Sessao sessao;
        // Reads the account through the presenter's own connection. What the session learns here
        // is a copy: later changes to the row do not reach it, which several tests rely on.
        AbrirSessao(sessao, contas.minhaConta().value_or(Conta()), contas);
        return sessao;
    }

    Contadores contadores(const QString &usuario) const
    {
        BancoDeDados banco = conexao();
        QSqlQuery q = banco.executar(
            QStringLiteral("SELECT SecArq, Sequencial, gerados, DtMov FROM apres WHERE Usuario = ?"), {usuario});
        // Without a row the result is empty and zero rather than a failure, so a comparison with
        // real counters shows the missing account.
        if (!q.next())
            return {};
        return {q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toDate()};
    }

    static QDate hojeNoServidor(BancoDeDados &banco) { return DataDoServidor(banco).first; }

    static GravarListagem listagemReal(const Sessao &sessao)
    {
        // Holds the session by reference, so the listing is built from the session as it stands
        // when the conclusion calls it. The session must outlive the function returned.
        return [&sessao](const TabelaRegistros &titulos, const QString &pdf) {
            Relatorio::ListagemDeTitulos listagem = Relatorio::MontarListagemDeTitulos(titulos, sessao);
            Relatorio::GerarPdfDoRelatorio(listagem.documento, pdf);
            return listagem.avisos;
        };
    }

    static QString nomeEsperado(const QDate &dia, const QString &digito)
    {
        // For 5 March 2023 and digit 1 this gives B000 + 0503 + . + 23 + 1, or B0000503.231. The
        // fixed zeros fit sessions without a Codigoprinc, such as those of novaConta.
        return QStringLiteral("B000") + dia.toString(QStringLiteral("ddMM")) + u'.' + dia.toString(QStringLiteral("yy"))
               + digito;
    }

    // The remittance file as the layout frames it: 600 bytes and CR LF per
    // line, numbered 1, 2, ..., with the header's counts and number.
    static void verificarArquivo(const QByteArray &arquivo, int registros, int titulos, qint64 nrseqrem,
                                 const QDate &dia)
    {
        // Header and trailer add two lines to the rows: 6 rows make 8 lines, or 4816 bytes. This
        // comes first because a wrong size returns here, before the slices below could reach past
        // the end.
        QCOMPARE(arquivo.size(), qsizetype(602) * (registros + 2));
        for (int i = 0; i < registros + 2; ++i) {
            const QByteArray linha = arquivo.mid(i * 602, 602);
            QVERIFY2(linha.endsWith("\r\n"), qPrintable(QString::number(i)));
            // Plain printable ASCII throughout, so an accent that escaped the folding is caught
            // wherever it stands.
            for (char c : linha.first(600))
                QVERIFY2(c >= 0x20 && c <= 0x7e, qPrintable(QString::number(i)));
            // trecho counts positions from 1, as the layout does: 597 with width 4 is the end of
            // the 600 bytes. With 6 rows the header is numbered 0001 and the trailer 0008.
            QCOMPARE(trecho(linha, 597, 4), QByteArray::number(i + 1).rightJustified(4, '0'));
        }
        const QByteArray cabecalho = arquivo.first(600), rodape = arquivo.sliced(arquivo.size() - 602, 600);
        QCOMPARE(trecho(cabecalho, 1, 1), QByteArray("0"));
        QCOMPARE(trecho(cabecalho, 45, 8), dia.toString(QStringLiteral("ddMMyyyy")).toLatin1());
        // The number is the one the row held before the conclusion advanced it: 0 for a new
        // account, or 41 written as 000041.
        QCOMPARE(trecho(cabecalho, 62, 6), QByteArray::number(nrseqrem).rightJustified(6, '0'));
        // The first count takes in co-debtor rows, the second does not: two titles with co-debtors
        // and two without give 0006 and 0004.
        QCOMPARE(trecho(cabecalho, 68, 4), QByteArray::number(registros).rightJustified(4, '0'));
        QCOMPARE(trecho(cabecalho, 72, 4), QByteArray::number(titulos).rightJustified(4, '0'));
        QCOMPARE(trecho(rodape, 1, 1), QByteArray("9"));
        QCOMPARE(trecho(rodape, 45, 8), dia.toString(QStringLiteral("ddMMyyyy")).toLatin1());
    }

    // Every file of the folder with its bytes, hidden ones too.
    static QMap<QString, QByteArray> arquivosDaPasta(const QString &pasta)
    {
        // Keyed by name, so one comparison of two such maps reveals a file added, removed, renamed
        // or rewritten. Subfolders are not entered.
        QMap<QString, QByteArray> arquivos;
        for (const QString &nome : QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System))
            arquivos.insert(nome, ler(pasta + u'/' + nome));
        return arquivos;
    }

    // Writes no PDF, so the day's folder holds just the remittance files and they can be counted.
    static QStringList semListagem(const TabelaRegistros &, const QString &) { return {}; }

    // A conclusion that the name of its file stopped, leaving everything as it was.
    struct Parada {
        // Empty when the conclusion went through, so each caller first checks that it is set and
        // then looks inside.
        std::optional<ArquivoExistente> excecao;
        bool listou = false;
    };

    static Parada concluirParado(TabelasRemessa &tabelas, const Requerimento &requerimento, Sessao &sessao,
                                 const QString &pastaPrograma, BancoDeDados &banco)
    {
        Parada p;
        try {
            // Tries the conclusion with a listing that merely records its call. ArquivoExistente
            // is caught and kept; a different exception is not handled here and goes on to the
            // caller. A conclusion stopped by the name must not reach the listing, which is what
            // listou tells.
            ConcluirArquivo(tabelas, requerimento, false, sessao, pastaPrograma, banco,
                            [&p](const TabelaRegistros &, const QString &) {
                                p.listou = true;
                                return QStringList();
                            });
        } catch (const ArquivoExistente &e) {
            p.excecao = e;
        }
        return p;
    }

    // The conclusion leaves nothing in the program folder but the files' own folders.
    static void semArquivosDeTrabalho(const QString &pastaPrograma)
    {
        QCOMPARE(QDir(pastaPrograma).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("Arquivos")});
    }

private slots:
    // QtTest runs this before the tests, and a failure here keeps them from running at all, so
    // they can count on a reachable server. The notary's configuration is read from its own ini,
    // found from the path of the program's.
    void initTestCase()
    {
        QVERIFY(disponivel());
        configuracao_ = configuracao();
        admin_ = Configuracao::Ler(IniDoAdmin(arquivoDeConfiguracao()));
        cifra_.emplace(configuracao_->senhaCamposContas);
    }

    void concluiEmContaNova()
    {
        const QString usuario = novaConta(QStringLiteral("conclui"));
        QVERIFY(!usuario.isEmpty());
        BancoDeDados banco = conexaoDe(usuario);
        Sessao sessao = entrar(banco);
        const QDate hoje = sessao.Dataser;
        QTemporaryDir programa;
        TabelasRemessa tabelas;
        // Four rows in the table; the request passed below adds two more from the form, without
        // co-debtors. That makes the 6 rows and 4 titles checked further down.
        lancarDoisTitulosComSolidario(tabelas, sessao);

        const ResultadoDaConclusao r = ConcluirArquivo(tabelas, requerimentoComDoisTitulos(), false, sessao,
                                                       programa.path(), banco, listagemReal(sessao));

        const QString pastaDoDia =
            programa.path() + QStringLiteral("/Arquivos/0308/") + hoje.toString(QStringLiteral("ddMMyyyy"));
        QCOMPARE(r.pastaDoDia, pastaDoDia);
        QCOMPARE(r.nomeDoArquivo, nomeEsperado(hoje, QStringLiteral("1")));
        QCOMPARE(r.titulos, 4);
        QVERIFY2(r.contadoresAvancados, qPrintable(r.motivoSemContadores));
        QVERIFY(r.motivoSemContadores.isEmpty());
        QVERIFY(r.falhaDaListagem.isEmpty());

        const QByteArray arquivo = ler(pastaDoDia + u'/' + r.nomeDoArquivo);
        verificarArquivo(arquivo, 6, 4, 0, hoje);
        // The conclusion leaves its header and the form's rows in the tables, so generating the
        // file once more from them must give the same bytes.
        QCOMPARE(arquivo, GerarArquivoRemessa(tabelas));
        // Element 0 is the header and 1 to 4 are the rows already in the table, so the form's two
        // titles are elements 5 and 6. Here mid counts from 0, unlike trecho: 216 is position 217
        // of the layout.
        const QStringList linhas = listaDeTitulosDoArquivo(arquivo);
        QCOMPARE(linhas[5].mid(216, 11).trimmed(), QStringLiteral("NF3")); // the form's lines come last
        QCOMPARE(linhas[6].mid(216, 11).trimmed(), QStringLiteral("NF4"));

        // The listing takes the full name of the remittance file with .pdf added, and no other
        // file may remain in the day's folder.
        QCOMPARE(QDir(pastaDoDia).entryList(QDir::Files, QDir::Name),
                 (QStringList{r.nomeDoArquivo, r.nomeDoArquivo + QStringLiteral(".pdf")}));
        const QString pdf = pastaDoDia + u'/' + r.nomeDoArquivo + QStringLiteral(".pdf");
        // Reads the words back out of the PDF with the pdftotext program, which has to be
        // installed where the tests run.
        const QString texto =
            SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY2(texto.contains(r.nomeDoArquivo), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("MARIA SOUZA COMERCIO")), qPrintable(texto));
        semArquivosDeTrabalho(programa.path());

        // The digit goes from 1 to 2, the number from 0 to 1, and the count from 0 to 4, which is
        // titles and not the 6 rows.
        QCOMPARE(contadores(usuario), (Contadores{QStringLiteral("2"), 1, 4, hoje}));
        QCOMPARE(sessao.Gerados, 4);
        QCOMPARE(sessao.Dataser, hoje);
        // The session still holds digit 1, that of the file just made, while the row already holds
        // 2 for the next.
        QCOMPARE(sessao.seqarq, 1);
    }

    // The row's counters, whatever the session read at login, decide the
    // file's digit and number and what is stored after it.
    void contadoresDaLinha_data()
    {
        QTest::addColumn<QString>("secArq");
        QTest::addColumn<int>("gerados");
        QTest::addColumn<int>("diasDoMovimento");
        QTest::addColumn<QString>("proximo");
        QTest::addColumn<int>("geradosDepois");

        // Each conclusion here makes 4 titles: 7 + 4 = 11 while the day is the same. The digit
        // runs from 1 to 9 and then returns to 1, with no 0.
        QTest::newRow("9 volta a 1, contagem do dia cresce") << "9" << 7 << 0 << "1" << 11;
        QTest::newRow("5 passa a 6") << "5" << 0 << 0 << "6" << 4;
        // A new day restarts the count, so 4 and not 11, but the digit goes on from 8 to 9.
        QTest::newRow("movimento de ontem recomeça a contagem") << "8" << 7 << -1 << "9" << 4;
    }

    void contadoresDaLinha()
    {
        QFETCH(QString, secArq);
        QFETCH(int, gerados);
        QFETCH(int, diasDoMovimento);
        QFETCH(QString, proximo);
        QFETCH(int, geradosDepois);

        const QString usuario = novaConta(QStringLiteral("digito"));
        QVERIFY(!usuario.isEmpty());
        BancoDeDados banco = conexaoDe(usuario);
        Sessao sessao = entrar(banco);
        const QDate hoje = sessao.Dataser;
        // Changes the row after the login, so the session still holds the counters of a new
        // account. The file must show digit secArq and number 41 from the row; digit 1 and number
        // 0 would mean that the session's copy was used.
        conexao().executar(QStringLiteral("UPDATE apres SET SecArq = ?, Sequencial = 41, gerados = ?, DtMov = ? "
                                      "WHERE Usuario = ?"),
                       {secArq, gerados, hoje.addDays(diasDoMovimento), usuario});
        QTemporaryDir programa;
        TabelasRemessa tabelas;
        lancarDoisTitulosComSolidario(tabelas, sessao);

        const ResultadoDaConclusao r = ConcluirArquivo(tabelas, requerimentoComDoisTitulos(), false, sessao,
                                                       programa.path(), banco, listagemReal(sessao));

        QVERIFY2(r.contadoresAvancados, qPrintable(r.motivoSemContadores));
        QCOMPARE(r.nomeDoArquivo, nomeEsperado(hoje, secArq));
        verificarArquivo(ler(r.pastaDoDia + u'/' + r.nomeDoArquivo), 6, 4, 41, hoje);
        // The date stored is today's even when the row held yesterday's, and the number moves from
        // 41 to 42 whatever the digit does.
        QCOMPARE(contadores(usuario), (Contadores{proximo, 42, geradosDepois, hoje}));
        QCOMPARE(sessao.Gerados, geradosDepois);
    }

    void duasSessoesUmaAposAOutra()
    {
        const QString usuario = novaConta(QStringLiteral("sessoes"));
        QVERIFY(!usuario.isEmpty());
        BancoDeDados banco1 = conexaoDe(usuario), banco2 = conexaoDe(usuario);
        Sessao primeira = entrar(banco1);
        Sessao segunda = entrar(banco2); // read before the first concludes: stale afterwards
        const QDate hoje = primeira.Dataser;
        QTemporaryDir programa;

        TabelasRemessa tabelas1, tabelas2;
        lancarDoisTitulosComSolidario(tabelas1, primeira);
        lancarDoisTitulosComSolidario(tabelas2, segunda);
        // An empty request adds no title, so each file has just the 4 rows and 2 titles of its
        // table.
        const ResultadoDaConclusao r1 = ConcluirArquivo(tabelas1, Requerimento(), false, primeira, programa.path(),
                                                        banco1, listagemReal(primeira));
        const ResultadoDaConclusao r2 = ConcluirArquivo(tabelas2, Requerimento(), false, segunda, programa.path(),
                                                        banco2, listagemReal(segunda));

        QCOMPARE(r1.nomeDoArquivo, nomeEsperado(hoje, QStringLiteral("1")));
        QCOMPARE(r2.nomeDoArquivo, nomeEsperado(hoje, QStringLiteral("2")));
        verificarArquivo(ler(r1.pastaDoDia + u'/' + r1.nomeDoArquivo), 4, 2, 0, hoje);
        // The second session read digit 1 and number 0 at login, yet its file carries digit 2 and
        // number 1, which the first conclusion left in the row.
        verificarArquivo(ler(r2.pastaDoDia + u'/' + r2.nomeDoArquivo), 4, 2, 1, hoje);
        QCOMPARE(contadores(usuario), (Contadores{QStringLiteral("3"), 2, 4, hoje}));
        // The second session's count becomes the row's total, 2 + 2 = 4, so it includes the titles
        // concluded by the first.
        QCOMPARE(segunda.Gerados, 4);
    }

    // Another session holds the account row while this one concludes: this
    // one waits for it and then takes the digit and number after its own.
    void duasSessoesAoMesmoTempo()
    {
        const QString usuario = novaConta(QStringLiteral("concorrente"));
        QVERIFY(!usuario.isEmpty());
        BancoDeDados banco = conexaoDe(usuario);
        Sessao sessao = entrar(banco);
        const QDate hoje = sessao.Dataser;
        // The server's id for the conclusion's connection lets the other thread find it in the
        // process list and see it waiting.
        QSqlQuery id = banco.executar(QStringLiteral("SELECT CONNECTION_ID()"));
        QVERIFY(id.next());
        const qint64 conexaoDaConclusao = id.value(0).toLongLong();

        // Holds back the main thread until the other one has the row. Without it the conclusion
        // could lock the row first, and there would be no wait to observe.
        std::promise<void> travou;
        // Tells the catch block whether the promise was already fulfilled: setting it twice
        // throws, and not setting it would leave the main thread waiting. One thread alone uses
        // it, so a plain bool is enough.
        bool avisou = false;
        std::atomic<bool> viuAEspera = false;
        QString falhaDaOutra;
        std::thread outra([&] {
            try {
                // Opened inside the thread, because a Qt database connection may be used only in
                // the thread that created it.
                BancoDeDados b = conexao();
                b.iniciarTransacao();
                b.executar(QStringLiteral("SELECT Sequencial FROM apres WHERE id = ? FOR UPDATE"), {sessao.idConta});
                avisou = true;
                travou.set_value();
                // Looks up to 300 times with pauses of 100 ms, some 30 seconds, and stops as soon
                // as the wait is seen. If it is not seen the thread still goes on and releases the
                // row, and the check of viuAEspera reports it.
                for (int i = 0; i < 300 && !viuAEspera; ++i) {
                    QSqlQuery espera = b.executar(
                        QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ? AND INFO "
                                       "LIKE ?"),
                        {conexaoDaConclusao, QStringLiteral("%FOR UPDATE%")});
                    viuAEspera = espera.next() && espera.value(0).toInt() == 1;
                    if (!viuAEspera)
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                // Does what a conclusion by this other session would do to digit and number,
                // leaving gerados at 0. The confirmar that follows releases the row, and the
                // waiting conclusion then reads digit 2 and number 1.
                b.executar(QStringLiteral("UPDATE apres SET SecArq = '2', Sequencial = Sequencial + 1 WHERE id = ?"),
                           {sessao.idConta});
                b.confirmar();
            } catch (const Erro &e) {
                falhaDaOutra = e.mensagem();
                if (!avisou)
                    travou.set_value();
            }
        });
        travou.get_future().wait();

        QTemporaryDir programa;
        TabelasRemessa tabelas;
        lancarDoisTitulosComSolidario(tabelas, sessao);
        const ResultadoDaConclusao r =
            ConcluirArquivo(tabelas, Requerimento(), false, sessao, programa.path(), banco, listagemReal(sessao));
        // Joined before the first check: a failed check returns from the test, and destroying a
        // thread that was not joined ends the whole program.
        outra.join();

        // QtTest's checks stay in the main thread, so the other thread hands over its error as
        // text.
        QVERIFY2(falhaDaOutra.isEmpty(), qPrintable(falhaDaOutra));
        QVERIFY(viuAEspera);
        QCOMPARE(r.nomeDoArquivo, nomeEsperado(hoje, QStringLiteral("2")));
        verificarArquivo(ler(r.pastaDoDia + u'/' + r.nomeDoArquivo), 4, 2, 1, hoje);
        // Two steps were taken, the other session's and this one's: digit 1 to 2 to 3, number 0 to
        // 1 to 2. The 2 titles are this conclusion's alone.
        QCOMPARE(contadores(usuario), (Contadores{QStringLiteral("3"), 2, 2, hoje}));
    }

    // Two presenters conclude at the same time from one program folder, where
    // another program's work files lie: each file holds its own header and
    // titles only, and the other program's files stay as they were.
    void duasContasNaMesmaPastaDoPrograma()
    {
        // Gathers what each thread reads and writes, one object per thread, so that the two share
        // nothing but the program folder and the server. Inside this test it hides the account
        // type of the same name that entrar uses.
        struct Conta {
            QString usuario, nome;
            Sessao sessao;
            TabelasRemessa tabelas;
            ResultadoDaConclusao resultado;
            QString falha;
        };
        Conta contas[2];
        contas[0].nome = QStringLiteral("ESCRITORIO MODELO");
        contas[1].nome = QStringLiteral("COBRANCAS BETA");
        const QString codigos[2] = {QStringLiteral("0308"), QStringLiteral("0417")};
        QTemporaryDir programa;
        const QByteArray alheio("registro de outro programa\r\n");
        const QStringList deOutroPrograma{QStringLiteral("HEAD1.TXT"), QStringLiteral("TRAN1.TXT"),
                                          QStringLiteral("TRAI1.TXT")};
        // Placed directly in the program folder, where both conclusions run, so that a conclusion
        // which wrote or cleared files of these names would change or remove them.
        for (const QString &nome : deOutroPrograma) {
            QFile f(programa.filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(alheio) == alheio.size());
        }
        // Full files, so that the two conclusions overlap.
        QList<Registro> titulos = TitulosDeUmArquivoCheio();
        for (int i = 0; i < 2; ++i) {
            contas[i].usuario = novaConta(QStringLiteral("pasta"), codigos[i], contas[i].nome);
            QVERIFY(!contas[i].usuario.isEmpty());
            // Serves the login alone and closes at the end of this turn; each thread opens a
            // connection of its own below.
            BancoDeDados banco = conexaoDe(contas[i].usuario);
            contas[i].sessao = entrar(banco);
            // Marks the account's rows with its own name, so that a title which ended up in the
            // other's file can be recognised. The same list is marked again for the second
            // account.
            for (Registro &r : titulos)
                r.setTexto(Transacao::NMDEVEDOR, QStringLiteral("DEVEDOR DE ") + contas[i].nome);
            contas[i].tabelas.titulos.acrescentar(titulos);
        }

        // Both threads connect first and then wait for each other here, so that the time a login
        // takes does not set one conclusion ahead of the other.
        std::latch largada(2);
        const auto concluir = [&](Conta &c) {
            try {
                BancoDeDados banco = conexaoDe(c.usuario);
                largada.arrive_and_wait();
                c.resultado = ConcluirArquivo(c.tabelas, Requerimento(), false, c.sessao, programa.path(), banco,
                                              [](const TabelaRegistros &, const QString &) { return QStringList(); });
            } catch (const Erro &e) {
                c.falha = e.mensagem();
            }
        };
        // std::ref makes the thread work on the element itself. Passing the element directly would
        // give it a copy, and the results read after the join would be missing.
        std::thread primeira(concluir, std::ref(contas[0]));
        std::thread segunda(concluir, std::ref(contas[1]));
        primeira.join();
        segunda.join();

        for (const Conta &c : contas) {
            QVERIFY2(c.falha.isEmpty(), qPrintable(c.falha));
            const QByteArray arquivo = ler(c.resultado.pastaDoDia + u'/' + c.resultado.nomeDoArquivo);
            // Position 5 of the header holds the presenter's name. In the next check, 602 skips
            // the header line and 298 is where the debtor's name begins in the first title.
            QVERIFY2(trecho(arquivo, 5, 40).startsWith(c.nome.toLatin1()), trecho(arquivo, 5, 40).constData());
            QVERIFY2(trecho(arquivo, 602 + 298, 45).startsWith("DEVEDOR DE " + c.nome.toLatin1()),
                     trecho(arquivo, 602 + 298, 45).constData());
            // Compares the whole file with one generated from the account's own tables, so a
            // foreign line is caught anywhere, not just in the first title.
            QVERIFY(arquivo == GerarArquivoRemessa(c.tabelas));
        }
        for (const QString &nome : deOutroPrograma)
            QCOMPARE(ler(programa.filePath(nome)), alheio);
    }

    // The login no longer reaches its row (the notary's office renamed it
    // while the session ran): the file stays, the counters are not touched.
    void contaSemLinhaNoServidor()
    {
        const QString usuario = novaConta(QStringLiteral("semlinha"));
        QVERIFY(!usuario.isEmpty());
        BancoDeDados banco = conexaoDe(usuario);
        Sessao sessao = entrar(banco);
        const QDate hoje = sessao.Dataser;
        const QString renomeado = usuario + QStringLiteral("_r");
        // The presenter stays connected under the old login while the row moves to the new name,
        // so the conclusion looks for its row and finds none. The counters are then read under the
        // new name.
        conexao().executar(QStringLiteral("UPDATE apres SET Usuario = ? WHERE Usuario = ?"), {renomeado, usuario});
        const Contadores antes = contadores(renomeado);
        QTemporaryDir programa;
        TabelasRemessa tabelas;
        lancarDoisTitulosComSolidario(tabelas, sessao);

        const ResultadoDaConclusao r = ConcluirArquivo(tabelas, requerimentoComDoisTitulos(), false, sessao,
                                                       programa.path(), banco, listagemReal(sessao));

        QVERIFY(!r.contadoresAvancados);
        QVERIFY2(r.motivoSemContadores.contains(QStringLiteral("não foi encontrada")), qPrintable(r.motivoSemContadores));
        // With no row to read, the file takes digit 1 and number 0, which the session holds from
        // the login.
        QCOMPARE(r.nomeDoArquivo, nomeEsperado(hoje, QStringLiteral("1")));
        verificarArquivo(ler(r.pastaDoDia + u'/' + r.nomeDoArquivo), 6, 4, 0, hoje);
        QCOMPARE(contadores(renomeado), antes);
    }

    // Failures before the file is saved: no file, the row untouched and
    // released, the tables and the session as they were.
    void falhaAntesDoArquivo_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("pasta do programa é um arquivo") << "programa";
        QTest::newRow("nome do arquivo ocupado por uma pasta") << "ocupado";
        QTest::newRow("nenhum título para o arquivo") << "vazio";
    }

    void falhaAntesDoArquivo()
    {
        QFETCH(QString, caso);
        const QString usuario = novaConta(QStringLiteral("falha"));
        QVERIFY(!usuario.isEmpty());
        BancoDeDados banco = conexaoDe(usuario);
        Sessao sessao = entrar(banco);
        const QDate hoje = sessao.Dataser;
        // Sets the row apart from the session, which still holds digit 1 and number 0. If the
        // failed conclusion copied the row's counters into the session, the checks of seqarq and
        // seqnum below would show it.
        conexao().executar(QStringLiteral("UPDATE apres SET SecArq = '5', Sequencial = 9 WHERE Usuario = ?"), {usuario});
        const Contadores antes = contadores(usuario);

        QTemporaryDir raiz;
        QString programa = raiz.filePath(QStringLiteral("programa"));
        const QString pastaDoDia =
            programa + QStringLiteral("/Arquivos/0308/") + hoje.toString(QStringLiteral("ddMMyyyy"));
        // A plain file stands where the program folder should be, so the folders for the day
        // cannot be created beneath it.
        if (caso == u"programa") {
            QFile ocupado(programa);
            QVERIFY(ocupado.open(QIODevice::WriteOnly));
        } else if (caso == u"ocupado") {
            // The folder carries digit 5, the one in the row, since that is the name the
            // conclusion will try to write.
            QVERIFY(QDir().mkpath(pastaDoDia + u'/' + nomeEsperado(hoje, QStringLiteral("5"))));
        }
        TabelasRemessa tabelas;
        if (caso != u"vazio")
            lancarDoisTitulosComSolidario(tabelas, sessao);
        // In the empty case the form has no titles either, so nothing is left to write.
        const Requerimento requerimento = caso == u"vazio" ? Requerimento() : requerimentoComDoisTitulos();
        const QList<Registro> titulosAntes = tabelas.titulos.registros();
        const QList<Registro> cabecalhoAntes = tabelas.cabecalho.registros();
        bool listou = false;

        QVERIFY_THROWS_EXCEPTION(Erro, ConcluirArquivo(tabelas, requerimento, false, sessao, programa, banco,
                                                       [&listou](const TabelaRegistros &, const QString &) {
                                                           listou = true;
                                                           return QStringList();
                                                       }));

        // The listing comes after the file is saved, so a failure before that point must not reach
        // it.
        QVERIFY(!listou);
        QCOMPARE(contadores(usuario), antes);
        // The form's titles must not stay in the table after a failure; otherwise a second try
        // would add them again.
        QCOMPARE(tabelas.titulos.registros(), titulosAntes);
        QCOMPARE(tabelas.cabecalho.registros(), cabecalhoAntes);
        QCOMPARE(sessao.seqarq, 1);
        QCOMPARE(sessao.seqnum, 0);
        QCOMPARE(sessao.Gerados, 0);
        // A folder that does not exist also lists as empty, which covers the case where the
        // program folder is a file. The folder occupying the name is not counted, since just files
        // are listed.
        QCOMPARE(QDir(pastaDoDia).entryList(QDir::Files | QDir::Hidden), QStringList());
        if (caso != u"programa")
            semArquivosDeTrabalho(programa);

        // Released: another connection locks the row at once.
        BancoDeDados outra = conexao();
        // Two seconds are enough for a free row. If the conclusion still held it, the SELECT below
        // would soon end in an error instead of waiting out the server's usual limit.
        outra.executar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 2"));
        outra.iniciarTransacao();
        QSqlQuery q =
            outra.executar(QStringLiteral("SELECT SecArq FROM apres WHERE Usuario = ? FOR UPDATE"), {usuario});
        QVERIFY(q.next());
        outra.desfazer();
    }

    // Once the file is saved it stays: a failed listing still advances the
    // counters; a connection lost on the way leaves them and says why.
    void falhaDepoisDoArquivo_data()
    {
        QTest::addColumn<bool>("conexaoPerdida");
        QTest::newRow("a listagem falha") << false;
        QTest::newRow("a conexão cai durante a listagem") << true;
    }

    void falhaDepoisDoArquivo()
    {
        QFETCH(bool, conexaoPerdida);
        const QString usuario = novaConta(QStringLiteral("depois"));
        QVERIFY(!usuario.isEmpty());
        BancoDeDados banco = conexaoDe(usuario);
        Sessao sessao = entrar(banco);
        const QDate hoje = sessao.Dataser;
        QSqlQuery id = banco.executar(QStringLiteral("SELECT CONNECTION_ID()"));
        QVERIFY(id.next());
        const qint64 conexaoDaConclusao = id.value(0).toLongLong();
        const Contadores antes = contadores(usuario);
        QTemporaryDir programa;
        TabelasRemessa tabelas;
        lancarDoisTitulosComSolidario(tabelas, sessao);

        const ResultadoDaConclusao r = ConcluirArquivo(
            tabelas, Requerimento(), false, sessao, programa.path(), banco,
            [&](const TabelaRegistros &, const QString &) -> QStringList {
                // The listing runs between saving the file and writing the counters, which makes
                // it the place to cut the connection from outside. It then returns normally, so
                // the loss is met first at the counters.
                if (conexaoPerdida) {
                    conexao().executar(QStringLiteral("KILL CONNECTION ?"), {conexaoDaConclusao});
                    return {};
                }
                // An error from the listing is caught by the conclusion and handed back in
                // falhaDaListagem, not thrown to the caller.
                throw Erro(QStringLiteral("disco cheio"));
            });

        QCOMPARE(r.nomeDoArquivo, nomeEsperado(hoje, QStringLiteral("1")));
        verificarArquivo(ler(r.pastaDoDia + u'/' + r.nomeDoArquivo), 4, 2, 0, hoje);
        semArquivosDeTrabalho(programa.path());
        if (conexaoPerdida) {
            QVERIFY(!r.contadoresAvancados);
            QVERIFY(!r.motivoSemContadores.isEmpty());
            // The window's message says this part itself.
            QVERIFY2(!r.motivoSemContadores.contains(QStringLiteral("contadores")), qPrintable(r.motivoSemContadores));
            // The file is on disk but the row still holds digit 1 and number 0; arquivoPendente
            // starts from this same state.
            QCOMPARE(contadores(usuario), antes);
        } else {
            QVERIFY2(r.contadoresAvancados, qPrintable(r.motivoSemContadores));
            QCOMPARE(r.falhaDaListagem, QStringLiteral("disco cheio"));
            QCOMPARE(contadores(usuario), (Contadores{QStringLiteral("2"), 1, 2, hoje}));
        }
        // Holds in both cases: the session counts the 2 titles of the saved file even when the row
        // could not be advanced.
        QCOMPARE(sessao.Gerados, 2);
    }

    // The connection was lost (or the program killed) after the file was
    // saved and before the counters were written. The next conclusion writes
    // nothing and reports the file pending; registering it advances the
    // counters as that conclusion would have, once.
    void arquivoPendente_data()
    {
        QTest::addColumn<bool>("outraSessaoAvancou");
        QTest::newRow("registrado uma vez só") << false;
        QTest::newRow("outra sessão avançou os contadores antes") << true;
    }

    void arquivoPendente()
    {
        QFETCH(bool, outraSessaoAvancou);
        const QString usuario = novaConta(QStringLiteral("pendente"));
        QVERIFY(!usuario.isEmpty());
        QDate hoje;
        QString pastaDoDia;
        // Declared outside the block below, so that the folder outlives the first session and the
        // second one meets the file it left.
        QTemporaryDir programa;
        {
            BancoDeDados banco = conexaoDe(usuario);
            Sessao sessao = entrar(banco);
            hoje = sessao.Dataser;
            QSqlQuery id = banco.executar(QStringLiteral("SELECT CONNECTION_ID()"));
            QVERIFY(id.next());
            const qint64 conexaoDaConclusao = id.value(0).toLongLong();
            TabelasRemessa tabelas;
            lancarDoisTitulosComSolidario(tabelas, sessao);
            const ResultadoDaConclusao r = ConcluirArquivo(
                tabelas, Requerimento(), false, sessao, programa.path(), banco,
                [&](const TabelaRegistros &, const QString &) {
                    conexao().executar(QStringLiteral("KILL CONNECTION ?"), {conexaoDaConclusao});
                    return QStringList();
                });
            QVERIFY(!r.contadoresAvancados);
            pastaDoDia = r.pastaDoDia;
        }
        const Contadores antes = contadores(usuario);
        // The row was not advanced: it still offers digit 1 and number 0, the same that the saved
        // file carries.
        QCOMPARE(antes, (Contadores{QStringLiteral("1"), 0, 0, hoje}));
        const QString pendente = nomeEsperado(hoje, QStringLiteral("1"));
        const QMap<QString, QByteArray> arquivosAntes = arquivosDaPasta(pastaDoDia);
        QVERIFY(arquivosAntes.contains(pendente));

        // The program starts again, with other titles.
        BancoDeDados banco = conexaoDe(usuario);
        Sessao sessao = entrar(banco);
        TabelasRemessa tabelas;
        lancarDoisTitulosComSolidario(tabelas, sessao);
        const QList<Registro> titulosAntes = tabelas.titulos.registros();
        // A copy for comparing afterwards, because the conclusion takes the session by reference
        // and could change it before it stops.
        const Sessao sessaoAntes = sessao;

        const Parada parada = concluirParado(tabelas, requerimentoComDoisTitulos(), sessao, programa.path(), banco);

        QVERIFY(parada.excecao);
        // Pending means that the file under the next name carries the number and presenter the row
        // would give it now. Compare arquivoExistenteNaoPendente, where one of these differs.
        QCOMPARE(parada.excecao->situacao(), ArquivoExistente::Pendente);
        QCOMPARE(parada.excecao->nomeDoArquivo(), pendente);
        QCOMPARE(parada.excecao->pastaDoDia(), pastaDoDia);
        // These are the 2 titles of the file on disk, not the 4 that the new table and form would
        // make.
        QCOMPARE(parada.excecao->titulos(), 2);
        const QString pergunta = parada.excecao->mensagem();
        QVERIFY2(pergunta.startsWith(QStringLiteral("O arquivo %1, com 2 títulos, já está na pasta").arg(pendente))
                     && pergunta.contains(QStringLiteral("Deseja registrar o arquivo %1").arg(pendente)),
                 qPrintable(pergunta));
        QVERIFY(!parada.listou);
        QCOMPARE(arquivosDaPasta(pastaDoDia), arquivosAntes);
        QCOMPARE(contadores(usuario), antes);
        QCOMPARE(tabelas.titulos.registros(), titulosAntes);
        QCOMPARE(sessao.seqarq, sessaoAntes.seqarq);
        QCOMPARE(sessao.seqnum, sessaoAntes.seqnum);
        QCOMPARE(sessao.Gerados, sessaoAntes.Gerados);

        // Another session moved the row on to digit 2, so the pending name with digit 1 is no
        // longer the next one. Registering must then fail and keep the row as that session left
        // it, including the 3 in gerados.
        if (outraSessaoAvancou) {
            conexao().executar(QStringLiteral("UPDATE apres SET SecArq = '2', Sequencial = 1, gerados = 3 "
                                              "WHERE Usuario = ?"),
                               {usuario});
            const Contadores daOutra = contadores(usuario);
            QVERIFY_THROWS_EXCEPTION(Erro, RegistrarArquivoPendente(pendente, sessao, programa.path(), banco));
            QCOMPARE(contadores(usuario), daOutra);
            QCOMPARE(sessao.Gerados, sessaoAntes.Gerados);
            return;
        }

        // Registering does the part that was left undone: digit 1 to 2, number 0 to 1, and the 2
        // titles read from the file added to the count. The files themselves are not touched.
        const ResultadoDaConclusao registro = RegistrarArquivoPendente(pendente, sessao, programa.path(), banco);
        QCOMPARE(registro.nomeDoArquivo, pendente);
        QCOMPARE(registro.pastaDoDia, pastaDoDia);
        QCOMPARE(registro.titulos, 2);
        QCOMPARE(contadores(usuario), (Contadores{QStringLiteral("2"), 1, 2, hoje}));
        QCOMPARE(sessao.Gerados, 2);
        // Unlike a conclusion, after which the session keeps the digit of the file made,
        // registering moves the session on to the next digit and number.
        QCOMPARE(sessao.seqarq, 2);
        QCOMPARE(sessao.seqnum, 1);
        QCOMPARE(arquivosDaPasta(pastaDoDia), arquivosAntes);
        QVERIFY(MensagemDoArquivoRegistrado(registro).startsWith(
            QStringLiteral("O arquivo %1, com 2 títulos, foi registrado").arg(pendente)));

        // The digit in the row is now 2, so the same name is refused and the titles are not
        // counted a second time.
        QVERIFY_THROWS_EXCEPTION(Erro, RegistrarArquivoPendente(pendente, sessao, programa.path(), banco));
        QCOMPARE(contadores(usuario), (Contadores{QStringLiteral("2"), 1, 2, hoje}));

        // The titles of the list then make the next file.
        const ResultadoDaConclusao r = ConcluirArquivo(tabelas, requerimentoComDoisTitulos(), false, sessao,
                                                       programa.path(), banco, semListagem);
        QVERIFY2(r.contadoresAvancados, qPrintable(r.motivoSemContadores));
        QCOMPARE(r.nomeDoArquivo, nomeEsperado(hoje, QStringLiteral("2")));
        // The stopped conclusion left the table with its 4 rows, so table and form still make 6
        // rows and 4 titles, now under digit 2 and number 1.
        verificarArquivo(ler(r.pastaDoDia + u'/' + r.nomeDoArquivo), 6, 4, 1, hoje);
        QCOMPARE(ler(pastaDoDia + u'/' + pendente), arquivosAntes.value(pendente));
        // The count joins both files: 2 titles registered and 4 concluded make 6.
        QCOMPARE(contadores(usuario), (Contadores{QStringLiteral("3"), 2, 6, hoje}));
    }

    // Under the name of the next file lies one the current counters did not
    // make: it stays as it is, nothing changes, and it cannot be registered.
    void arquivoExistenteNaoPendente_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("arquivo de outro número de remessa") << "numero";
        QTest::newRow("arquivo de outro apresentante principal") << "codigo";
        QTest::newRow("arquivo que não é de remessa") << "texto";
    }

    void arquivoExistenteNaoPendente()
    {
        QFETCH(QString, caso);
        const QString usuario = novaConta(QStringLiteral("existente"));
        QVERIFY(!usuario.isEmpty());
        BancoDeDados banco = conexaoDe(usuario);
        Sessao sessao = entrar(banco);
        const QDate hoje = sessao.Dataser;
        // The next file would have digit 4 and number 7; the cases below put something else under
        // that name.
        conexao().executar(QStringLiteral("UPDATE apres SET SecArq = '4', Sequencial = 7 WHERE Usuario = ?"), {usuario});
        const Contadores antes = contadores(usuario);

        // A whole remittance file of the same day, made from other counters.
        Sessao outra = sessao;
        // One difference at a time: number 6 instead of 7, or the right number with another
        // Codigoprinc. The third case does not use this session's file at all but a line of plain
        // text.
        outra.seqnum = caso == u"numero" ? 6 : 7;
        if (caso == u"codigo")
            outra.Codigoprinc = QStringLiteral("123");
        TabelasRemessa dela;
        lancarDoisTitulosComSolidario(dela, outra);
        const QByteArray conteudo =
            caso == u"texto" ? QByteArray("anotações do escritório\r\n") : GerarArquivoRemessa(dela);
        QTemporaryDir programa;
        const QString pastaDoDia =
            programa.path() + QStringLiteral("/Arquivos/0308/") + hoje.toString(QStringLiteral("ddMMyyyy"));
        QVERIFY(QDir().mkpath(pastaDoDia));
        const QString nome = nomeEsperado(hoje, QStringLiteral("4"));
        {
            QFile f(pastaDoDia + u'/' + nome);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size());
        }
        TabelasRemessa tabelas;
        lancarDoisTitulosComSolidario(tabelas, sessao);
        const QList<Registro> titulosAntes = tabelas.titulos.registros();

        const Parada parada = concluirParado(tabelas, requerimentoComDoisTitulos(), sessao, programa.path(), banco);

        QVERIFY(parada.excecao);
        // Outro, not Pendente: the name is taken, but the content does not match what the row's
        // counters would have produced.
        QCOMPARE(parada.excecao->situacao(), ArquivoExistente::Outro);
        QCOMPARE(parada.excecao->nomeDoArquivo(), nome);
        QVERIFY2(parada.excecao->mensagem().startsWith(
                     QStringLiteral("Já existe na pasta %1 um arquivo de nome %2").arg(pastaDoDia, nome)),
                 qPrintable(parada.excecao->mensagem()));
        QVERIFY(!parada.listou);
        QCOMPARE(arquivosDaPasta(pastaDoDia), (QMap<QString, QByteArray>{{nome, conteudo}}));
        QCOMPARE(contadores(usuario), antes);
        QCOMPARE(tabelas.titulos.registros(), titulosAntes);
        QCOMPARE(sessao.seqarq, 1);

        // Registering checks the file for itself, so calling it directly, without the question the
        // program asks, is refused too.
        QVERIFY_THROWS_EXCEPTION(Erro, RegistrarArquivoPendente(nome, sessao, programa.path(), banco));
        QCOMPARE(contadores(usuario), antes);
        QCOMPARE(arquivosDaPasta(pastaDoDia), (QMap<QString, QByteArray>{{nome, conteudo}}));
    }

    // Nine files make a day: the tenth would take the first one's name.
    void decimoArquivoDoDia()
    {
        const QString usuario = novaConta(QStringLiteral("decimo"));
        QVERIFY(!usuario.isEmpty());
        BancoDeDados banco = conexaoDe(usuario);
        Sessao sessao = entrar(banco);
        const QDate hoje = sessao.Dataser;
        QTemporaryDir programa;
        QString pastaDoDia;
        // Nine conclusions in a row with the same session: each takes its digit from the row, so
        // the names run from 1 to 9 without a new login.
        for (int i = 1; i <= 9; ++i) {
            TabelasRemessa tabelas;
            lancarDoisTitulosComSolidario(tabelas, sessao);
            const ResultadoDaConclusao r =
                ConcluirArquivo(tabelas, Requerimento(), false, sessao, programa.path(), banco, semListagem);
            QCOMPARE(r.nomeDoArquivo, nomeEsperado(hoje, QString::number(i)));
            pastaDoDia = r.pastaDoDia;
        }
        const Contadores antes = contadores(usuario);
        // After the ninth file the digit is back at 1, while the number stands at 9 and the count
        // at 9 x 2 = 18 titles.
        QCOMPARE(antes, (Contadores{QStringLiteral("1"), 9, 18, hoje}));
        const QMap<QString, QByteArray> arquivosAntes = arquivosDaPasta(pastaDoDia);
        QCOMPARE(arquivosAntes.size(), 9);

        TabelasRemessa tabelas;
        lancarDoisTitulosComSolidario(tabelas, sessao);
        const Parada parada = concluirParado(tabelas, requerimentoComDoisTitulos(), sessao, programa.path(), banco);

        QVERIFY(parada.excecao);
        // The name taken is that of the day's first file, but this case is told apart from Outro,
        // because the day is full and its message says so.
        QCOMPARE(parada.excecao->situacao(), ArquivoExistente::DecimoDoDia);
        QCOMPARE(parada.excecao->nomeDoArquivo(), nomeEsperado(hoje, QStringLiteral("1")));
        QVERIFY2(parada.excecao->mensagem().startsWith(QStringLiteral("Os nove arquivos que um dia comporta")),
                 qPrintable(parada.excecao->mensagem()));
        QVERIFY(!parada.listou);
        QCOMPARE(arquivosDaPasta(pastaDoDia), arquivosAntes);
        QCOMPARE(contadores(usuario), antes);
    }

    void titulosRepetidos_data()
    {
        QTest::addColumn<QList<Registro>>("titulos");
        QTest::addColumn<bool>("repetidos");
        // Shortens the rows below to species, number, nosso número and whether a co-debtor row
        // follows. The lists are joined with +, in the order in which the titles would stand in
        // the table.
        const auto t = [](const char *especie, const char *numero, const char *nosso, bool solidario) {
            return titulo(QString::fromLatin1(especie), QString::fromLatin1(numero), QString::fromLatin1(nosso),
                          solidario);
        };

        QTest::newRow("títulos distintos") << t("DM", "1", "A", false) + t("DM", "2", "A", false) << false;
        // The co-debtor's row repeats the details of its title, so comparing rows alone would
        // report each title with a co-debtor as repeated.
        QTest::newRow("o solidário não repete o título") << t("DM", "1", "A", true) << false;
        QTest::newRow("título lançado duas vezes") << t("DM", "1", "A", false) + t("DM", "1", "A", false) << true;
        // Another title stands between the two, so comparing neighbours is not enough to find the
        // repetition.
        QTest::newRow("repetido com solidários")
            << t("DM", "1", "A", true) + t("CH", "9", "", false) + t("DM", "1", "A", true) << true;
        // Species, number and nosso número must all agree; a difference in one of them makes
        // another title.
        QTest::newRow("outro nosso número") << t("DM", "1", "A", false) + t("DM", "1", "B", false) << false;
        QTest::newRow("outra espécie") << t("DM", "1", "A", false) + t("DMI", "1", "A", false) << false;
    }

    void titulosRepetidos()
    {
        QFETCH(QList<Registro>, titulos);
        QFETCH(bool, repetidos);
        TabelaRegistros tabela(LayoutTransacao());
        tabela.acrescentar(titulos);
        // An empty optional means that nothing is repeated; otherwise it holds the message for the
        // user.
        const std::optional<QString> mensagem = TitulosRepetidos(tabela);
        QCOMPARE(mensagem.has_value(), repetidos);
        if (repetidos) {
            QCOMPARE(*mensagem, QStringLiteral("Há títulos repetidos no arquivo.\nVerifique a listagem de títulos "
                                               "exclua os repetidos e conclua o arquivo novamente."));
        }
    }

    // Each press of the button keeps its snapshot, also two in one second;
    // each reads back as it was saved.
    void instantaneoIdaEVolta()
    {
        QTemporaryDir programa;
        const Sessao sessao = exemploSessao();
        // One fixed time for the three snapshots, so that their names would be equal: 09:07:05
        // becomes 090705, and the second and third get _2 and _3.
        const QDateTime agora(QDate(2023, 3, 5), QTime(9, 7, 5));
        const QString arqint = programa.path() + QStringLiteral("/Arquivos/0308/05032023/Arqint/");
        TabelasRemessa tabelas;
        lancarDoisTitulosComSolidario(tabelas, sessao);
        const QList<Registro> primeiros = tabelas.titulos.registros();
        // One saved before the seconds were in the name.
        QVERIFY(QDir().mkpath(arqint));
        SalvarTitulos(tabelas.titulos, arqint + QStringLiteral("Titulos05_03_2023_0907.txt"));

        const QString primeiro = SalvarInstantaneo(tabelas.titulos, sessao, programa.path(), agora);
        // Takes away the first title with its co-debtor, and later one more row, so the snapshots
        // hold 4, 2 and 1 rows. With different contents, a snapshot written over another would
        // show.
        tabelas.titulos.remover(0, 2);
        const QString segundo = SalvarInstantaneo(tabelas.titulos, sessao, programa.path(), agora);
        tabelas.titulos.remover(0);
        const QString terceiro = SalvarInstantaneo(tabelas.titulos, sessao, programa.path(), agora);

        QCOMPARE(primeiro, arqint + QStringLiteral("Titulos05_03_2023_090705.txt"));
        QCOMPARE(segundo, arqint + QStringLiteral("Titulos05_03_2023_090705_2.txt"));
        QCOMPARE(terceiro, arqint + QStringLiteral("Titulos05_03_2023_090705_3.txt"));
        const QList<std::pair<QString, QList<Registro>>> esperados{
            {arqint + QStringLiteral("Titulos05_03_2023_0907.txt"), primeiros},
            {primeiro, primeiros},
            {segundo, primeiros.mid(2)},
            {terceiro, primeiros.mid(3)}};
        // Reads the files back once all have been written, so that damage done by a later snapshot
        // to an earlier one is caught.
        for (const auto &[arquivo, registros] : esperados) {
            TabelaRegistros lidos(LayoutTransacao());
            CarregarTitulos(arquivo, lidos);
            QCOMPARE(lidos.registros(), registros);
        }
        // The older file and the three snapshots, with no work file left beside them.
        QCOMPARE(QDir(arqint).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }
};

QTEST_MAIN(TstConclusao)
#include "tst_conclusao.moc"
