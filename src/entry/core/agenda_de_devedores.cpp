#include "entry/core/agenda_de_devedores.h"

#include "funcoes/textos.h"

#include <QDir>

namespace {

// The table is not declared unique on the document, so lookups and updates
// both go through this index and take the lowest id.
const QString InstrucaoDoIndice = QStringLiteral("CREATE INDEX IF NOT EXISTS devedor_cnpj ON devedor (cnpj)");

Contato cortado(const Contato &c)
{
    using Funcoes::CortarTexto;
    return {CortarTexto(c.cnpj, 20),   CortarTexto(c.devedor, 45), CortarTexto(c.end, 45),
            CortarTexto(c.bairro, 20), CortarTexto(c.cidade, 20),  CortarTexto(c.uf, 2),
            CortarTexto(c.cep, 8),     CortarTexto(c.telefone, 30)};
}

} // namespace

QString AgendaDeDevedores::InstrucaoDeCriacao()
{
    return QStringLiteral(
        "CREATE TABLE devedor (id INTEGER PRIMARY KEY,cnpj varchar(20) DEFAULT NULL,devedor varchar(45) DEFAULT "
        "NULL,end varchar(45) DEFAULT NULL,cidade varchar(20) DEFAULT NULL,uf varchar(2) DEFAULT NULL,cep "
        "varchar(8) DEFAULT NULL,telefone varchar(30) DEFAULT NULL,bairro varchar(20) DEFAULT NULL)");
}

AgendaDeDevedores::AgendaDeDevedores(const QString &pastaPrograma, RegistroDeLogs *logs, const ModoDesenvolvedor *modo)
    : arquivo_(QDir(pastaPrograma).filePath(QStringLiteral("devedor.db3"))),
      banco_(BancoDeDados::Local(arquivo_, logs, modo))
{
}

void AgendaDeDevedores::abrir()
{
    if (aberta())
        return;
    banco_.conectar();
    // SQLite opens any file lazily; an unreadable one fails here, and staying
    // closed lets the next lookup try again. A file left empty or without its
    // table (a first start on a full disk) gets the table now.
    try {
        banco_.executar(QString(InstrucaoDeCriacao()).replace(QStringLiteral("CREATE TABLE "),
                                                               QStringLiteral("CREATE TABLE IF NOT EXISTS ")));
        banco_.executar(InstrucaoDoIndice);
    } catch (...) {
        banco_.desconectar();
        throw;
    }
}

void AgendaDeDevedores::fechar()
{
    banco_.desconectar();
}

bool AgendaDeDevedores::aberta() const
{
    return banco_.conectado();
}

std::optional<Contato> AgendaDeDevedores::buscar(const QString &cnpj)
{
    abrir();
    QSqlQuery q = banco_.executar(
        QStringLiteral("SELECT cnpj, devedor, \"end\", bairro, cidade, uf, cep, telefone FROM devedor "
                       "WHERE cnpj = ? ORDER BY id LIMIT 1"),
        {cnpj});
    if (!q.next())
        return std::nullopt;
    return Contato{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                   q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString()};
}

void AgendaDeDevedores::salvar(const Contato &contato, bool soNome)
{
    abrir();
    // Keyed by the stored (cut) document, so saving it again finds its row.
    const Contato c = cortado(contato);
    const QString primeira = QStringLiteral(" WHERE id = (SELECT min(id) FROM devedor WHERE cnpj = ?)");
    const QSqlQuery atualizada =
        soNome ? banco_.executar(QStringLiteral("UPDATE devedor SET devedor = ?") + primeira, {c.devedor, c.cnpj})
               : banco_.executar(QStringLiteral("UPDATE devedor SET devedor = ?, \"end\" = ?, bairro = ?, cidade = ?, "
                                                "uf = ?, cep = ?, telefone = ?")
                                     + primeira,
                                 {c.devedor, c.end, c.bairro, c.cidade, c.uf, c.cep, c.telefone, c.cnpj});
    if (atualizada.numRowsAffected() > 0)
        return;
    if (soNome)
        banco_.executar(QStringLiteral("INSERT INTO devedor (cnpj, devedor) VALUES (?, ?)"), {c.cnpj, c.devedor});
    else
        banco_.executar(QStringLiteral("INSERT INTO devedor (cnpj, devedor, \"end\", bairro, cidade, uf, cep, "
                                       "telefone) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {c.cnpj, c.devedor, c.end, c.bairro, c.cidade, c.uf, c.cep, c.telefone});
}
