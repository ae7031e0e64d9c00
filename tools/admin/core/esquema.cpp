/*
 * Builds the CREATE statements for the two databases and runs them over one connection.
 * CriarEsquema checks both database names first, and they travel on in backquotes to one function
 * per table, which returns the complete statement. The accounts table is derived from
 * ColunasDaConta(), whereas the columns of the other three are spelled out here. Databases come
 * before the tables that go into them, and the presenters' access is set up last. IF NOT EXISTS
 * lets a repeated run add what is absent without touching the rest.
 */
#include "admin/core/esquema.h"

#include "admin/core/acesso_dos_apresentantes.h"
#include "admin/core/conexao.h"
#include "base/configuracao.h"
#include "sessao/contas.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Protected values are stored in their encrypted or hashed text form, several
// times longer than the clear text.
const QString ColunaCifrada = QStringLiteral("VARCHAR(512) NULL");
const QString ColunaHash = QStringLiteral("VARCHAR(255) NULL");
// With utf8mb4 a VARCHAR length counts code points, the same unit the length checks on incoming
// values use (toUcs4).
const QString Tabela = QStringLiteral(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4");

// Database names come from the configuration file and cannot be bound as
// values, so only plain identifiers are accepted.
QString nomeDoBanco(const QString &nome, const QString &chave, const QString &arquivo)
{
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!simples.match(nome).hasMatch()) {
        throw Erro(QStringLiteral("No arquivo de configuração \"%1\", a chave \"%2\" deve ter só letras sem acento, "
                                  "números e \"_\" (até 64).")
                       .arg(arquivo, chave));
    }
    // The backquotes are part of the result: callers put it into SQL as it stands and must not
    // quote it again.
    return u'`' + nome + u'`';
}

// The order of the tests decides the type: the two columns known by name come first, then
// protection, and the declared type counts only for what is left. A text column of size 20 becomes
// VARCHAR(20) when unprotected but VARCHAR(512) when encrypted, because its size limits the clear
// text and not the stored form.
QString colunaDaConta(const ColunaConta &c)
{
    const QString nome = u'`' + c.nome + QStringLiteral("` ");
    if (c.nome == u"id")
        return nome + QStringLiteral("INT NOT NULL AUTO_INCREMENT PRIMARY KEY");
    // NOT NULL matters to the unique key on this column, which would let several NULL rows
    // through.
    if (c.nome == u"Usuario")
        return nome + QStringLiteral("VARCHAR(%1) NOT NULL").arg(c.tamanho);
    if (c.protecao == Protecao::Cifrada)
        return nome + ColunaCifrada;
    if (c.protecao == Protecao::Hash)
        return nome + ColunaHash;
    switch (c.tipo) {
    case TipoColuna::Inteiro:
        return nome + QStringLiteral("INT NULL DEFAULT 0");
    case TipoColuna::Data:
        return nome + QStringLiteral("DATE NULL");
    case TipoColuna::Texto:
        break;
    }
    return nome + QStringLiteral("VARCHAR(%1) NULL").arg(c.tamanho);
}

QString tabelaDeContas(const QString &banco)
{
    QStringList colunas;
    for (const ColunaConta &c : ColunasDaConta())
        colunas.append(colunaDaConta(c));
    colunas.append(QStringLiteral("UNIQUE KEY `usuario_unico` (`Usuario`)"));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1.`apres` (%2)").arg(banco, colunas.join(QStringLiteral(", ")))
           + Tabela;
}

