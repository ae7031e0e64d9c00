#pragma once

#include "base/banco_de_dados.h"
#include "sessao/sessao.h"
#include "entry/core/requerimento.h"
#include "remessa/core/arquivo_existente.h"
#include "remessa/core/conversao.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

// Concluding the day's remittance file: the snapshot of the titles, the check
// for repeated titles, the file and its listing PDF in the day folder, and the
// account's counters on the server.
namespace Remessa {

// Saves every title as "Titulos<dd_mm_yyyy_hhmmss>.txt" in the day folder's
// Arqint (folders created as needed), never over an earlier snapshot (see
// SalvarTitulosEmArquivoNovo). Returns the file written. Throws Erro.
QString SalvarInstantaneo(const TabelaRegistros &titulos, const Sessao &sessao, const QString &pastaPrograma,
                          const QDateTime &agora);

// The message when two main-debtor rows share nosso número, title number and
// kind (a title's co-debtor row is not a repetition); nullopt when none.
std::optional<QString> TitulosRepetidos(const TabelaRegistros &titulos);

struct ResultadoDaConclusao {
    QString pastaDoDia;      // without trailing separator
    QString nomeDoArquivo;   // "B0000503.231"
    int titulos = 0;         // main-debtor rows: the titles of the file
    QStringList avisosDaListagem; // the listing's messages about debtor documents
    QString falhaDaListagem;      // why the listing PDF is missing, when it is
    bool contadoresAvancados = false;
    // Why the counters stayed, when they did: the reason alone, for a
    // message that already says the counters were not updated.
    QString motivoSemContadores;
};

// Everything after the user confirmed: day folder, conversion of the request's
// complete lines, file digit and remittance number taken from the account row
// under a lock (so two sessions of one account never get the same ones), the
// remittance file (joined in memory, written whole or not at all), the listing
// PDF, the counters advanced in the same transaction, the server day and time
// refreshed into the session. Throws Erro (nothing written) when the file
// cannot be made; the tables and the session are then as they were. Once the
// file is saved the counters are advanced even when the listing fails (the
// digit is spent); when they cannot be written, returns with
// contadoresAvancados false and the reason. The file's name, header and day
// folder carry the session day as it was; the counters the refreshed one.
// `gravarListagem` writes the listing of the titles as the given PDF file and
// returns its messages (the listing belongs to the printed documents).
using GravarListagem = std::function<QStringList(const TabelaRegistros &titulos, const QString &arquivoPdf)>;

//
// The file is never written over anything of its name. When the name is
// taken, throws ArquivoExistente (remessa/core/arquivo_existente.h) before
// anything changed: situacao() Pendente when the file there was made from the
// row's current counters (a conclusion whose counters never reached the
// server; mensagem() asks whether to register it), DecimoDoDia when the nine
// names of the day are taken, Outro otherwise (mensagem() is the refusal).
ResultadoDaConclusao ConcluirArquivo(TabelasRemessa &tabelas, const Requerimento &requerimento, bool comSolidario,
                                     Sessao &sessao, const QString &pastaPrograma, BancoDeDados &contas,
                                     const GravarListagem &gravarListagem);

// Finishes the conclusion of the pending file `nomeDoArquivo` (as reported by
// ArquivoExistente::Pendente): under the account row's lock and with the same
// name and password check, the counters advance exactly as that conclusion
// would have advanced them, counting the file's titles; the session takes the
// refreshed server day and time, the day's count and the next digit and
// number. The file, its listing and the tables are left as they are. Throws
// Erro, with nothing changed, when the file is no longer pending (registered
// already, the counters moved on, the file changed) or the password changed.
ResultadoDaConclusao RegistrarArquivoPendente(const QString &nomeDoArquivo, Sessao &sessao,
                                              const QString &pastaPrograma, BancoDeDados &contas);

// What the window tells after RegistrarArquivoPendente.
QString MensagemDoArquivoRegistrado(const ResultadoDaConclusao &registro);

} // namespace Remessa
