/*
 * Keeps a copy on disk of the titles still in the list, so that a session that ends abruptly can
 * have them offered again. Each change of the table leads to a snapshot taken on the window thread
 * and written by a single worker thread; a shared request number lets newer requests cancel older
 * ones not yet started. A lock file beside each journal tells a running session's journal from an
 * abandoned one, and the search offers only journals whose lock it can take. Clearing the journal
 * removes the file and ends the recording, while mere destruction leaves the file in place.
 */
#include "remessa/core/diario_dos_titulos.h"

#include "base/erro.h"
#include "base/gravacao.h"
#include "remessa/core/arquivo_titulos.h"
#include "remessa/core/pastas.h"
#include "remessa/core/tabela_registros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QUuid>
#include <algorithm>

namespace Remessa {
namespace {

// The search matches this prefix alone, so a file renamed to either of the two below is not
// offered again.
const QString Prefixo = QStringLiteral("Titulos-nao-concluidos-");
const QString PrefixoDeLado = QStringLiteral("Titulos-nao-recuperados-");
const QString PrefixoDanificado = QStringLiteral("Titulos-danificados-");
const QString Chave = QStringLiteral("diario");

// The lock is owned by a process id: it is held for as long as that process
// lives, however long the session, and is free once it has died.
std::unique_ptr<QLockFile> travaDe(const QString &caminho)
{
    // The suffix follows ".json", so the search pattern, which ends in "*.json", does not pick up
    // lock files.
    auto trava = std::make_unique<QLockFile>(caminho + QStringLiteral(".lock"));
    trava->setStaleLockTime(0);
    return trava;
}

QString nomeLivre(const QString &pasta, const QString &base)
{
    QString nome = base + QStringLiteral(".json");
    // Numbering starts at 2: with "a.json" taken, the next tries are "a-2.json" and "a-3.json".
    for (int n = 2; QFileInfo::exists(QDir(pasta).filePath(nome)); ++n)
        nome = base + QStringLiteral("-%1.json").arg(n);
    return QDir(pasta).filePath(nome);
}

QString renomear(const QString &caminho, const QString &novoPrefixo)
{
    const QFileInfo info(caminho);
    QString base = info.completeBaseName();
    // "Titulos-nao-concluidos-x.json" becomes "Titulos-danificados-x.json" for the damaged prefix.
    // A name without the journal prefix keeps its base and, being taken by the file itself, gets
    // "-2".
    if (base.startsWith(Prefixo))
        base = novoPrefixo + base.mid(Prefixo.size());
    const QString destino = nomeLivre(info.path(), base);
    QFile arquivo(caminho);
    // QFile does not rename over an existing file, so a name taken since nomeLivre looked ends in
    // the error and not in a loss.
    if (!arquivo.rename(destino)) {
        throw Erro(QStringLiteral("Não foi possível renomear o arquivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    }
    return destino;
}

DiarioPendente lerDiario(const QString &caminho)
{
    const QByteArray conteudo = LerArquivoDeTitulos(caminho);
    DiarioPendente d;
    d.caminho = caminho;
    // Checks the format and every title first, so the second parse below works on text known to be
    // valid JSON.
    d.titulos = TitulosDeJson(conteudo, caminho);
    const QJsonObject diario = QJsonDocument::fromJson(conteudo).object().value(Chave).toObject();
    d.identidade.aprescod = diario.value(QStringLiteral("aprescod")).toString();
    d.identidade.usuario = diario.value(QStringLiteral("usuario")).toString();
    d.identidade.dia = QDate::fromString(diario.value(QStringLiteral("dia")).toString(), Qt::ISODate);
    d.momento = QDateTime::fromString(diario.value(QStringLiteral("momento")).toString(), Qt::ISODateWithMs);
    // The search sorts by this moment, so a journal without a readable one takes the file's
    // modification time.
    if (!d.momento.isValid())
        d.momento = QFileInfo(caminho).lastModified();
    return d;
}

} // namespace

DiariosEncontrados ProcurarDiariosPendentes(const QString &pastaPrograma, const QString &aprescod)
{
    DiariosEncontrados encontrados;
    const QDir doApresentante(PastaDoApresentante(pastaPrograma, aprescod));
    for (const QString &dia : doApresentante.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir pasta(doApresentante.filePath(dia));
        for (const QString &nome : pasta.entryList({Prefixo + QStringLiteral("*.json")}, QDir::Files)) {
            const QString caminho = pasta.filePath(nome);
            // Unless it is moved into the result, the lock is released at the end of this round,
            // after any renaming of the file.
            std::shared_ptr<QLockFile> trava = travaDe(caminho);
            // Held: the journal of a session still running.
            if (!trava->tryLock(0))
                continue;
            try {
                DiarioPendente d = lerDiario(caminho);
                // Another presenter's titles are never offered here.
                if (d.identidade.aprescod != aprescod)
                    continue;
                // The lock travels with the journal: while the result holds it, another search
                // skips this file.
                d.trava = std::move(trava);
                encontrados.pendentes.append(std::move(d));
            } catch (const Erro &e) {
                // Any failure to read leads here, a file that does not open included. Renaming
                // takes it out of later searches; if that fails too, both reasons are told and the
                // file keeps its name.
                QString problema = e.mensagem();
                try {
                    problema += QStringLiteral(" O arquivo foi guardado como \"%1\".")
                                    .arg(QDir::toNativeSeparators(renomear(caminho, PrefixoDanificado)));
                } catch (const Erro &naoRenomeou) {
                    problema += u' ' + naoRenomeou.mensagem();
                }
                encontrados.problemas.append(problema);
            }
        }
    }
    // Newest first.
    std::sort(encontrados.pendentes.begin(), encontrados.pendentes.end(),
              [](const DiarioPendente &a, const DiarioPendente &b) { return a.momento > b.momento; });
    return encontrados;
}

QString PorDiarioDeLado(const QString &caminho)
{
    return renomear(caminho, PrefixoDeLado);
}

void RemoverDiario(const QString &caminho)
{
    // A file that is already gone counts as removed.
    QFile arquivo(caminho);
    if (arquivo.exists() && !arquivo.remove()) {
        throw Erro(QStringLiteral("Não foi possível apagar o arquivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    }
}

// The path is fixed here, with a fresh UUID and the identity's day, and stays the same if the
// session runs past midnight. Neither folder nor file is created until there are titles to write.
DiarioDosTitulos::DiarioDosTitulos(const TabelaRegistros &titulos, const QString &pastaPrograma,
                                   const IdentidadeDoDiario &identidade,
                                   std::function<void(const QString &)> aoFalhar, QObject *parent)
    : QObject(parent), titulos_(titulos), identidade_(identidade), aoFalhar_(std::move(aoFalhar)),
      caminho_(PastaDoDia(pastaPrograma, identidade.aprescod, identidade.dia) + Prefixo
               + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".json"))
{
    // One thread: the writes reach the disk in the order they were asked for.
    escritor_.setMaxThreadCount(1);
    // Which rows changed does not matter: each write takes the whole table.
    for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&titulos_, sinal, this, &DiarioDosTitulos::mudou);
    connect(&titulos_, &QAbstractItemModel::modelReset, this, &DiarioDosTitulos::mudou);
    connect(&titulos_, &QAbstractItemModel::dataChanged, this, &DiarioDosTitulos::mudou);
}

DiarioDosTitulos::~DiarioDosTitulos()
{
    // Queued writes use this object, so they must finish before its members go.
    escritor_.waitForDone();
}

void DiarioDosTitulos::mudou()
{
    if (!ativo_)
        return;
    // Set before the early return below, so that retomar() knows a change is still unwritten.
    pendente_ = true;
    // During a postponement at most about one write a second is started: a change 300 ms after the
    // last one waits, a change after 1200 ms is written.
    if (adiamentos_ > 0 && desdeAGravacao_.isValid() && desdeAGravacao_.elapsed() < 1000)
        return;
    agendar();
}

bool DiarioDosTitulos::reservar()
{
    if (trava_)
        return true;
    try {
        // The lock file lies in the same folder, which must exist before the lock can be taken.
        CriarPasta(QFileInfo(caminho_).path());
        auto trava = travaDe(caminho_);
        if (!trava->tryLock(0)) {
            throw Erro(QStringLiteral("Não foi possível reservar o arquivo \"%1\".")
                           .arg(QDir::toNativeSeparators(caminho_)));
        }
        // Kept only once it is held, so a failed attempt is repeated in full next time.
        trava_ = std::move(trava);
        return true;
    } catch (const Erro &e) {
        falhou(e.mensagem());
        return false;
    }
}

void DiarioDosTitulos::escrever(const QList<Registro> &registros) const
{
    // No titles means no journal: an empty one would be offered for recovery with nothing in it.
    if (registros.isEmpty()) {
        remover();
        return;
    }
    QJsonObject diario;
    diario.insert(QStringLiteral("aprescod"), identidade_.aprescod);
    diario.insert(QStringLiteral("usuario"), identidade_.usuario);
    diario.insert(QStringLiteral("dia"), identidade_.dia.toString(Qt::ISODate));
    diario.insert(QStringLiteral("momento"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    GravarArquivoInteiro(caminho_, TitulosEmJson(LayoutTransacao(), registros, {{Chave, diario}}));
    // The rename itself must survive a power cut, not only the content.
    SincronizarPasta(QFileInfo(caminho_).path());
}

void DiarioDosTitulos::remover() const
{
    RemoverDiario(caminho_);
    // The folder may never have been created, when no title was ever written; then there is
    // nothing to synchronise.
    if (QFileInfo(QFileInfo(caminho_).path()).isDir())
        SincronizarPasta(QFileInfo(caminho_).path());
}

std::optional<QList<Registro>> DiarioDosTitulos::tomarRegistros()
{
    // Cleared before reservar(), whose failure sets it again through falhou(); in the opposite
    // order that mark would be lost.
    pendente_ = false;
    desdeAGravacao_.start();
    QList<Registro> registros = titulos_.registros();
    // Told, and tried again at the next change.
    if (!registros.isEmpty() && !reservar())
        return std::nullopt;
    return registros;
}

void DiarioDosTitulos::falhou(const QString &motivo)
{
    // Written again at the next change.
    pendente_ = true;
    if (aoFalhar_)
        aoFalhar_(motivo);
}

void DiarioDosTitulos::agendar()
{
    const std::optional<QList<Registro>> registros = tomarRegistros();
    if (!registros)
        return;
    // With requests 1, 2 and 3 made before the worker starts the first, 1 and 2 find the number at
    // 3 and return, and only 3 is written.
    const quint64 este = ++*pedido_;
    // The rows are captured by value, so the worker never reads the table while the window changes
    // it.
    escritor_.start([this, registros = *registros, este, pedido = pedido_] {
        if (*pedido != este)
            return;
        try {
            escrever(registros);
        } catch (const Erro &e) {
            // Told on the window thread; the object outlives its writes.
            QMetaObject::invokeMethod(this, [this, motivo = e.mensagem()] { falhou(motivo); }, Qt::QueuedConnection);
        }
    });
}

bool DiarioDosTitulos::gravar()
{
    if (!ativo_)
        return true;
    // Cancels the queued writes and waits for the one under way, so that no older snapshot lands
    // on top of the one written here.
    ++*pedido_;
    escritor_.waitForDone();
    const std::optional<QList<Registro>> registros = tomarRegistros();
    if (!registros)
        return false;
    try {
        escrever(*registros);
        return true;
    } catch (const Erro &e) {
        falhou(e.mensagem());
        return false;
    }
}

void DiarioDosTitulos::esperar()
{
    escritor_.waitForDone();
}

void DiarioDosTitulos::limpar()
{
    // First of all, so that changes of the table during or after the clearing do not write the
    // journal again.
    ativo_ = false;
    pendente_ = false;
    // Writes not yet started are dropped; one under way ends before the removal.
    ++*pedido_;
    escritor_.waitForDone();
    try {
        remover();
    } catch (const Erro &e) {
        if (aoFalhar_)
            aoFalhar_(e.mensagem());
    }
    // Released only after the removal, so that no other program can take up the journal in
    // between.
    trava_.reset();
}

void DiarioDosTitulos::adiar()
{
    // Starts the clock when nothing was written yet; without it the first change of the
    // postponement would be written at once.
    if (adiamentos_++ == 0 && !desdeAGravacao_.isValid())
        desdeAGravacao_.start();
}

void DiarioDosTitulos::retomar()
{
    // Postponements nest: after two calls of adiar() the first retomar() only lowers the count to
    // 1, and the second writes what is pending. A call without its adiar() does nothing.
    if (adiamentos_ > 0 && --adiamentos_ == 0 && pendente_)
        agendar();
}

} // namespace Remessa
