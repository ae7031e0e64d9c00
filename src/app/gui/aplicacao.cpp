#include "app/gui/aplicacao.h"

#include "base/banco_de_dados.h"
#include "base/registro_de_logs.h"

AplicacaoVortelan::AplicacaoVortelan(int &argc, char **argv) : QApplication(argc, argv) {}

void AplicacaoVortelan::definirTratamento(RegistroDeLogs *logs, std::function<void()> aoPerderConexao)
{
    logs_ = logs;
    aoPerderConexao_ = std::move(aoPerderConexao);
}

bool AplicacaoVortelan::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        tratar(std::current_exception());
    }
    return false;
}

void AplicacaoVortelan::tratar(std::exception_ptr falha)
{
    QString mensagem;
    bool perda = false;
    try {
        std::rethrow_exception(falha);
    } catch (const ErroDeBanco &e) {
        mensagem = e.mensagem();
        perda = e.perdaDeConexao();
    } catch (const Erro &e) {
        mensagem = e.mensagem();
    } catch (const std::exception &e) {
        mensagem = QString::fromLocal8Bit(e.what());
    } catch (...) {
        mensagem = QStringLiteral("Erro desconhecido.");
    }
    if (logs_)
        logs_->registrarErro(mensagem);
    if (perda && aoPerderConexao_)
        aoPerderConexao_();
}
