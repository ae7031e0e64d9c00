// Converts and writes the largest remittance file (9 997 transaction records)
// and prints how long it takes.
#include "base/gravacao.h"
#include "exemplos.h"
#include "mediana.h"
#include "remessa/core/conversao.h"
#include "remessa/core/escritor_remessa.h"
#include "remessa/core/pastas.h"
#include "remessa/core/totais.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace Remessa;

namespace {

// 1 428 requests of seven lines and one of a single line: 9 997 records.
QList<Requerimento> requerimentos()
{
    QList<Requerimento> lista;
    int registros = 0;
    // Bounded by records, not requests: n = 0 to 1427 give 9 996 records, and n = 1428 adds the
    // last one.
    for (int n = 0; registros < MaximoDeTitulosNoArquivo; ++n) {
        Requerimento req = exemploRequerimento();
        req.setTexto(Campo::devedor1, QStringLiteral("DEVEDOR NÚMERO %1 DA SILVA").arg(n));
        req.setTexto(Campo::enddev1, QStringLiteral("RUA PROJETADA Nº %1, APTO. 3").arg(n));
        // The second condition cuts the final request short; without it that request would get all
        // seven lines and the file would pass its maximum. Odd lines become DMI and even ones DM,
        // so both kinds are converted.
        for (int k = 1; k <= NumeroDeLinhas && registros < MaximoDeTitulosNoArquivo; ++k, ++registros)
            exemploLinha(req, k, k % 2 ? QStringLiteral("DMI") : QStringLiteral("DM"), 100000 + n, 123456 + k);
        lista.append(req);
    }
    return lista;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Built once before the rounds, so making the input is not part of any figure.
    const QList<Requerimento> entrada = requerimentos();
    const Sessao sessao = exemploSessao();
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(NomeArquivoRemessa(sessao.Codigoprinc, sessao.Dataser, sessao.seqarq));

    // Per round: conversion, totals and numbering, formatting, writing to disk.
    QList<double> total, conversao, formatacao, gravacao;
    qsizetype bytes = 0;
    for (int rodada = 0; rodada < 15; ++rodada) {
        QElapsedTimer relogio;
        relogio.start();
        // New tables each round; reused ones would keep the titles of the round before and fail
        // the count check.
        TabelasRemessa tabelas;
        QList<Registro> titulos;
        for (const Requerimento &req : entrada)
            titulos += ConverterRequerimento(req, false, sessao.Codigoprinc);
        // The list is moved, not copied, and must not be read afterwards.
        tabelas.titulos.acrescentar(std::move(titulos));
        // Comes after the titles are in the tables, because it works on their content.
        GerarListagensParaArquivo(Requerimento(), false, sessao, tabelas);
        // The three readings come from one clock that keeps running, so each step is a difference:
        // readings of 20, 50 and 80 ms mean 20 for conversion, 30 for formatting and 30 for
        // writing.
        const qint64 convertido = relogio.nsecsElapsed();
        const QByteArray arquivo = GerarArquivoRemessa(tabelas);
        const qint64 formatado = relogio.nsecsElapsed();
        GravarArquivoInteiro(destino, arquivo);
        const qint64 gravado = relogio.nsecsElapsed();
        // Checked after the last reading, so it costs no measured time; a short or overfull table
        // ends the run without figures.
        if (tabelas.titulos.quantidade() != MaximoDeTitulosNoArquivo)
            return 1;
        bytes = arquivo.size();
        total.append(gravado / 1e6);
        conversao.append(convertido / 1e6);
        formatacao.append((formatado - convertido) / 1e6);
        gravacao.append((gravado - formatado) / 1e6);
    }
    // Also the base of the rate: a median of 50 ms gives 9 997 / 0.05 = 199 940 records per
    // second.
    const double ms = mediana(total);
    std::printf("remessa_9997_converter_e_gravar: %.2f ms (mediana de %lld rodadas; %.0f registros/s; %lld bytes)\n",
                ms, qlonglong(total.size()), MaximoDeTitulosNoArquivo / (ms / 1000.0), qlonglong(bytes));
    std::printf("remessa_9997_conversao: %.2f ms\n", mediana(conversao));
    std::printf("remessa_9997_formatacao: %.2f ms\n", mediana(formatacao));
    std::printf("remessa_9997_gravacao_com_fsync: %.2f ms\n", mediana(gravacao));
    return 0;
}
