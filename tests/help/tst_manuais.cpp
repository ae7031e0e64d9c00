// The video manual's rows on the test server, read through the public
// account as the program reads them, and the addresses of their pages.
#include "admin/core/argumentos.h"
#include "admin/core/manuais_admin.h"
#include "base/banco_de_dados.h"
#include "base/configuracao.h"
#include "help/core/manuais.h"
#include "servidor_de_teste.h"

#include <QTest>
#include <QTextStream>

using namespace ServidorDeTeste;

// Adds a handful of manual rows through an administrator connection and searches them through a
// connection opened with the public account's settings, then checks the addresses built for video
// pages. Each row added carries a marker unique to the run, which lets a search be compared
// exactly even when the table holds other rows. The prefix and address cases touch no database,
// yet they too run only if initTestCase succeeds, since Qt Test skips the test functions
// otherwise.
class TstManuais : public QObject {
    Q_OBJECT

    std::optional<BancoDeDados> admin_;
    // Optional, like admin_, because its settings are known only once initTestCase has read the
    // configuration; the tests dereference it without checking.
    std::optional<BancoDeDados> publico_;
    QString marca_; // in every keyword of this run's rows, so other rows never match
    // Ids returned by AdicionarManual, in insertion order: the first belongs to DESCONTO, which
    // listagemDoAdmin relies on, and cleanupTestCase removes them all.
    QList<qint64> linhas_;

    // Searches as the public account and drops rows without the marker. The filter hides only
    // foreign rows, so a search that matches too many of this run's rows still shows up. The order
    // given by Ler is kept, and the expected lists depend on it.
    QStringList assuntosCom(const QString &palavra)
    {
        QStringList assuntos;
        for (const Manual &m : Manuais::Ler(*publico_, palavra)) {
            if (m.pchaves.contains(marca_))
                assuntos.append(m.assunto);
        }
        return assuntos;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(disponivel());
        marca_ = usuarioUnico(QStringLiteral("M"));
        const Configuracao admin = Configuracao::Ler(IniDoAdmin(arquivoDeConfiguracao()));
        admin_.emplace(BancoDeDados::Servidor(admin, admin.bancoContas, nullptr, nullptr));
        admin_->conectar();
        const Configuracao c = configuracao();
        publico_.emplace(BancoDeDados::Servidor(c.publica(), c.bancoContas, nullptr, nullptr));
        publico_->conectar();
        // SEM SINAIS is the decoy: were "_" a wildcard, CAMPO_A would also match CAMPOXA, and were
        // "%" one, 100% would also match 1000.
        const std::pair<const char *, const char *> linhas[] = {
            {"DESCONTO", "DESCONTO 100% A VISTA"}, {"SUBLINHADO", "CAMPO_A"},   {"SEM SINAIS", "CAMPOXA DESCONTO 1000"},
            {"BARRA", "CAMINHO\\PASTA"},           {"ASPAS", "FALA \"SIM\""}, {"SIMPLES", "REMESSA ARQUIVO"},
        };
        // The marker goes in front of the keywords and not into the subject, so DESCONTO is stored
        // with "<marker> DESCONTO 100% A VISTA" while the tests can still compare plain subjects.
        for (const auto &[assunto, chaves] : linhas)
            linhas_.append(AdicionarManual(*admin_, QString::fromUtf8(assunto),
                                           marca_ + u' ' + QString::fromUtf8(chaves), QStringLiteral("v1")));
    }

    // Qt Test calls this even after a failed set-up. If that stopped before adding rows, linhas_
    // is empty and admin_ is not dereferenced.
    void cleanupTestCase()
    {
        for (qint64 cbu : linhas_)
            RemoverManual(*admin_, cbu);
    }

