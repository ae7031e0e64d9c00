// The return records of one presenter with 100 000 encrypted rows, published
// with vortelan-admin on a MariaDB of its own (TLS): the time until the first
// rows are ready for the screen and until all are, the CSV export and the
// report PDF; beside them, the same rows fetched by the mariadb command-line
// client (the encrypted text, nothing decrypted; compressed protocol and TLS
// as the program's connection) as the reference.
#include "base/banco_de_dados.h"
#include "base/cifra.h"
#include "base/configuracao.h"
#include "mediana.h"
#include "servidor_proprio.h"
#include "reports/core/saida_pdf.h"
#include "retornos/core/exportacao_de_retornos.h"
#include "retornos/core/leitura_de_retornos.h"
#include "retornos/core/relatorio_de_retornos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <cstdio>
#include <numeric>

namespace {

// The generator, the check after each read and the printed names all use this count.
constexpr int Linhas = 100000;
// An odd count gives mediana() a true middle: of 5 sorted times it takes v[5 / 2], the third.
constexpr int Rodadas = 5;
const QString Usuario = QStringLiteral("medida");
const QString Senha = QStringLiteral("medida1234");


// The rows as the notary's office would publish them: every column filled.
QByteArray arquivoDeRetornos()
{
    static const char *situacoes[] = {"PAGO", "RETIRADO", "DEVOLVIDO SEM CUSTAS", "CANCELADO",
                                      "SUSTADO/SUSPENSO", "PROTESTO", "PROTOCOLO"};
    // The fields of each row below follow the order of this header, so a column added or moved
    // here needs the same change in the row's text. Fields without a value still keep their
    // semicolon.
    QByteArray csv = "Praca;Apres;Protocolo;DataProtoc;NMArquivo;Convenio;Situacao;DataSituacao;Devedor;cnpj;Cidade;"
                     "credorAtual;cnpjcredor;credorendosa;Cedente;Diligencia;Falimentar;Especie;Nrotit;NossoNumero;"
                     "Aceite;Endosso;Declaracao;Emissao;Vencimento;ValorOrig;ValorProt;Custas;OutrasInf;prov86\n";
    // Reserves about 33 MB at once (100 000 rows of 330 bytes), so the array does not have to grow
    // again and again; a longer row would still fit, at the cost of growing.
    csv.reserve(Linhas * 330);
    const QDate inicio(2024, 1, 2);
    for (int i = 0; i < Linhas; ++i) {
        // The days go round from 2 January to 19 June 2024, so the file is not in date order and
        // the rows of one day lie 170 apart.
        const QDate dia = inicio.addDays(i % 170);
        // Each arg() fills the lowest number left, wherever it appears, so the calls must keep
        // this order; %1 and %8 are used more than once. Row 171, for example, gets the day
        // 2024-01-03, the file name B03080301.241, the situation CANCELADO (171 % 7 = 3), the
        // issue date 24/11/2023 and the amount 1171,71.
        csv += QStringLiteral("JI-PARANA;0308;%1;%2;B0308%3.241;*;%4;%5;DEVEDOR NÚMERO %1 DA SILVA;123.456.789-09;"
                              "JI-PARANA;CREDOR EXEMPLO LTDA;12.345.678/0001-95;;CEDENTE;25;;DMI;NF%1;NN%1;A;M;;"
                              "%6;%7;%8;%8;12,30;0315;S\n")
                   .arg(i)
                   .arg(dia.toString(Qt::ISODate))
                   .arg(dia.toString(QStringLiteral("ddMM")))
                   .arg(QString::fromLatin1(situacoes[i % 7]))
                   .arg(dia.addDays(10).toString(Qt::ISODate))
                   .arg(dia.addDays(-40).toString(QStringLiteral("dd/MM/yyyy")))
                   .arg(dia.addDays(-10).toString(QStringLiteral("dd/MM/yyyy")))
                   .arg(QStringLiteral("%1,%2").arg(1000 + i % 9000).arg(i % 100, 2, 10, QLatin1Char('0')))
                   .toUtf8();
    }
    return csv;
}

// Publishes the rows once, then times every round in the same order: read, CSV, PDF, command-line
// client. The medians are printed only after all rounds are complete; a step that fails returns 1,
// which main() gives back as the exit code.
int medir(const QString &ini, const QProcessEnvironment &ambiente, const QString &pasta)
{
    const QString admin = QStringLiteral(VORTELAN_ADMIN);
    const QString iniDoAdmin = QFileInfo(ini).dir().filePath(QStringLiteral("admin.ini"));
    const QString csv = QDir(pasta).filePath(QStringLiteral("retornos.csv"));
    QFile arquivo(csv);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(arquivoDeRetornos()) < 0)
        return 1;
    // Closing writes out what is still buffered; the admin program, another process, reads the
    // file by its path.
    arquivo.close();
    QElapsedTimer publicacao;
    publicacao.start();
    // The chain stops at the first failure, and its order matters: the account needs the schema,
    // and the rows come last. The account's code 0308 is the one the generated rows carry.
    if (!ExecutarNoBench(admin, {QStringLiteral("--config"), iniDoAdmin, QStringLiteral("criar-esquema")}, ambiente)
        || !ExecutarNoBench(admin,
                     {QStringLiteral("--config"), iniDoAdmin, QStringLiteral("conta"), QStringLiteral("criar"),
                      QStringLiteral("--Usuario"), Usuario, QStringLiteral("--Senha"), Senha, QStringLiteral("--Codigo"),
                      QStringLiteral("0308"), QStringLiteral("--Praca"), QStringLiteral("JI-PARANÁ"),
                      QStringLiteral("--ativo"), QStringLiteral("S")},
                     ambiente)
        || !ExecutarNoBench(admin, {QStringLiteral("--config"), iniDoAdmin, QStringLiteral("retorno"), QStringLiteral("importar"), csv},
                     ambiente))
        return 1;
    std::printf("retornos_%d_publicacao_pelo_admin: %.0f ms (preparo, fora das metas)\n", Linhas,
                double(publicacao.elapsed()));

