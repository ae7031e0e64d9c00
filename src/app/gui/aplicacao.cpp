/*
 * Catches exceptions that escape event delivery and hands them to the shared failure handling, so
 * that none unwinds through Qt's event loop.
 */
#include "app/gui/aplicacao.h"

#include "base/falhas.h"

AplicacaoVortelan::AplicacaoVortelan(int &argc, char **argv) : QApplication(argc, argv) {}

void AplicacaoVortelan::definirTratamento(RegistroDeLogs *logs, std::function<void()> aoPerderConexao)
{
    DefinirTratamentoDeFalhas(logs, std::move(aoPerderConexao));
}

bool AplicacaoVortelan::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        TratarFalha(std::current_exception());
    }
    // A delivery that failed counts as not handled.
    return false;
}