    // What is typed is a text to find, never a pattern or SQL: "%", "_" and
    // "\" match only themselves, and an injection finds nothing and breaks nothing.
    void palavraChave_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("achados");
        QTest::newRow("porcento") << "100%" << QStringList{"DESCONTO"};
        QTest::newRow("sublinhado") << "CAMPO_A" << QStringList{"SUBLINHADO"};
        // In C++ source this is the three characters O\P, found in the middle of CAMINHO\PASTA.
        QTest::newRow("barra") << "O\\P" << QStringList{"BARRA"};
        QTest::newRow("aspas") << "\"SIM\"" << QStringList{"ASPAS"};
        // Two rows share this word, so this case also fixes the order of the results: DESCONTO was
        // added before SEM SINAIS.
        QTest::newRow("trecho comum") << "DESCONTO" << QStringList{"DESCONTO", "SEM SINAIS"};
        QTest::newRow("injeção") << "' OR 1=1 --" << QStringList{};
        // As a wildcard this would return all six rows; as text it is found only in "100% A
        // VISTA".
        QTest::newRow("só o curinga") << "%" << QStringList{"DESCONTO"};
        QTest::newRow("nenhum") << "INEXISTENTE" << QStringList{};
    }

    void palavraChave()
    {
        QFETCH(QString, digitado);
        QFETCH(QStringList, achados);
        QCOMPARE(assuntosCom(digitado), achados);
        // Nothing changed: every row of this run is still there.
        QCOMPARE(assuntosCom(marca_).size(), linhas_.size());
    }

    // The result is a position in the list, not a Cbu: "RET" gives 1, the entry whose Cbu is 2.
    // That entry is written in lower case and still wins over the later RETORNO, so case is
    // ignored and the first match counts. No match gives -1, and an empty prefix matches the first
    // entry.
    void primeiraQueComeca()
    {
        const QList<Manual> manuais{{1, QStringLiteral("Remessa"), {}, {}},
                                    {2, QStringLiteral("retorno de títulos"), {}, {}},
                                    {3, QStringLiteral("RETORNO"), {}, {}}};
        QCOMPARE(Manuais::PrimeiraQueComeca(manuais, &Manual::assunto, QStringLiteral("RET")), 1);
        QCOMPARE(Manuais::PrimeiraQueComeca(manuais, &Manual::assunto, QStringLiteral("x")), -1);
        QCOMPARE(Manuais::PrimeiraQueComeca(manuais, &Manual::assunto, QString()), 0);
    }

    // The page of a video stays below the configured base; the double quote
    // goes as stored to the embedded view and as %22 to the browser.
    void enderecos_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("visualizacao"); // empty: refused
        QTest::addColumn<QString>("navegador");
        // The expected start for a base given without a scheme, which gets https, and for one
        // ending in a slash, which must not be doubled.
        const QString p = QStringLiteral("https://videos.exemplo.com.br/videos/index.php?videos=");
        QTest::newRow("simples") << "videos.exemplo.com.br" << "abc123" << p + "abc123" << p + "abc123";
        QTest::newRow("aspas") << "https://videos.exemplo.com.br/" << "a\"b" << p + "a\"b" << p + "a%22b";
        // A scheme and port written in the base are kept, so http is not turned into https.
        QTest::newRow("http escrito") << "http://127.0.0.1:8080" << "x" << "http://127.0.0.1:8080/videos/index.php?videos=x"
                                      << "http://127.0.0.1:8080/videos/index.php?videos=x";
        QTest::newRow("endereço completo") << "videos.exemplo.com.br" << "https://mal.exemplo/x" << "" << "";
        QTest::newRow("outro esquema") << "videos.exemplo.com.br" << "javascript:alert(1)" << "" << "";
        QTest::newRow("sem esquema, outro servidor") << "videos.exemplo.com.br" << "//mal.exemplo/x" << "" << "";
        QTest::newRow("subindo pastas") << "videos.exemplo.com.br" << "../../admin" << "" << "";
        QTest::newRow("com espaço") << "videos.exemplo.com.br" << "a b" << "" << "";
        QTest::newRow("com fragmento") << "videos.exemplo.com.br" << "a#b" << "" << "";
        QTest::newRow("vazio") << "videos.exemplo.com.br" << "" << "" << "";
        // From here the base itself is at fault: with none, or with a scheme other than http and
        // https, even a plain "abc" is refused.
        QTest::newRow("sem base") << "" << "abc" << "" << "";
        QTest::newRow("base ftp") << "ftp://videos.exemplo.com.br" << "abc" << "" << "";
    }

    // A refusal arrives as an Erro, which passes only where the expected address is empty. An
    // address that should be accepted but throws fails with the error's own message.
    void enderecos()
    {
        QFETCH(QString, base);
        QFETCH(QString, url);
        QFETCH(QString, visualizacao);
        QFETCH(QString, navegador);
        Configuracao c;
        c.urlVideos = base;
        try {
            const Manuais::EnderecoDoVideo e = Manuais::EnderecoDoVideo::De(c, url);
            QCOMPARE(e.naVisualizacao, visualizacao);
            QCOMPARE(e.noNavegador, navegador);
        } catch (const Erro &e) {
            QVERIFY2(visualizacao.isEmpty(), qPrintable(e.mensagem()));
        }
    }

    // What vortelan-admin lists is what it added, in the table's order.
    void listagemDoAdmin()
    {
        QString texto;
        QTextStream saida(&texto);
        ListarManuais(*admin_, saida);
        saida.flush();
        QVERIFY(texto.startsWith(QStringLiteral("Cbu;Assunto;Pchaves;URL\n")));
        // The percent sign in "100% A VISTA" is followed by a space, so arg() does not take it for
        // a placeholder and it stays in the expected line.
        QVERIFY(texto.contains(QStringLiteral("%1;DESCONTO;%2 DESCONTO 100% A VISTA;v1\n").arg(linhas_.first()).arg(marca_)));
        // The id -5, an empty subject and a keyword text of 300 characters must each raise
        // ErroDeUso; another exception type would fail the test.
        QVERIFY_THROWS_EXCEPTION(ErroDeUso, RemoverManual(*admin_, -5));
        QVERIFY_THROWS_EXCEPTION(ErroDeUso, AdicionarManual(*admin_, QString(), QStringLiteral("x"), QStringLiteral("y")));
        QVERIFY_THROWS_EXCEPTION(ErroDeUso, AdicionarManual(*admin_, QStringLiteral("x"), QString(300, u'x'), QStringLiteral("y")));
    }
};

QTEST_GUILESS_MAIN(TstManuais)
#include "tst_manuais.moc"
