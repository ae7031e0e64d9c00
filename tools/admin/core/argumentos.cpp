/*
 * Turns the words of the command line into a `Pedido` and gives the commands two helpers to check
 * and read its options. One pass sorts the arguments into command words, the help flag, the
 * configuration file and the remaining options, whose order is kept. A command then calls
 * `AceitarSomente` before it trusts `ValorDe`, which cannot tell a misspelt name from an absent
 * one.
 */
#include "admin/core/argumentos.h"

namespace {

const QString Prefixo = QStringLiteral("--");

bool ehOpcao(const QString &argumento)
{
    // A lone "--" is not longer than the prefix, so it counts as a command word.
    return argumento.startsWith(Prefixo) && argumento.size() > Prefixo.size();
}

} // namespace

Pedido LerLinhaDeComando(const QStringList &argumentos)
{
    Pedido pedido;
    QStringList vistas;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString &argumento = argumentos[i];
        if (argumento == u"-h" || argumento == u"--help" || argumento == u"--ajuda") {
            pedido.ajuda = true;
            continue;
        }
        if (!ehOpcao(argumento)) {
            pedido.comando.append(argumento);
            continue;
        }
        Opcao opcao;
        const qsizetype igual = argumento.indexOf(u'=');
        // The first '=' splits, so "--nome=a=b" gives the value "a=b".
        if (igual > 0) {
            opcao.nome = argumento.mid(Prefixo.size(), igual - Prefixo.size());
            opcao.valor = argumento.mid(igual + 1);
        } else {
            opcao.nome = argumento.mid(Prefixo.size());
            // A value that looks like an option is almost always a forgotten value;
            // "--nome=--valor" still passes one on purpose.
            if (i + 1 >= argumentos.size() || ehOpcao(argumentos[i + 1]))
                throw ErroDeUso(QStringLiteral("Falta o valor da opção --%1.").arg(opcao.nome));
            opcao.valor = argumentos[++i];
        }
        // Letter case is ignored here, so "--Senha" and "--senha" together are refused.
        if (vistas.contains(opcao.nome, Qt::CaseInsensitive))
            throw ErroDeUso(QStringLiteral("A opção --%1 foi informada mais de uma vez.").arg(opcao.nome));
        vistas.append(opcao.nome);
        if (opcao.nome == u"config")
            pedido.configuracao = opcao.valor;
        else
            pedido.opcoes.append(opcao);
    }
    return pedido;
}

void AceitarSomente(const QList<Opcao> &opcoes, const QStringList &aceitas)
{
    for (const Opcao &o : opcoes) {
        if (!aceitas.contains(o.nome))
            throw ErroDeUso(QStringLiteral("Este comando não aceita a opção --%1.").arg(o.nome));
    }
}

QString ValorDe(const QList<Opcao> &opcoes, const QString &nome)
{
    for (const Opcao &o : opcoes) {
        if (o.nome == nome)
            return o.valor;
    }
    // An option given as "--nome=" also reads as empty.
    return QString();
}
