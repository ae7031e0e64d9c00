// The journal of the titles waiting for the file, for a day of 100 titles
// and for the fullest file (9 997 records): what the window thread pays when
// a request adds its titles (the rows copied for the worker), and the
// worker's write, serialised and written through a temporary file with fsync.
#include "exemplos.h"
#include "mediana.h"
#include "remessa/core/conversao.h"
#include "remessa/core/diario_dos_titulos.h"
#include "remessa/core/totais.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace Remessa;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Sessao sessao = exemploSessao();
    for (int registros : {100, MaximoDeTitulosNoArquivo}) {
        QList<Registro> titulos;
        for (int n = 0; titulos.size() < registros; ++n) {
            Requerimento req = exemploRequerimento();
            req.setTexto(Campo::devedor1, QStringLiteral("DEVEDOR NÚMERO %1 DA SILVA").arg(n));
            for (int k = 1; k <= NumeroDeLinhas && titulos.size() + k <= registros; ++k)
                exemploLinha(req, k, QStringLiteral("DMI"), 100000 + n, 123456 + k);
            titulos += ConverterRequerimento(req, false, sessao.Codigoprinc);
        }
        QTemporaryDir pasta;
        TabelaRegistros tabela(LayoutTransacao());
        tabela.acrescentar(titulos);
        DiarioDosTitulos diario(tabela, pasta.path(), {sessao.aprescod, QStringLiteral("medida"), sessao.Dataser}, {});
        QList<double> tempos, naJanela;
        for (int rodada = 0; rodada < 15; ++rodada) {
            QElapsedTimer relogio;
            relogio.start();
            if (!diario.gravar())
                return 1;
            tempos.append(relogio.nsecsElapsed() / 1e6);
            // One more request's row in, one out: the table keeps its size.
            relogio.restart();
            tabela.acrescentar({titulos.first()});
            naJanela.append(relogio.nsecsElapsed() / 1e6);
            diario.esperar();
            tabela.remover(tabela.quantidade() - 1);
            diario.esperar();
        }
        std::printf("diario_%d_registros_gravar: %.2f ms (mediana de %lld; %lld bytes)\n", registros, mediana(tempos),
                    qlonglong(tempos.size()), qlonglong(QFileInfo(diario.caminho()).size()));
        std::printf("diario_%d_registros_na_janela_por_adicao: %.3f ms\n", registros, mediana(naJanela));
    }
    return 0;
}
