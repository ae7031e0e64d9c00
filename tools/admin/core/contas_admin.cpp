/*
 * Keeps two records of a presenter in step: the row in `apres` and the server account that logs
 * in. Options pass through `ValoresDaConta`, which yields the columns and values to bind, while
 * the clear password goes separately to `AcessoDosApresentantes`. Creating writes the row first
 * and takes it back if the server account fails; removing drops the server account first.
 * Migration walks the existing rows and fills in the missing server accounts.
 */
#include "admin/core/contas_admin.h"

#include "admin/core/acesso_dos_apresentantes.h"
#include "admin/core/valores_da_conta.h"
#include "base/banco_de_dados.h"

#include <QSqlQuery>
#include <QRandomGenerator>
#include <QStringList>
#include <optional>

namespace {

constexpr int ErroChaveDuplicada = 1062;
const QString Usuario = QStringLiteral("Usuario");

Erro usuarioRepetido(const QString &usuario)
{
    return Erro(QStringLiteral("Já existe uma conta com o usuário \"%1\".").arg(usuario));
}

QString usuarioDe(const QList<Opcao> &opcoes)
{
    // The option name is matched without case, so "--usuario" works as well as "--Usuario"; the
    // value is returned untouched.
    for (const Opcao &o : opcoes) {
        if (o.nome.compare(Usuario, Qt::CaseInsensitive) == 0)
            return o.valor;
    }
    throw ErroDeUso(QStringLiteral("Informe a conta com --Usuario."));
}

// The clear password of the options, when one is given.
std::optional<QString> senhaDe(const QList<Opcao> &opcoes)
{
    for (const Opcao &o : opcoes) {
        if (o.nome.compare(QStringLiteral("Senha"), Qt::CaseInsensitive) == 0)
            return o.valor;
    }
    return std::nullopt;
}

// The row key of the account whose login name is exactly `usuario`.
QVariant idDaConta(BancoDeDados &banco, const QString &usuario)
{
    // The server's comparison may accept a name that differs in letter case, so the loop picks the
    // row that matches exactly. Without it, a change meant for "Ana" could land on "ana".
    QSqlQuery busca = banco.executar(QStringLiteral("SELECT id, Usuario FROM apres WHERE Usuario = ?"), {usuario});
    while (busca.next()) {
        if (busca.value(1).toString() == usuario)
            return busca.value(0);
    }
    throw Erro(QStringLiteral("Não existe conta com o usuário \"%1\".").arg(usuario));
}

// A password for a presenter to change at first use: 12 letters and digits
// without the ones easily confused.
QString SenhaDeUmUso()
{
    // Leaves out i, l, o, I, O, 0 and 1, which leaves 55 characters. They are drawn from the
    // system's random generator, since the result is a real password.
    static const QString letras = QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString senha;
    for (int i = 0; i < 12; ++i)
        senha.append(letras.at(QRandomGenerator::system()->bounded(letras.size())));
    return senha;
}

} // namespace

qint64 CriarConta(BancoDeDados &banco, const CifraDeCampos &cifra, const QList<Opcao> &opcoes)
{
    const QString usuario = usuarioDe(opcoes);
    const std::optional<QString> senha = senhaDe(opcoes);
    if (!senha)
        throw ErroDeUso(QStringLiteral("Informe a senha da nova conta com --Senha."));
    AcessoDosApresentantes::ConferirNome(usuario);
    // The name and the values are checked before the first statement, so an exception up to here
    // leaves the database as it was.
    const QList<ValorDaConta> valores = ValoresDaConta(opcoes, cifra);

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
    qint64 id = 0;
    try {
        const QSqlQuery insercao = banco.executar(QStringLiteral("INSERT INTO apres (%1) VALUES (%2)")
                                                      .arg(colunas.join(u','), marcadores.join(u',')),
                                                  ligados);
        id = insercao.lastInsertId().toLongLong();
    } catch (const ErroDeBanco &e) {
        // The count above can be outdated by the time of the insert; a name taken in between
        // arrives as this error and gets the same message.
        if (e.codigo() == ErroChaveDuplicada)
            throw usuarioRepetido(usuario);
        throw;
    }
    // The row without its server account could not log in: both or neither.
    try {
        AcessoDosApresentantes::DefinirUsuario(banco, usuario, *senha);
    } catch (...) {
        // CREATE USER and GRANT commit implicitly in the server, so a rollback could not take the
        // row back; it is deleted by its key instead.
        banco.executar(QStringLiteral("DELETE FROM apres WHERE id = ?"), {id});
        throw;
    }
    return id;
}

