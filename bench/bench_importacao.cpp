// Importing a spreadsheet of 5 000 titles: the file read and every row
// checked, then every request added on the add button's road with its
// request form written as PDF, as "Adicionar os válidos" does.
#include "app/core/importacao.h"
#include "app/gui/adicao_de_requerimento.h"
#include "base/registro_de_logs.h"
#include "dialogos_roteirizados.h"
#include "exemplos.h"
#include "entry/core/requerimento_inicial.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    constexpr int Titulos = 5000;
    QByteArray csv = "Devedor;CPF/CNPJ do devedor;Endereço do devedor;Bairro do devedor;Cidade do devedor;UF do devedor;"
                     "CEP do devedor;Espécie;Número do título;Emissão;Vencimento;Valor original;Valor a protestar;"
                     "Aceite;Endosso;Declaração;Tipo de protesto\r\n";
    // Seven rows in a row share a debtor and street through i / 7: rows 0 to 6 are DEVEDOR 0, and
    // the last two, 4998 and 4999, are DEVEDOR 714. The title numbers do not repeat, and the
    // values run from 100,50 to 5099,50.
    for (int i = 0; i < Titulos; ++i)
        csv += QStringLiteral("DEVEDOR %1;529.982.247-25;RUA %1;CENTRO;JI-PARANA;RO;76900-000;DM;NF%2;05/01/2024;"
                              "05/02/2024;%3,50;%3,50;N;M;A;COMUM\r\n")
                   .arg(i / 7)
                   .arg(i)
                   .arg(100 + i)
                   .toUtf8();
    const QString arquivo = pasta.filePath(QStringLiteral("titulos.csv"));
    QFile f(arquivo);
    // A short write counts as a failure too, since a cut file would hold fewer titles than the
    // figures claim.
    if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size())
        return 1;
    // Closed before the reading, so that no row is still in QFile's buffer when Planilhas::Ler
    // opens the path.
    f.close();

    Requerimento base;
    PrepararRequerimentoInicial(exemploConta(), base);

    QElapsedTimer relogio;
    relogio.start();
    // The clock runs on through both steps: soLeitura is the file reading alone, while leitura
    // holds the reading plus the analysis.
    const Planilha planilha = Planilhas::Ler(arquivo);
    const double soLeitura = relogio.nsecsElapsed() / 1e6;
    const Importacao::Resultado r = Importacao::Analisar(planilha, base, false);
    const double leitura = relogio.nsecsElapsed() / 1e6;
    // A rejected row would make the later figure cover less work than its label says, so the run
    // stops. The message shows the first row's problems; value(0) gives an empty row instead of
    // failing when there are none.
    if (r.linhasValidas() != Titulos) {
        std::fprintf(stderr, "linhas válidas: %d (%s)\n", r.linhasValidas(),
                     qPrintable(r.linhas.value(0).problemas.join(u' ')));
        return 1;
    }

    RegistroDeLogs logs;
    DialogosRoteirizados dialogos;
    // The environment keeps the addresses of logs and dialogos, so both are declared before it and
    // outlive it.
    Ambiente ambiente{Configuracao{}, pasta.path(), ModoDesenvolvedor(pasta.path()), &logs, &dialogos, {}, {}};
    Sessao sessao;
    sessao.aprescod = QStringLiteral("0308");
    sessao.apresnm = QStringLiteral("ESCRITORIO MODELO");
    sessao.cidade = QStringLiteral("JI-PARANA");
    sessao.Dataser = QDate::currentDate();
    Remessa::TabelasRemessa tabelas;
    // With this variable set, whatever its value, the run ends after the reading figures and skips
    // the much longer adding.
    if (qEnvironmentVariableIsSet("SO_LEITURA")) {
        std::printf("leitura %.0f / total %.0f ms\n", soLeitura, leitura);
        return 0;
    }
    // Restarts the clock, so the adding time does not include the reading.
    relogio.start();
    for (const Importacao::RequerimentoImportado &imp : r.requerimentos) {
        Requerimento req = imp.requerimento;
        // A result that tests true means that the request did not go in; the loop goes on only
        // while it tests false.
        if (AdicionarAoArquivo(ambiente, sessao, tabelas, nullptr,
                               {req, imp.estado, imp.descricoes, 1, true, true, true})) {
            std::fprintf(stderr, "um requerimento não entrou: %s\n", qPrintable(logs.erros().join(u' ')));
            return 1;
        }
    }
    const double adicao = relogio.nsecsElapsed() / 1e6;
    std::printf("importacao_5000_linhas_lidas_e_verificadas: %.0f ms (leitura do arquivo %.0f ms; %lld requerimentos; "
                "meta 1000 ms)\n",
                leitura, soLeitura, qlonglong(r.requerimentos.size()));
    std::printf("importacao_5000_titulos_adicionados_com_pdf: %.0f ms (%lld títulos no arquivo; meta 20000 ms)\n", adicao,
                qlonglong(tabelas.titulos.quantidade()));
    return 0;
}
