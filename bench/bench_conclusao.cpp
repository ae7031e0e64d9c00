// Concludes the largest file (9 997 transaction records) against a MariaDB of
// its own: the remittance file through the work files, the real listing PDF
// and the counters advanced on the server in one transaction.
#include "base/banco_de_dados.h"
#include "base/cifra.h"
#include "base/configuracao.h"
#include "sessao/contas.h"
#include "sessao/inicio_da_sessao.h"
#include "arquivo_cheio.h"
#include "mediana.h"
#include "servidor_proprio.h"
#include "remessa/core/conclusao.h"
#include "remessa/core/totais.h"
#include "reports/core/listagem_de_titulos.h"
#include "reports/core/saida_pdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Prepares a private database server with a schema and one account, logs in as that account and
// concludes a full file several times. The listing is produced by a callback that the conclusion
// receives, and the callback times itself, so each round splits into listing time and the
// remainder. Server, schema, account and session must be ready in that order before the first
// round. A round counts only if the counters advanced and both output files are on disk; otherwise
// the run stops with 1 and no figures.
constexpr int Rodadas = 7;


// Median times of the whole conclusion and of its listing; 1 on any failure.
int medir(const QString &ini, const QProcessEnvironment &ambiente)
{
    const QString usuario = QStringLiteral("bench");
    const QString admin = QStringLiteral(VORTELAN_ADMIN);
    // vortelan-admin logs in with its own configuration, beside the program's.
    const QString iniDoAdmin = QFileInfo(ini).dir().filePath(QStringLiteral("admin.ini"));
    // The || keeps the order and stops early: the account is created only after the schema command
    // succeeded, and either failure ends the measurement.
    if (!ExecutarNoBench(admin, {QStringLiteral("--config"), iniDoAdmin, QStringLiteral("criar-esquema")}, ambiente)
        || !ExecutarNoBench(admin,
                     {QStringLiteral("--config"), iniDoAdmin, QStringLiteral("conta"), QStringLiteral("criar"),
                      QStringLiteral("--Usuario"), usuario, QStringLiteral("--Senha"), QStringLiteral("senha"),
                      QStringLiteral("--Codigo"), QStringLiteral("0308"), QStringLiteral("--NomeApres"),
                      QStringLiteral("ESCRITÓRIO MODELO"), QStringLiteral("--ativo"), QStringLiteral("S")},
                     ambiente))
        return 1;

    // Logged in as the presenter, as the program's session is.
    const Configuracao configuracao = Configuracao::Ler(ini).comLogin(usuario, QStringLiteral("senha"));
    BancoDeDados banco = BancoDeDados::Servidor(configuracao, configuracao.bancoContas, nullptr, nullptr);
    banco.conectar();
    Sessao sessao;
    {
        const CifraDeCampos cifra(configuracao.senhaCamposContas);
        Contas contas(banco, cifra);
        // If no account comes back, a default Conta is used instead of reading an empty optional.
        AbrirSessao(sessao, contas.minhaConta().value_or(Conta()), contas);
    }
    const QList<Remessa::Registro> registros = TitulosDeUmArquivoCheio();

    QList<double> total, listagem, resto;
    qint64 bytes = 0, bytesPdf = 0;
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        // The folder and the tables are new in every round, so no round sees files or rows of the
        // one before; banco and sessao are shared by all of them.
        QTemporaryDir programa;
        Remessa::TabelasRemessa tabelas;
        tabelas.titulos.acrescentar(registros);
        double msListagem = 0;
        // The lambda holds references to msListagem and sessao, so it must not outlive this round.
        // It hands its time out through msListagem and returns the listing's warnings to the
        // conclusion.
        const Remessa::GravarListagem gravarListagem = [&](const Remessa::TabelaRegistros &t, const QString &pdf) {
            QElapsedTimer relogio;
            relogio.start();
            const Relatorio::ListagemDeTitulos l = Relatorio::MontarListagemDeTitulos(t, sessao);
            Relatorio::GerarPdfDoRelatorio(l.documento, pdf);
            msListagem = relogio.nsecsElapsed() / 1e6;
            return l.avisos;
        };

        QElapsedTimer relogio;
        relogio.start();
        const Remessa::ResultadoDaConclusao r =
            Remessa::ConcluirArquivo(tabelas, Requerimento(), false, sessao, programa.path(), banco, gravarListagem);
        const double ms = relogio.nsecsElapsed() / 1e6;
        total.append(ms);
        listagem.append(msListagem);
        // The listing runs inside the conclusion, so subtracting its time leaves the rest: 900 ms
        // in total with 600 ms of listing gives 300 ms.
        resto.append(ms - msListagem);

        // The PDF bears the full name of the remittance file with ".pdf" added, so one path serves
        // both size checks.
        const QString arquivo = r.pastaDoDia + u'/' + r.nomeDoArquivo;
        bytes = QFile(arquivo).size();
        bytesPdf = QFile(arquivo + QStringLiteral(".pdf")).size();
        // The expected size is exact: the maximum of titles plus two more records, 9 999 in all,
        // each with two bytes beyond TamanhoDoRegistro. A missing file has size 0 and is caught
        // here as well.
        if (!r.contadoresAvancados || !r.falhaDaListagem.isEmpty()
            || bytes != qint64(Remessa::TamanhoDoRegistro + 2) * (Remessa::MaximoDeTitulosNoArquivo + 2)
            || bytesPdf == 0) {
            std::fprintf(stderr, "a conclusão não produziu o arquivo completo: %s %s\n",
                         qPrintable(r.motivoSemContadores), qPrintable(r.falhaDaListagem));
            return 1;
        }
    }

    std::printf("conclusao_9997_registros_total: %.2f ms (mediana de %d rodadas; arquivo %lld bytes, PDF %lld "
                "bytes; meta 3000 ms)\n",
                mediana(total), Rodadas, qlonglong(bytes), qlonglong(bytesPdf));
    std::printf("conclusao_9997_registros_listagem_pdf: %.2f ms (mediana de %d rodadas)\n", mediana(listagem),
                Rodadas);
    std::printf("conclusao_9997_registros_sem_listagem: %.2f ms (montagem em memória, arquivo de remessa e "
                "contadores no servidor; mediana de %d rodadas)\n",
                mediana(resto), Rodadas);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // A GUI application object is required although no window opens, because the listing draws
    // text with fonts.
    QGuiApplication app(argc, argv);
    QTemporaryDir pasta;
    // Declared after pasta and so destroyed first, while the folder holding its files still
    // exists.
    ServidorProprio servidor;
    if (!servidor.iniciar(pasta.filePath(QStringLiteral("servidor"))))
        return 1;
    // A failure raised as Erro during set-up or a round becomes a message and exit code 1.
    try {
        return medir(pasta.filePath(QStringLiteral("servidor/vortelan.ini")), servidor.ambiente);
    } catch (const Erro &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