// Every column marked encrypted holds text under the returns password, dates
// and amounts included.
QString tabelaDeRetornos(const QString &banco)
{
    struct Coluna {
        const char *nome;
        const char *tipo; // nullptr: encrypted text
    };
    // PublicarRetornos names every column of Colunas() in its INSERT, so a column added there has
    // to exist here too. This list shapes new tables only: CREATE TABLE IF NOT EXISTS does not
    // alter one that is already there.
    static const Coluna colunas[] = {
        {"Praca", "VARCHAR(45) NULL"},     {"Apres", "VARCHAR(4) NULL"},       {"Protocolo", "VARCHAR(20) NULL"},
        {"DataProtoc", "DATE NULL"},       {"NMArquivo", "VARCHAR(20) NULL"},  {"Convenio", "VARCHAR(1) NULL"},
        {"Situacao", "VARCHAR(20) NULL"},  {"DataSituacao", "DATE NULL"},      {"Devedor", nullptr},
        {"cnpj", nullptr},                 {"Cidade", nullptr},                {"credorAtual", nullptr},
        {"cnpjcredor", nullptr},           {"credorendosa", nullptr},          {"Cedente", nullptr},
        {"Diligencia", nullptr},           {"Falimentar", nullptr},            {"Especie", nullptr},
        {"Nrotit", nullptr},               {"NossoNumero", nullptr},           {"Aceite", nullptr},
        {"Endosso", nullptr},              {"Declaracao", nullptr},            {"Emissao", nullptr},
        {"Vencimento", nullptr},           {"ValorOrig", nullptr},             {"ValorProt", nullptr},
        {"Custas", nullptr},               {"OutrasInf", nullptr},             {"prov86", "VARCHAR(1) NULL"},
    };
    QStringList definicoes{QStringLiteral("`id` INT NOT NULL AUTO_INCREMENT PRIMARY KEY")};
    for (const Coluna &c : colunas) {
        // `Devedor`, for example, has no type of its own and becomes VARCHAR(512) NULL, while
        // `DataSituacao` keeps DATE NULL.
        const QString tipo = c.tipo ? QString::fromLatin1(c.tipo) : ColunaCifrada;
        definicoes.append(QStringLiteral("`%1` %2").arg(QString::fromLatin1(c.nome), tipo));
    }
    // The program reads one presenter's rows of one city in protocol-date
    // order, a page at a time: the index gives them in that order.
    definicoes.append(QStringLiteral("KEY `retorno_apresentante_ordem` (`Praca`, `Apres`, `DataProtoc`)"));
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1.`retorno` (%2)").arg(banco, definicoes.join(QStringLiteral(", ")))
           + Tabela;
}

QString tabelaDeManuais(const QString &banco)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1.`manuaisolicita` ("
                          "`Cbu` INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                          "`Assunto` VARCHAR(255) NULL, "
                          "`Pchaves` VARCHAR(255) NULL, "
                          "`URL` VARCHAR(255) NULL, "
                          "`Visualizacoes` INT NULL DEFAULT 0)")
               .arg(banco)
           + Tabela;
}

// RegistrarVersao looks a program up by `Programa`; the unique key holds that to one row per
// program.
QString tabelaDeVersoes(const QString &banco)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1.`progatu` ("
                          "`Cbu` INT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                          "`Programa` VARCHAR(45) NOT NULL, "
                          "`versao` VARCHAR(45) NOT NULL, "
                          "UNIQUE KEY `programa_unico` (`Programa`))")
               .arg(banco)
           + Tabela;
}

} // namespace

// CREATE statements commit on their own in MySQL-type servers, so a run that fails midway keeps
// what it had created and a later run goes on from there.
void CriarEsquema(const Configuracao &configuracao)
{
    // Both names are checked before connecting, so a bad one throws while the server is still
    // untouched.
    const QString contas = nomeDoBanco(configuracao.bancoContas, QStringLiteral("servidor/banco_contas"),
                                       configuracao.arquivo);
    const QString versoes = nomeDoBanco(configuracao.bancoVersoes, QStringLiteral("servidor/banco_versoes"),
                                        configuracao.arquivo);
    // No database name is handed over, as neither may exist yet; the table statements below write
    // theirs in full.
    BancoDeDados servidor = Conectar(configuracao, QString());
    for (const QString &banco : {contas, versoes})
        servidor.executar(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8mb4").arg(banco));
    servidor.executar(tabelaDeContas(contas));
    servidor.executar(tabelaDeRetornos(contas));
    // Tables made before the order was part of the index get it too.
    servidor.executar(QStringLiteral("CREATE INDEX IF NOT EXISTS `retorno_apresentante_ordem` ON %1.`retorno` "
                                     "(`Praca`, `Apres`, `DataProtoc`)")
                          .arg(contas));
    servidor.executar(tabelaDeManuais(contas));
    servidor.executar(tabelaDeVersoes(versoes));
    // Receives the names already in backquotes, once the databases and tables are in place.
    AcessoDosApresentantes::Criar(servidor, contas, versoes);
}
