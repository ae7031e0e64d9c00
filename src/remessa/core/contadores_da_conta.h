#pragma once

#include <QDate>
#include <QString>
#include <optional>

class BancoDeDados;

// The account's file counters on the server, read and advanced inside one
// transaction so that two sessions of the account never share a file digit or
// a remittance number.
namespace Remessa {

struct ContadoresDaConta {
    int secArq = 1;        // file digit of the day, 1 to 9
    qint64 sequencial = 0; // remittance number of the next file
    qint64 gerados = 0;    // titles generated on dtMov
    QDate dtMov;
};

// Locks the account row of the connection's login until the transaction ends
// and reads its counters; nullopt when the server has no row for that login.
// Throws Erro when the stored digit is not 1 to 9.
std::optional<ContadoresDaConta> TravarContadores(BancoDeDados &contas);

// 1 -> 2 ... 8 -> 9, 9 -> 1.
int ProximoDigitoDoArquivo(int digito);

// Titles generated on `dia`: the earlier count when it is of that day, plus
// the file's.
qint64 GeradosNoDia(qint64 geradosAntes, const QDate &diaDosGerados, qint64 titulosDoArquivo, const QDate &dia);

// The locked row after a file of `titulos` titles: the next remittance
// number and file digit, the day's count (as GeradosNoDia) and the day. The
// server does it, on the login's own row only. Throws Erro.
void AvancarContadores(BancoDeDados &contas, qint64 titulos, const QDate &dia);

} // namespace Remessa
