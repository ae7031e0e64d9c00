// Checking the largest remittance file (9 997 transaction records) by the
// notary's intake rules, as the program does after every conclusion.
#include "exemplos.h"
#include "mediana.h"
#include "remessa/core/conversao.h"
#include "remessa/core/escritor_remessa.h"
#include "remessa/core/pastas.h"
#include "remessa/core/totais.h"
#include "remessa/core/verificacao_do_arquivo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace Remessa;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Sessao sessao = exemploSessao();
    TabelasRemessa tabelas;
    QList<Registro> titulos;
    int registros = 0;
    // n numbers the requests, while the limit is on registros, which the inner loop advances once
    // per line. The last request therefore gets only the lines that still fit.
    for (int n = 0; registros < MaximoDeTitulosNoArquivo; ++n) {
        Requerimento req = exemploRequerimento();
        req.setTexto(Campo::devedor1, QStringLiteral("DEVEDOR NÚMERO %1 DA SILVA").arg(n));
        // Odd lines are DMI and even ones DM, so the file mixes two kinds of title.
        for (int k = 1; k <= NumeroDeLinhas && registros < MaximoDeTitulosNoArquivo; ++k, ++registros)
            exemploLinha(req, k, k % 2 ? QStringLiteral("DMI") : QStringLiteral("DM"), 100000 + n, 123456 + k);
        titulos += ConverterRequerimento(req, false, sessao.Codigoprinc);
    }
    tabelas.titulos.acrescentar(std::move(titulos));
    // Comes before GerarArquivoRemessa, which builds the file from these same tables.
    GerarListagensParaArquivo(Requerimento(), false, sessao, tabelas);
    const QByteArray arquivo = GerarArquivoRemessa(tabelas);
    const QString nome = NomeArquivoRemessa(sessao.Codigoprinc, sessao.Dataser, sessao.seqarq);

    QList<double> tempos;
    // Starts at -1, so that a run without a single round would end as a failure and not pass for a
    // file with no problems.
    qsizetype problemas = -1;
    for (int rodada = 0; rodada < 15; ++rodada) {
        QElapsedTimer relogio;
        relogio.start();
        // Only the check is timed: the name and the bytes were made once, before the loop, and
        // each round gets the same ones.
        problemas = VerificarArquivoDeRemessa(nome, arquivo).size();
        tempos.append(relogio.nsecsElapsed() / 1e6);
    }
    // A time counts only for a file that passes the rules.
    if (problemas != 0) {
        std::fprintf(stderr, "o arquivo de medida tem %lld problemas\n", qlonglong(problemas));
        return 1;
    }
    std::printf("verificacao_9997_registros: %.2f ms (mediana de 15 rodadas; %lld bytes; meta 30 ms)\n",
                mediana(tempos), qlonglong(arquivo.size()));
    return 0;
}
