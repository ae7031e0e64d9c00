#pragma once

#include "remessa/core/registro.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// The journal of the titles waiting for the day's file: a titles save file,
// rewritten whole and atomically after every change, in the day folder, with
// the session that wrote it. A session that ends by "Sair" or by concluding
// the file removes it; one that dies leaves it to be offered at the next login.
namespace Remessa {

class TabelaRegistros;

struct IdentidadeDoDiario {
    QString aprescod;
    QString usuario;
    QDate dia; // the session's server day, whose folder holds the journal
};

// A journal no running session holds. While this is kept, the journal is
// held as this session's, so that another start does not offer it too.
struct DiarioPendente {
    QString caminho;
    IdentidadeDoDiario identidade;
    QDateTime momento; // of its last write
    QList<Registro> titulos;
    std::shared_ptr<QLockFile> trava;
};

// What a look for pending journals found, newest first. A journal that cannot
// be read is put aside (never deleted) and named in `problemas`; one of
// another presenter is left where it is and not offered.
struct DiariosEncontrados {
    QList<DiarioPendente> pendentes;
    QStringList problemas;
};
DiariosEncontrados ProcurarDiariosPendentes(const QString &pastaPrograma, const QString &aprescod);

// Renames a journal so that it is neither offered again nor lost. Returns the
// new path. Throws Erro.
QString PorDiarioDeLado(const QString &caminho);
// Removes a journal whose titles are safe elsewhere. Throws Erro.
void RemoverDiario(const QString &caminho);

// The journal of this session. It follows the titles table from its creation:
// every insertion, removal, reset or change is written at once, except while
// it is deferred (a request's several steps, a spreadsheet import), when it
// writes at most once a second and once more when the deferral ends. The
// window thread only takes a copy of the rows: a worker of its own writes
// them (up to 4 MB with fsync), in order, a newer copy replacing one that
// has not started.
class DiarioDosTitulos : public QObject {
    Q_OBJECT

public:
    // `aoFalhar` is told why a write failed; the titles stay in memory.
    DiarioDosTitulos(const TabelaRegistros &titulos, const QString &pastaPrograma, const IdentidadeDoDiario &identidade,
                     std::function<void(const QString &)> aoFalhar, QObject *parent = nullptr);
    ~DiarioDosTitulos() override;

    QString caminho() const { return caminho_; }
    // Writes the table now and waits for it (removes the journal when the
    // table is empty). False when it failed, after telling `aoFalhar`.
    bool gravar();
    // Waits until every write asked for has reached the disk.
    void esperar();
    // The titles are in a concluded file or given up by "Sair": the journal
    // goes and nothing more is written.
    void limpar();

    void adiar();
    void retomar();

private:
    void mudou();
    void agendar();
    // The rows to write now; none when the journal cannot be held.
    std::optional<QList<Registro>> tomarRegistros();
    void falhou(const QString &motivo);
    // The worker's part; throws Erro.
    void escrever(const QList<Registro> &registros) const;
    void remover() const;
    bool reservar();

    const TabelaRegistros &titulos_;
    IdentidadeDoDiario identidade_;
    std::function<void(const QString &)> aoFalhar_;
    QString caminho_;
    std::unique_ptr<QLockFile> trava_;
    QElapsedTimer desdeAGravacao_;
    int adiamentos_ = 0;
    bool pendente_ = false;
    bool ativo_ = true;
    // The latest write asked for: an older one not yet started is skipped.
    std::shared_ptr<std::atomic<quint64>> pedido_ = std::make_shared<std::atomic<quint64>>(0);
    // Last, so that it is gone (its writes done) before what they use.
    QThreadPool escritor_;
};

// Defers the journal for the life of the object.
class AdiamentoDoDiario {
public:
    explicit AdiamentoDoDiario(DiarioDosTitulos *diario) : diario_(diario)
    {
        if (diario_)
            diario_->adiar();
    }
    ~AdiamentoDoDiario()
    {
        if (diario_)
            diario_->retomar();
    }
    AdiamentoDoDiario(const AdiamentoDoDiario &) = delete;
    AdiamentoDoDiario &operator=(const AdiamentoDoDiario &) = delete;

private:
    DiarioDosTitulos *diario_;
};

} // namespace Remessa