void AtualizarConta(BancoDeDados &banco, const CifraDeCampos &cifra, const QList<Opcao> &opcoes)
{
    // The login name selects the account and is then left out of the changes, so this function
    // cannot rename one.
    const QString usuario = usuarioDe(opcoes);
    QList<Opcao> mudancas;
    for (const Opcao &o : opcoes) {
        if (o.nome.compare(Usuario, Qt::CaseInsensitive) != 0)
            mudancas.append(o);
    }
    if (mudancas.isEmpty())
        throw ErroDeUso(QStringLiteral("Nada a atualizar: informe ao menos uma coluna além de --Usuario."));
    const QList<ValorDaConta> valores = ValoresDaConta(mudancas, cifra);

    const QVariant id = idDaConta(banco, usuario);

    QStringList atribuicoes;
    QVariantList ligados;
    for (const ValorDaConta &v : valores) {
        atribuicoes.append(u'`' + v.coluna + QStringLiteral("` = ?"));
        ligados.append(v.valor);
    }
    // The key goes last because its placeholder does: two changed columns give "SET `A` = ?, `B` =
    // ? WHERE id = ?" with three bound values.
    ligados.append(id);
    banco.executar(QStringLiteral("UPDATE apres SET %1 WHERE id = ?").arg(atribuicoes.join(QStringLiteral(", "))),
                   ligados);
    // `DefinirUsuario` creates the server account when it is missing, so a new password also
    // completes a row that never had one.
    if (const std::optional<QString> senha = senhaDe(mudancas))
        AcessoDosApresentantes::DefinirUsuario(banco, usuario, *senha);
}

void RemoverConta(BancoDeDados &banco, const QList<Opcao> &opcoes)
{
    const QString usuario = usuarioDe(opcoes);
    // `usuarioDe` has already found --Usuario, so a size of one means nothing else was given.
    if (opcoes.size() != 1)
        throw ErroDeUso(QStringLiteral("Para remover uma conta informe só --Usuario."));
    const QVariant id = idDaConta(banco, usuario);
    // If dropping the server account fails, the row is still there and the command can be
    // repeated; the drop itself accepts an account that is already gone.
    AcessoDosApresentantes::RemoverUsuario(banco, usuario);
    banco.executar(QStringLiteral("DELETE FROM apres WHERE id = ?"), {id});
}

QStringList MigrarContas(BancoDeDados &banco, const CifraDeCampos &cifra)
{
    QStringList senhas;
    QSqlQuery todas = banco.executar(QStringLiteral("SELECT id, Usuario FROM apres ORDER BY id"));
    // The rows are copied out first, so the loop runs its own statements after the reading has
    // ended.
    QList<std::pair<qint64, QString>> contas;
    while (todas.next())
        contas.append({todas.value(0).toLongLong(), todas.value(1).toString()});
    for (const auto &[id, usuario] : contas) {
        // Accounts already on the server keep their password, which makes a second run pass over
        // them.
        if (AcessoDosApresentantes::UsuarioExiste(banco, usuario))
            continue;
        const QString senha = SenhaDeUmUso();
        // One option goes in, and its converted value is what the row stores; the clear text goes
        // to the server account and to the returned list.
        const QList<ValorDaConta> hash = ValoresDaConta({{QStringLiteral("Senha"), senha}}, cifra);
        AcessoDosApresentantes::DefinirUsuario(banco, usuario, senha);
        banco.executar(QStringLiteral("UPDATE apres SET Senha = ? WHERE id = ?"), {hash.first().valor, id});
        senhas.append(usuario + QStringLiteral(": ") + senha);
    }
    return senhas;
}
