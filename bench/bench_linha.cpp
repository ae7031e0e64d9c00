// How long one title-line refresh takes on the real entry form: the lists
// synchronised, the explanation panel and the cost warning.
#include "base/ambiente.h"
#include "sessao/contas.h"
#include "base/registro_de_logs.h"
#include "sessao/sessao.h"
#include "dialogos_roteirizados.h"
#include "entry/core/requerimento_inicial.h"
#include "entry/gui/formulario_de_entrada.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

// Sets up the real entry form on a tab widget without the main window, fills two title lines with
// different kinds and refreshes them in turn. Each refresh gives two readings of one clock: the
// call alone, and the call plus the events it left pending. The sheets must exist before the form,
// which receives pointers to them, and the form is started and shown before anything is measured.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    RegistroDeLogs logs;
    DialogosRoteirizados dialogos;
    Ambiente ambiente{Configuracao{}, pasta.path(), ModoDesenvolvedor(pasta.path()), &logs, &dialogos};
    Sessao sessao;
    // A fixed session date keeps the run independent of the day it is made on.
    sessao.Dataser = QDate(2024, 3, 15);
    Requerimento requerimento;
    QTabWidget abas;
    QList<QWidget *> folhas;
    for (const char *nome : {"TabSheet1", "TabSheet2", "TabSheet5", "TabSheet4", "TabSheet9"}) {
        auto *folha = new QWidget;
        // The name is what the findChild call below searches for.
        folha->setObjectName(QString::fromLatin1(nome));
        new QVBoxLayout(folha);
        abas.addTab(folha, QString::fromLatin1(nome));
        folhas.append(folha);
    }
    FormularioDeEntrada formulario(ambiente, sessao, requerimento,
                                   {&abas, folhas[0], folhas[1], folhas[2], folhas[3], folhas[4]});
    PrepararRequerimentoInicial(Conta(), requerimento);
    formulario.iniciar();
    abas.show();

    // Painting reaches only the visible sheet, so this one is brought to the front before the
    // second figure is taken.
    abas.setCurrentWidget(abas.findChild<QWidget *>(QStringLiteral("TabSheet4")));
    // Handles the pending show and layout events now, so they do not fall into the first measured
    // round.
    QApplication::processEvents();

    // Two lines of different kinds, refreshed in turn, so the panel changes every time.
    formulario.linha(3).escolherEspecie(ItensDeEspecie().indexOf(ItensDeEspecie().filter(QStringLiteral("DSI")).first()));
    formulario.vinculo().definirData(Campo::vencimento3, QDate(2023, 1, 10));
    formulario.linha(4).escolherEspecie(ItensDeEspecie().indexOf(ItensDeEspecie().filter(QStringLiteral("CDA")).first()));
    formulario.vinculo().definirData(Campo::vencimento4, QDate(2024, 1, 10));

    // The refresh itself, and the refresh with the layout and painting it causes.
    QList<double> tempos, comPintura;
    for (int i = 0; i < 2000; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        // Alternates 3, 4, 3, 4, the two lines filled above.
        formulario.atualizarLinha(3 + i % 2);
        tempos.append(relogio.nsecsElapsed() / 1e6);
        QApplication::processEvents();
        // The clock was not restarted, so this value includes the refresh and is never below the
        // one in tempos.
        comPintura.append(relogio.nsecsElapsed() / 1e6);
    }
    const auto percentil = [](QList<double> v, int p) {
        std::sort(v.begin(), v.end());
        // With 2000 values, 50 reads index 1000 and 99 reads index 1980. Taking the list by value
        // leaves the caller's order alone.
        return v[v.size() * p / 100];
    };
    std::printf("linha_atualizacao_p50: %.3f ms\n", percentil(tempos, 50));
    std::printf("linha_atualizacao_p99: %.3f ms\n", percentil(tempos, 99));
    std::printf("linha_atualizacao_com_pintura_p50: %.3f ms\n", percentil(comPintura, 50));
    std::printf("linha_atualizacao_com_pintura_p99: %.3f ms\n", percentil(comPintura, 99));
    return 0;
}
