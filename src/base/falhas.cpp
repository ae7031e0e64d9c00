/*
 * Logs failures that nothing else handled and, after a lost database connection, runs the
 * registered action. That action and the log sit in function-level statics, which
 * DefinirTratamentoDeFalhas fills.
 */
#include "base/falhas.h"

#include "base/banco_de_dados.h"
#include "base/registro_de_logs.h"

#include <QPointer>
#include <QtGlobal>

namespace {

// QPointer turns null when the log object is destroyed, so a later failure goes to the console.
QPointer<RegistroDeLogs> &logs()
{
    static QPointer<RegistroDeLogs> registro;
    return registro;
}

std::function<void()> &aoPerderConexao()
{
    static std::function<void()> acao;
    return acao;
}

} // namespace

void DefinirTratamentoDeFalhas(RegistroDeLogs *registro, std::function<void()> perda)
{
    logs() = registro;
    aoPerderConexao() = std::move(perda);
}

QString MensagemDaFalha(std::exception_ptr falha)
{
    try {
        std::rethrow_exception(falha);
    } catch (const Erro &e) {
        // Caught ahead of std::exception, whose branch would read the UTF-8 of what() as local
        // 8-bit text.
        return e.mensagem();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

void TratarFalha(std::exception_ptr falha)
{
    bool perda = false;
    try {
        std::rethrow_exception(falha);
    } catch (const ErroDeBanco &e) {
        perda = e.perdaDeConexao();
    } catch (...) {
    }
    const QString mensagem = MensagemDaFalha(falha);
    if (logs())
        logs()->registrarErro(mensagem);
    else
        qWarning("%s", qUtf8Printable(mensagem));
    // Runs after logging, since the action may end the program.
    if (perda && aoPerderConexao())
        aoPerderConexao()();
}
