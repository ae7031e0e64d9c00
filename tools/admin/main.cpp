#include "comandos.h"

#include "base/banco_de_dados.h"
#include "base/configuracao.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication aplicacao(argc, argv);
    QTextStream saida(stdout);
    QTextStream erros(stderr);
    const QString prefixo = QStringLiteral("vortelan-admin: ");
    try {
        const Pedido pedido = LerLinhaDeComando(aplicacao.arguments().mid(1));
        if (pedido.ajuda) {
            saida << TextoDeUso();
            return 0;
        }
        if (pedido.comando.isEmpty())
            throw ErroDeUso(QStringLiteral("Informe um comando."));
        if (const std::optional<int> codigo = ExecutarSemServidor(pedido, saida, erros))
            return *codigo;
        const Configuracao configuracao =
            Configuracao::Ler(Configuracao::Localizar(pedido.configuracao, QCoreApplication::applicationDirPath()));
        ExecutarComando(pedido, configuracao, saida);
        return 0;
    } catch (const ErroDeUso &e) {
        erros << prefixo << e.mensagem() << QStringLiteral("\nUse --ajuda para ver os comandos e as opções.\n");
        return 2;
    } catch (const ErroDeBanco &e) {
        erros << prefixo << QStringLiteral("o servidor MySQL recusou a operação: ") << e.mensagem() << u'\n';
        return 1;
    } catch (const Erro &e) {
        erros << prefixo << e.mensagem() << u'\n';
        return 1;
    }
}