    // The measured reads log in as the account just created, not as the administrator.
    const Configuracao c = Configuracao::Ler(ini).comLogin(Usuario, Senha);
    // Made once, outside the rounds, so its setup is in none of the times.
    const CifraDeCampos cifra(c.senhaCamposRetornos);
    QList<double> primeira, todas, exportacao, relatorio, cliente;
    QList<Retornos::Retorno> linhas;
    qsizetype paginas = 0;
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        // Emptied before the clock starts, so freeing the previous round's rows is not measured.
        linhas.clear();
        QElapsedTimer relogio;
        relogio.start();
        // Each round connects anew, with the clock already running, so both reading times include
        // the connection.
        BancoDeDados banco = BancoDeDados::Servidor(c, c.bancoContas, nullptr, nullptr);
        banco.conectar();
        bool vistaPrimeira = false;
        Retornos::LerRetornos(banco, cifra, QStringLiteral("JI-PARANA"), QStringLiteral("0308"),
                              [&](QList<Retornos::Retorno> &&pagina) {
                                  // Only the round's first page records this time; the later ones
                                  // just add their rows.
                                  if (!vistaPrimeira) {
                                      primeira.append(relogio.nsecsElapsed() / 1e6);
                                      vistaPrimeira = true;
                                  }
                                  linhas.append(std::move(pagina));
                                  return true;
                              });
        todas.append(relogio.nsecsElapsed() / 1e6);
        // A short read must not pass for a fast one. This also ends the run when no page came,
        // before mediana() could be given an empty list.
        if (linhas.size() != Linhas) {
            std::fprintf(stderr, "bench_retornos: %lld linhas lidas, %d esperadas\n", qlonglong(linhas.size()), Linhas);
            return 1;
        }
        QList<int> indices(linhas.size());
        // The indices 0 to 99 999 choose all rows, in the order they were read, for both the CSV
        // and the report.
        std::iota(indices.begin(), indices.end(), 0);
        relogio.restart();
        Retornos::GravarCsv(linhas, indices, QDir(pasta).filePath(QStringLiteral("exportado.csv")));
        exportacao.append(relogio.nsecsElapsed() / 1e6);
        // The report's time covers both building the document and writing the PDF.
        relogio.restart();
        const Relatorio::Documento documento = Retornos::MontarRelatorioDeRetornos(linhas, indices);
        Relatorio::GerarPdfDoRelatorio(documento, QDir(pasta).filePath(QStringLiteral("retornos.pdf")));
        relatorio.append(relogio.nsecsElapsed() / 1e6);
        paginas = documento.paginas.size();

        QProcessEnvironment comSenha = ambiente;
        // The client reads its password from this variable, so it is not among the arguments; the
        // copy leaves `ambiente` without it.
        comSenha.insert(QStringLiteral("MYSQL_PWD"), Senha);
        relogio.restart();
        QByteArray saida;
        // The client's time also includes starting the process and collecting its whole output.
        // --no-defaults has to be the first option, and it keeps the machine's own option files
        // from changing the result.
        if (!ExecutarNoBench(QStringLiteral("mariadb"),
                      {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=tcp"), QStringLiteral("-h"), c.servidor,
                       QStringLiteral("-P"), QString::number(c.porta), QStringLiteral("-u"), Usuario,
                       QStringLiteral("--ssl"), QStringLiteral("--ssl-ca=") + c.caDoServidor, QStringLiteral("--compress"),
                       QStringLiteral("--batch"),
                       QStringLiteral("-e"),
                       QStringLiteral("SELECT %1 FROM %2.meus_retornos WHERE Praca = 'JI-PARANA' AND Apres = '0308' "
                                      "ORDER BY DataProtoc, id")
                           .arg(Retornos::ListaDeColunas(), c.bancoContas)},
                      comSenha, &saida))
            return 1;
        cliente.append(relogio.nsecsElapsed() / 1e6);
    }
    std::printf("retornos_%d_primeiras_linhas: %.1f ms (mediana de %d; conexao TLS e primeira pagina decifrada; meta 300 ms)\n",
                Linhas, mediana(primeira), Rodadas);
    std::printf("retornos_%d_todas_as_linhas: %.1f ms (mediana de %d; cliente mariadb, mesma consulta, sem decifrar: %.1f ms; "
                "razao %.2f; meta 3x)\n",
                Linhas, mediana(todas), Rodadas, mediana(cliente), mediana(todas) / mediana(cliente));
    std::printf("retornos_%d_exportacao_csv: %.1f ms (mediana de %d; meta 1000 ms)\n", Linhas, mediana(exportacao),
                Rodadas);
    std::printf("retornos_%d_relatorio_pdf: %.1f ms (mediana de %d; %lld páginas; meta 5000 ms)\n", Linhas,
                mediana(relatorio), Rodadas, qlonglong(paginas));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Declared before the server because destruction runs in reverse: the server is stopped first,
    // and its folder removed after that.
    QTemporaryDir pasta;
    ServidorProprio servidor;
    if (!pasta.isValid() || !servidor.iniciar(pasta.filePath(QStringLiteral("servidor"))))
        return 1;
    return medir(pasta.filePath(QStringLiteral("servidor/vortelan.ini")), servidor.ambiente, pasta.path());
}
