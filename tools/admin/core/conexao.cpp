/*
 * Opens the administrative connection the tool's commands work on, after checking that the
 * configuration holds a login. Both a missing login and a failed connection leave as an `Erro`
 * that names the configuration file.
 */
#include "admin/core/conexao.h"

#include "base/configuracao.h"

#include <QDir>

BancoDeDados Conectar(const Configuracao &configuracao, const QString &banco)
{
    // A presenter's configuration names no login: the tool never falls back
    // to the public account, which can change nothing.
    if (configuracao.usuarioMysql.isEmpty() || configuracao.senhaMysql.isEmpty()) {
        throw Erro(QStringLiteral("O arquivo de configuração \"%1\" não tem o login administrativo do servidor "
                                  "(chaves \"servidor/usuario\" e \"servidor/senha\"); o vortelan-admin não usa a "
                                  "configuração de um apresentante.")
                       .arg(QDir::toNativeSeparators(configuracao.arquivo)));
    }
    BancoDeDados conexao = BancoDeDados::Servidor(configuracao, banco, nullptr, nullptr);
    try {
        // Connecting here, rather than at the first statement, lets the handler below describe
        // every failure of this step in one way.
        conexao.conectar();
    } catch (const ErroDeBanco &e) {
        // The multi-argument `arg` replaces all places at once, so a '%' followed by a digit in a
        // value is left alone.
        throw Erro(QStringLiteral("Não foi possível conectar ao servidor MySQL %1, porta %2, com o usuário \"%3\" "
                                  "(%4). Confira se o servidor está no ar e o arquivo de configuração \"%5\".")
                       .arg(configuracao.servidor, QString::number(configuracao.porta), configuracao.usuarioMysql,
                            e.mensagem(), QDir::toNativeSeparators(configuracao.arquivo)));
    }
    return conexao;
}
