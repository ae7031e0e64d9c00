#pragma once

#include "base/erro.h"

#include <QDate>
#include <QString>
#include <optional>

struct Sessao;

// A file already in the day folder under the name a conclusion would give its
// file. A remittance file is never replaced: the one there may be waiting for
// delivery to the notary's office.
namespace Remessa {

// What a remittance file says of itself in its header, and its titles.
struct ArquivoDoDia {
    qint64 codigo = 0;          // NROCODPOR
    QDate dia;                  // DTMOV
    qint64 numeroDaRemessa = 0; // NRSEQREM
    int titulos = 0;            // main-debtor records
};

// Reads the file at `caminho`; nullopt when there is none or when its lines
// are not those of a remittance file.
std::optional<ArquivoDoDia> LerArquivoDoDia(const QString &caminho);

// Whether the file was made from these counters: the session's presenter code
// and day, and `sequencial` as its remittance number. Such a file was saved by
// a conclusion whose counters never reached the server.
bool FeitoComOsContadores(const ArquivoDoDia &arquivo, const Sessao &sessao, qint64 sequencial);

// Thrown by ConcluirArquivo, before anything changed, when the file's name is
// taken. mensagem() is the text to show as it stands: for a pending file the
// question whether to register it (RegistrarArquivoPendente), otherwise the
// refusal.
class ArquivoExistente : public Erro {
public:
    enum Situacao {
        Pendente,    // made from the account's current counters
        DecimoDoDia, // the nine names of the day are all taken
        Outro,       // any other file, or a folder, of that name
    };

    ArquivoExistente(Situacao situacao, const QString &pastaDoDia, const QString &nomeDoArquivo, int titulos);

    Situacao situacao() const { return situacao_; }
    const QString &pastaDoDia() const { return pastaDoDia_; } // without trailing separator
    const QString &nomeDoArquivo() const { return nomeDoArquivo_; }
    int titulos() const { return titulos_; } // of a pending file

private:
    Situacao situacao_;
    QString pastaDoDia_, nomeDoArquivo_;
    int titulos_;
};

// What holds the name `nome` in the day folder (ending with "/"), told as
// the refusal of the conclusion that wanted it. `sequencial` is the locked
// account row's remittance number; without it no file counts as pending.
ArquivoExistente ArquivoNoLugar(const QString &pastaDoDia, const QString &nome, const Sessao &sessao,
                                std::optional<qint64> sequencial);
// Throws ArquivoNoLugar(...) when anything holds the name.
void RecusarNomeOcupado(const QString &pastaDoDia, const QString &nome, const Sessao &sessao,
                        std::optional<qint64> sequencial);

} // namespace Remessa
