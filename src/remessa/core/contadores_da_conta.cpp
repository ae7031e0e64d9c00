/*
 * Locks, checks and advances the account's counter row, with the small arithmetic that goes with
 * it. TravarContadores must run before AvancarContadores in the same transaction, since the row
 * lock taken by its SELECT ends with that transaction. ProximoDigitoDoArquivo and GeradosNoDia
 * work on plain values and touch no database.
 */
#include "remessa/core/contadores_da_conta.h"

#include "base/banco_de_dados.h"

namespace Remessa {
namespace {

bool digitoValido(int digito)
{
    return digito >= 1 && digito <= 9;
}

} // namespace

std::optional<ContadoresDaConta> TravarContadores(BancoDeDados &contas)
{
    QSqlQuery consulta =
        contas.executar(QStringLiteral("SELECT SecArq, Sequencial, gerados, DtMov FROM minha_conta FOR UPDATE"));
    if (!consulta.next())
        return std::nullopt;
    ContadoresDaConta c;
    const QString digito = consulta.value(0).toString();
    // Text that is not one character long, such as "12" or an empty value, becomes 0, and so does
    // a single non-digit. The check below then refuses it, with the stored text in the message.
    c.secArq = digito.size() == 1 ? digito.toInt() : 0;
    c.sequencial = consulta.value(1).toLongLong();
    c.gerados = consulta.value(2).toLongLong();
    c.dtMov = consulta.value(3).toDate();
    if (!digitoValido(c.secArq)) {
        throw Erro(QStringLiteral("O dígito do arquivo do dia guardado no servidor para esta conta (\"%1\") não é "
                                  "um número de 1 a 9.")
                       .arg(digito));
    }
    return c;
}

int ProximoDigitoDoArquivo(int digito)
{
    if (!digitoValido(digito))
        throw Erro(QStringLiteral("O dígito do arquivo do dia (%1) não é um número de 1 a 9.").arg(digito));
    return digito == 9 ? 1 : digito + 1;
}

qint64 GeradosNoDia(qint64 geradosAntes, const QDate &diaDosGerados, qint64 titulosDoArquivo, const QDate &dia)
{
    // With 12 titles before and 5 in the file, the same day gives 17 and another day gives 5.
    return (diaDosGerados == dia ? geradosAntes : 0) + titulosDoArquivo;
}

void AvancarContadores(BancoDeDados &contas, qint64 titulos, const QDate &dia)
{
    // The routine's one UPDATE is the statement whose rows the call reports.
    const QSqlQuery alteracao = contas.executar(QStringLiteral("CALL avancar_contadores(?, ?)"), {titulos, dia});
    if (alteracao.numRowsAffected() != 1)
        throw Erro(QStringLiteral("A conta deste apresentante não foi encontrada no servidor."));
}

} // namespace Remessa
