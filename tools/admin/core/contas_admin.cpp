#include "admin/core/contas_admin.h"

#include "admin/core/valores_da_conta.h"
#include "base/banco_de_dados.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

constexpr int ErroChaveDuplicada = 1062;
const QString Usuario = QStringLiteral("Usuario");

Erro usuarioRepetido(const QString &usuario)
{
    return Erro(QStringLiteral("Já existe uma conta com o usuário \"%1\".").arg(usuario));
}

QString usuarioDe(const QList<Opcao> &opcoes)
{
    for (const Opcao &o : opcoes) {
        if (o.nome.compare(Usuario, Qt::CaseInsensitive) == 0)
            return o.valor;
    }
    throw ErroDeUso(QStringLiteral("Informe a conta com --Usuario."));
}

bool temSenha(const QList<ValorDaConta> &valores)
{
    for (const ValorDaConta &v : valores) {
        if (v.coluna == u"Senha")
            return true;
    }
    return false;
}

} // namespace

qint64 CriarConta(BancoDeDados &banco, const CifraDeCampos &cifra, const QList<Opcao> &opcoes)
{
    const QString usuario = usuarioDe(opcoes);
    const QList<ValorDaConta> valores = ValoresDaConta(opcoes, cifra);
    if (!temSenha(valores))
        throw ErroDeUso(QStringLiteral("Informe a senha da nova conta com --Senha."));

    // The server compares login names as the program's login does, so a name
    // differing only in letter case counts as taken.
    QSqlQuery existente = banco.executar(QStringLiteral("SELECT COUNT(*) FROM apres WHERE Usuario = ?"), {usuario});
    if (existente.next() && existente.value(0).toLongLong() > 0)
        throw usuarioRepetido(usuario);

    QStringList colunas, marcadores;
    QVariantList ligados;
    for (const ValorDaConta &v : valores) {
        colunas.append(u'`' + v.coluna + u'`');
        marcadores.append(QStringLiteral("?"));
        ligados.append(v.valor);
    }
    try {
        const QSqlQuery insercao = banco.executar(QStringLiteral("INSERT INTO apres (%1) VALUES (%2)")
                                                      .arg(colunas.join(u','), marcadores.join(u',')),
                                                  ligados);
        return insercao.lastInsertId().toLongLong();
    } catch (const ErroDeBanco &e) {
        if (e.codigo() == ErroChaveDuplicada)
            throw usuarioRepetido(usuario);
        throw;
    }
}

void AtualizarConta(BancoDeDados &banco, const CifraDeCampos &cifra, const QList<Opcao> &opcoes)
{
    const QString usuario = usuarioDe(opcoes);
    QList<Opcao> mudancas;
    for (const Opcao &o : opcoes) {
        if (o.nome.compare(Usuario, Qt::CaseInsensitive) != 0)
            mudancas.append(o);
    }
    if (mudancas.isEmpty())
        throw ErroDeUso(QStringLiteral("Nada a atualizar: informe ao menos uma coluna além de --Usuario."));
    const QList<ValorDaConta> valores = ValoresDaConta(mudancas, cifra);

    QSqlQuery busca = banco.executar(QStringLiteral("SELECT id, Usuario FROM apres WHERE Usuario = ?"), {usuario});
    QVariant id;
    while (busca.next()) {
        if (busca.value(1).toString() == usuario)
            id = busca.value(0);
    }
    if (!id.isValid())
        throw Erro(QStringLiteral("Não existe conta com o usuário \"%1\".").arg(usuario));

    QStringList atribuicoes;
    QVariantList ligados;
    for (const ValorDaConta &v : valores) {
        atribuicoes.append(u'`' + v.coluna + QStringLiteral("` = ?"));
        ligados.append(v.valor);
    }
    ligados.append(id);
    banco.executar(QStringLiteral("UPDATE apres SET %1 WHERE id = ?").arg(atribuicoes.join(QStringLiteral(", "))),
                   ligados);
}
