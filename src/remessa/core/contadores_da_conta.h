#pragma once

#include <QDate>
#include <QString>
#include <optional>

class BancoDeDados;
struct Sessao;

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

// Locks the session's account row until the transaction ends and reads its
// counters; nullopt when the row no longer has the session's name and
// password hash (exact comparisons). Throws Erro when the stored digit is not
// 1 to 9.
std::optional<ContadoresDaConta> TravarContadores(BancoDeDados &contas, const Sessao &sessao);

// 1 -> 2 ... 8 -> 9, 9 -> 1.
int ProximoDigitoDoArquivo(int digito);

// Titles generated on `dia`: the earlier count when it is of that day, plus
// the file's.
qint64 GeradosNoDia(qint64 geradosAntes, const QDate &diaDosGerados, qint64 titulosDoArquivo, const QDate &dia);

// The locked row after a file: the next remittance number and file digit,
// the day's count and the day. Throws Erro.
void AvancarContadores(BancoDeDados &contas, qint64 idConta, const ContadoresDaConta &travados, qint64 gerados,
                       const QDate &dia);

} // namespace Remessa
