#include "admin/core/acesso_dos_apresentantes.h"

#include "base/banco_de_dados.h"
#include "base/erro.h"
#include "sessao/contas.h"

#include <QSqlQuery>
#include <QStringList>

namespace AcessoDosApresentantes {
namespace {

// The login name of the connected client: USER() is "name@host" and a host
// has no '@', so the name is everything before the last one. CURRENT_USER()
// would name the view's definer.
const QString UsuarioConectado =
    QStringLiteral("LEFT(USER(), CHAR_LENGTH(USER()) - CHAR_LENGTH(SUBSTRING_INDEX(USER(), '@', -1)) - 1)");

constexpr int MaiorNomeDoServidor = 80;

// The row of the connected login, byte for byte. The plain comparison lets
// the server find it by the unique index, as one constant row, before the
// rest of a statement is planned; the binary one makes it exact.
QString doUsuarioConectado(const QString &coluna)
{
    return QStringLiteral("%1 = %2 AND BINARY %1 = BINARY %2").arg(coluna, UsuarioConectado);
}

QString conta(const BancoDeDados &servidor, const QString &usuario)
{
    return servidor.literal(usuario) + QStringLiteral("@'%'");
}

void instalarEd25519(BancoDeDados &servidor)
{
    QSqlQuery ativo = servidor.executar(QStringLiteral(
        "SELECT COUNT(*) FROM information_schema.PLUGINS WHERE PLUGIN_NAME = 'ed25519' AND PLUGIN_STATUS = 'ACTIVE'"));
    if (ativo.next() && ativo.value(0).toInt() > 0)
        return;
    servidor.executar(QStringLiteral("INSTALL SONAME 'auth_ed25519'"));
}

} // namespace

void Criar(BancoDeDados &servidor, const QString &contas, const QString &versoes)
{
    instalarEd25519(servidor);

    QStringList colunas;
    for (const ColunaConta &c : ColunasDaConta()) {
        if (c.protecao != Protecao::Hash)
            colunas.append(u'`' + c.nome + u'`');
    }
    const QString doConectado = doUsuarioConectado(QStringLiteral("`Usuario`"));
    servidor.executar(QStringLiteral("CREATE OR REPLACE SQL SECURITY DEFINER VIEW %1.`minha_conta` AS "
                                     "SELECT %2 FROM %1.`apres` WHERE %3")
                          .arg(contas, colunas.join(QStringLiteral(", ")), doConectado));
    // Each routine is one UPDATE, so the caller reads its answer as the
    // statement's affected rows.
    // A new server day starts the day's digit and count over, only when the
    // row does not hold that day yet: 1 when this call did it.
    servidor.executar(QStringLiteral("CREATE OR REPLACE PROCEDURE %1.`iniciar_dia`(IN dia DATE) SQL SECURITY DEFINER "
                                     "UPDATE %1.`apres` SET `DtMov` = dia, `SecArq` = '1', `gerados` = 0 "
                                     "WHERE %2 AND (`DtMov` IS NULL OR `DtMov` <> dia)")
                          .arg(contas, doConectado));
    // A concluded file: the next sequence number and file digit (9 wraps to
    // 1), and the day's title count. Only forward, only one's own row.
    servidor.executar(QStringLiteral("CREATE OR REPLACE PROCEDURE %1.`avancar_contadores`(IN titulos INT, IN dia DATE) "
                                     "SQL SECURITY DEFINER "
                                     "UPDATE %1.`apres` SET `Sequencial` = COALESCE(`Sequencial`, 0) + 1, "
                                     "`SecArq` = IF(`SecArq` = '9', '1', CHAR(ASCII(`SecArq`) + 1)), "
                                     "`gerados` = IF(`DtMov` = dia, COALESCE(`gerados`, 0), 0) + titulos, "
                                     "`DtMov` = dia "
                                     "WHERE %2 AND `SecArq` BETWEEN '1' AND '9' AND titulos >= 0")
                          .arg(contas, doConectado));
    // The return rows of the connected presenter: the code it files under
    // and its city, compared without case or accents as the rows are
    // published with the city's name unaccented.
    servidor.executar(QStringLiteral("CREATE OR REPLACE SQL SECURITY DEFINER VIEW %1.`meus_retornos` AS "
                                     "SELECT r.* FROM %1.`retorno` r JOIN %1.`apres` a ON %2 "
                                     "WHERE r.`Apres` = IF(COALESCE(a.`Codigoprinc`, '') <> '', a.`Codigoprinc`, a.`Codigo`) "
                                     "AND r.`Praca` COLLATE utf8mb4_general_ci = a.`Praca` COLLATE utf8mb4_general_ci")
                          .arg(contas, doUsuarioConectado(QStringLiteral("a.`Usuario`"))));

    servidor.executar(QStringLiteral("CREATE ROLE IF NOT EXISTS ") + Papel);
    for (const char *visao : {"minha_conta", "meus_retornos"})
        servidor.executar(QStringLiteral("GRANT SELECT ON %1.`%2` TO %3").arg(contas, QString::fromLatin1(visao), Papel));
    for (const char *rotina : {"iniciar_dia", "avancar_contadores"})
        servidor.executar(QStringLiteral("GRANT EXECUTE ON PROCEDURE %1.`%2` TO %3").arg(contas, QString::fromLatin1(rotina), Papel));

    servidor.executar(QStringLiteral("CREATE USER IF NOT EXISTS %1@'%'").arg(Publico));
    servidor.executar(QStringLiteral("GRANT SELECT ON %1.`progatu` TO %2@'%'").arg(versoes, Publico));
    servidor.executar(QStringLiteral("GRANT SELECT ON %1.`manuaisolicita` TO %2@'%'").arg(contas, Publico));
}

void ConferirNome(const QString &usuario)
{
    if (usuario != usuario.trimmed())
        throw Erro(QStringLiteral("O usuário não pode começar nem terminar com espaço."));
    if (usuario.isEmpty() || usuario.size() > MaiorNomeDoServidor) {
        throw Erro(QStringLiteral("O usuário deve ter de 1 a %1 caracteres para ter uma conta no servidor.")
                       .arg(MaiorNomeDoServidor));
    }
    const QStringList reservados{QStringLiteral("root"), QStringLiteral("mysql"), QStringLiteral("mariadb.sys"),
                                 QStringLiteral("PUBLIC"), QStringLiteral("none")};
    if (reservados.contains(usuario, Qt::CaseInsensitive) || usuario.startsWith(QStringLiteral("vortelan_"), Qt::CaseInsensitive))
        throw Erro(QStringLiteral("O usuário \"%1\" é reservado ao servidor ou ao programa; escolha outro.").arg(usuario));
}

bool UsuarioExiste(BancoDeDados &servidor, const QString &usuario)
{
    QSqlQuery existe = servidor.executar(
        QStringLiteral("SELECT COUNT(*) FROM mysql.user WHERE BINARY User = BINARY ? AND Host = '%'"), {usuario});
    return existe.next() && existe.value(0).toInt() > 0;
}

void DefinirUsuario(BancoDeDados &servidor, const QString &usuario, const QString &senha)
{
    ConferirNome(usuario);
    const QString quem = conta(servidor, usuario);
    if (UsuarioExiste(servidor, usuario)) {
        TrocarSenha(servidor, usuario, senha);
    } else {
        servidor.executar(QStringLiteral("CREATE USER %1 IDENTIFIED VIA ed25519 USING PASSWORD(%2) REQUIRE SSL")
                              .arg(quem, servidor.literal(senha)));
    }
    servidor.executar(QStringLiteral("GRANT %1 TO %2").arg(Papel, quem));
    servidor.executar(QStringLiteral("SET DEFAULT ROLE %1 FOR %2").arg(Papel, quem));
}

void TrocarSenha(BancoDeDados &servidor, const QString &usuario, const QString &senha)
{
    servidor.executar(QStringLiteral("ALTER USER %1 IDENTIFIED VIA ed25519 USING PASSWORD(%2) REQUIRE SSL")
                          .arg(conta(servidor, usuario), servidor.literal(senha)));
}

void RemoverUsuario(BancoDeDados &servidor, const QString &usuario)
{
    servidor.executar(QStringLiteral("DROP USER IF EXISTS %1").arg(conta(servidor, usuario)));
}

} // namespace AcessoDosApresentantes
