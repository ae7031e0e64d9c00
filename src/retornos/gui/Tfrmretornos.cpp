/*
 * Runs the window that lists the return rows: it reads them from the server in the background,
 * shows them as pages arrive, and lets the user search, filter, print, export and open one title.
 * The rows live in modelo_, where todas() holds what was read and visiveis() the positions that
 * pass the filter; summary, report and export all work from that pair. carregando_ marks a reading
 * in progress and holds back refresh, report and export. Background work takes its own copies of
 * what it needs and hands its result to a second function, which updates the window.
 */
#include "retornos/gui/Tfrmretornos.h"

#include "base/acesso_ao_servidor.h"
#include "base/ambiente.h"
#include "base/cifra.h"
#include "base/dialogos.h"
#include "base/gravacao.h"
#include "base/registro_de_logs.h"
#include "base/segundo_plano.h"
#include "retornos/core/exportacao_de_retornos.h"
#include "retornos/core/leitura_de_retornos.h"
#include "retornos/core/relatorio_de_retornos.h"
#include "reports/gui/impressao.h"
#include "retornos/gui/TfrmFebraVerTitu1.h"
#include "retornos/gui/modelo_dos_retornos.h"
#include "retornos/gui/resumo_dos_retornos.h"

#include <QComboBox>
#include <algorithm>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString SemConexao =
    QStringLiteral("Não foi possível conectar ao servidor por favor verifique a conexão.");

// The current row keeps the window's background and its situation's colour.
class DelegadoDosRetornos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class fills the option first, then the selection colours are replaced: the
    // highlight takes the ordinary background, and the highlighted text takes the cell's
    // foreground colour, or the normal text colour when the model gives none.
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->palette.setColor(QPalette::Highlight, opcao->palette.color(QPalette::Base));
        const QVariant cor = indice.data(Qt::ForegroundRole);
        opcao->palette.setColor(QPalette::HighlightedText,
                                cor.isValid() ? cor.value<QColor>() : opcao->palette.color(QPalette::Text));
    }
};

// Carries the pages of rows from the reading worker to the window. It lives
// on the window's thread and goes away there, whichever side lets go last.
class Ponte : public QObject {
    Q_OBJECT

signals:
    // Emitted from the reading worker while the receiver lives on the window's thread, so Qt
    // queues the call and the slot runs in the window's event loop.
    void pagina(QList<Retornos::Retorno> linhas);
    void ilegivel(QString linha);
};

} // namespace

// Builds the widgets and connections but reads nothing; the first reading waits for showEvent. The
// model exists before the body runs, while grade_ is created late, so the lambdas that use it
// reach it through this when they run.
Tfrmretornos::Tfrmretornos(Ambiente &ambiente, ConexaoAoServidor servidor, QString praca, QString apres,
                           QWidget *parent)
    : QDialog(parent), ambiente_(ambiente), servidor_(std::move(servidor)), praca_(std::move(praca)),
      apres_(std::move(apres)), modelo_(new ModeloDosRetornos(this))
{
    setObjectName(QStringLiteral("frmretornos"));
    setWindowTitle(QStringLiteral("Retorno de títulos"));
    auto *layout = new QVBoxLayout(this);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Pesquisar por:"), this));
    criterios_ = new QComboBox(this);
    criterios_->setObjectName(QStringLiteral("ComboBox8"));
    criterios_->addItems(Retornos::NomesDosCriterios());
    topo->addWidget(criterios_);
    const auto botao = [this, topo](const char *nome, const char *texto) {
        auto *b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        // Push buttons in a QDialog are auto-default, so without this the Enter key could press
        // one of them.
        b->setAutoDefault(false);
        topo->addWidget(b);
        return b;
    };
    QPushButton *pesquisar = botao("Button5", "Pesquisar");
    QPushButton *filtrar = botao("Button6", "Filtrar/Remover");
    QPushButton *relatorio = botao("Button2", "Relatório");
    QPushButton *exportar = botao("Button4", "Exportar para CSV");
    topo->addStretch();
    QPushButton *sair = botao("Button1", "Sair");
    layout->addLayout(topo);
    // These buttons need the complete set of rows; mostrarProgresso disables them while a reading
    // runs. The refresh button joins them below.
    botoesDoConjunto_ = {relatorio, exportar};

    auto *dicas = new QHBoxLayout;
    dicas->addWidget(new QLabel(QStringLiteral("Duplo click na listagem abre mais dados do título."), this));
    dicas->addStretch();
    dicas->addWidget(new QLabel(QStringLiteral("O Filtro serve para o relatório e para o CSV."), this));
    layout->addLayout(dicas);

    resumo_ = new ResumoDosRetornos(this);
    layout->addWidget(resumo_);
    // The summary follows what the listing shows, filter included.
    const auto atualizarResumo = [this] {
        resumo_->mostrar(Retornos::Resumir(modelo_->todas(), modelo_->visiveis()));
    };
    // The summary is recomputed from all the visible rows on either signal rather than added to
    // page by page, so it cannot drift from the listing.
    connect(modelo_, &QAbstractItemModel::rowsInserted, this, atualizarResumo);
    connect(modelo_, &QAbstractItemModel::modelReset, this, atualizarResumo);
    // Choosing a situation in the summary sets a filter directly, without asking for a value. A
    // result without rows leaves nothing to select, hence the check.
    connect(resumo_, &ResumoDosRetornos::situacaoEscolhida, this, Protegido([this](const QString &situacao) {
        modelo_->filtrar(Retornos::Filtro::DaSituacao(situacao));
        if (modelo_->rowCount() > 0)
            grade_->selectRow(0);
        mostrarProgresso();
    }));

    // The navigation bar: first, previous, next, last row, and reading again.
    auto *navegacao = new QHBoxLayout;
    const auto navegar = [this, navegacao](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setAutoDefault(false);
        b->setFixedWidth(36);
        navegacao->addWidget(b);
        return b;
    };
    QPushButton *primeiro = navegar("NavPrimeiro", QStringLiteral("|◀"), QStringLiteral("Primeiro"));
    QPushButton *anterior = navegar("NavAnterior", QStringLiteral("◀"), QStringLiteral("Anterior"));
    QPushButton *proximo = navegar("NavProximo", QStringLiteral("▶"), QStringLiteral("Próximo"));
    QPushButton *ultimo = navegar("NavUltimo", QStringLiteral("▶|"), QStringLiteral("Último"));
    QPushButton *atualizar = navegar("NavAtualizar", QStringLiteral("⟳"), QStringLiteral("Atualizar"));
    navegacao->addStretch();
    layout->addLayout(navegacao);
    botoesDoConjunto_.append(atualizar);
    // With absoluto only the sign of passo counts: negative goes to the first row, otherwise to
    // the last. Without it, passo is added to the current row and kept in range, so "next" on row
    // 9 of 10 rows (0 to 9) gives 10 and stays at 9. No current row counts as row 0.
    const auto irPara = [this](int passo, bool absoluto) {
        const int linhas = modelo_->rowCount();
        // Must come before the clamp, whose upper bound would be -1 with no rows, below the lower
        // one.
        if (linhas == 0)
            return;
        const int atual = grade_->currentIndex().isValid() ? grade_->currentIndex().row() : 0;
        grade_->selectRow(std::clamp(absoluto ? (passo < 0 ? 0 : linhas - 1) : atual + passo, 0, linhas - 1));
    };
    connect(primeiro, &QPushButton::clicked, this, [irPara] { irPara(-1, true); });
    connect(anterior, &QPushButton::clicked, this, [irPara] { irPara(-1, false); });
    connect(proximo, &QPushButton::clicked, this, [irPara] { irPara(1, false); });
    connect(ultimo, &QPushButton::clicked, this, [irPara] { irPara(1, true); });
    connect(atualizar, &QPushButton::clicked, this, Protegido([this] {
        if (carregando_)
            return;
        // carregar appends its pages to the model, so the old rows have to go first or they would
        // appear twice.
        modelo_->limpar();
        carregar();
    }));

    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setModel(modelo_);
    grade_->setItemDelegate(new DelegadoDosRetornos(grade_));
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    grade_->verticalHeader()->hide();
    for (int coluna : {0, 1, 3, 4, 5, 6, 7, 9})
        grade_->setColumnWidth(coluna, 100);
    grade_->setColumnWidth(2, 260);
    grade_->setColumnWidth(8, 150);
    layout->addWidget(grade_, 1);

    situacao_ = new QLabel(this);
    situacao_->setObjectName(QStringLiteral("LabelCarga"));
    layout->addWidget(situacao_);
    auto *nota = new QLabel(QStringLiteral("Atenção os Retornos ficarão disponíveis no servidor por 6 meses e "
                                           "posteriormente a esse prazo serão apagados automaticamnente."),
                            this);
    nota->setObjectName(QStringLiteral("Label3"));
    QPalette vermelho = nota->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    nota->setPalette(vermelho);
    layout->addWidget(nota);

    resize(1100, 720);
    setFixedSize(size());

    connect(sair, &QPushButton::clicked, this, Protegido(this, &Tfrmretornos::Button1Click));
    connect(pesquisar, &QPushButton::clicked, this, Protegido(this, &Tfrmretornos::Button5Click));
    connect(filtrar, &QPushButton::clicked, this, Protegido(this, &Tfrmretornos::Button6Click));
    connect(relatorio, &QPushButton::clicked, this, Protegido(this, &Tfrmretornos::Button2Click));
    connect(exportar, &QPushButton::clicked, this, Protegido(this, &Tfrmretornos::Button4Click));
    connect(grade_, &QTableView::doubleClicked, this, Protegido([this](const QModelIndex &) { DBGrid1DblClick(); }));
}

// The worker captured encerrada_ itself rather than the window, so it can test the flag after the
// window is gone.
Tfrmretornos::~Tfrmretornos()
{
    // A reading still running stops at its next page.
    *encerrada_ = true;
}

void Tfrmretornos::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A dialog gets this event each time it is shown; the flag keeps hiding and showing it again
    // from starting another reading over rows already loaded.
    if (iniciada_)
        return;
    iniciada_ = true;
    criterios_->setCurrentIndex(0);
    carregar();
}

Retornos::Criterio Tfrmretornos::criterio() const
{
    // The position in the combo box is the criterion's number, so the names must be listed in the
    // order of the enumeration. No selection, index -1, counts as the first criterion.
    return Retornos::Criterio(std::max(0, criterios_->currentIndex()));
}

// Has to be called after every change to carregando_, the filter or the rows, since it sets both
// the status text and the state of the buttons. With a filter the text reads, for example, "3 de
// 10 títulos no filtro."
void Tfrmretornos::mostrarProgresso()
{
    const qsizetype lidos = modelo_->todas().size();
    const QString quantos = lidos == 1 ? QStringLiteral("1 título") : QStringLiteral("%1 títulos").arg(lidos);
    if (carregando_) {
        situacao_->setText(QStringLiteral("Carregando os retornos do servidor... %1 até agora.").arg(quantos));
    } else {
        situacao_->setText(modelo_->filtrado()
                               ? QStringLiteral("%1 de %2 no filtro.").arg(modelo_->rowCount()).arg(quantos)
                               : quantos);
    }
    for (QPushButton *b : botoesDoConjunto_)
        b->setEnabled(!carregando_);
}

// Starts one reading. Pages and unreadable-row notices reach the window through Ponte while the
// worker runs, and the last function closes the reading whatever its outcome. Callers must make
// sure no other reading is running, or the rows of both would be mixed in the model.
void Tfrmretornos::carregar()
{
    carregando_ = true;
    mostrarProgresso();
    // The worker may drop the last reference, and a QObject must not be deleted from another
    // thread while its own may be delivering events to it; deleteLater leaves the deletion to the
    // thread it lives on.
    std::shared_ptr<Ponte> ponte(new Ponte, [](Ponte *p) { p->deleteLater(); });
    // Passing the window as context makes the slot run on its thread and drops the connection when
    // the window is destroyed.
    connect(ponte.get(), &Ponte::pagina, this, [this](QList<Retornos::Retorno> linhas) {
        // Taken before the rows are added. Only the first page selects a row, so later pages do
        // not move the user's selection.
        const bool primeira = modelo_->todas().isEmpty();
        modelo_->acrescentar(std::move(linhas));
        if (primeira && modelo_->rowCount() > 0)
            grade_->selectRow(0);
        mostrarProgresso();
    });
    RegistroDeLogs *logs = ambiente_.logs;
    connect(ponte.get(), &Ponte::ilegivel, this, [logs](const QString &linha) {
        if (logs)
            logs->registrarErro(linha);
    });
    // Everything the work function needs is captured by value, including the shared bridge and the
    // stop flag, so it never touches the window's members from the other thread.
    EmSegundoPlano(
        this,
        [servidor = servidor_, senha = ambiente_.configuracao.senhaCamposRetornos, praca = praca_, apres = apres_,
         ponte, encerrada = encerrada_]() {
            // A server that cannot be reached is reported by returning false, which the closing
            // function tells apart from a failure during the reading.
            if (!ServidorAcessivel(servidor.configuracao.servidor, servidor.configuracao.porta))
                return false;
            BancoDeDados banco = servidor.abrir();
            const CifraDeCampos cifra(senha);
            Retornos::LerRetornos(
                banco, cifra, praca, apres,
                [&](QList<Retornos::Retorno> &&linhas) {
                    // Checked before the page is emitted; the false return ends the reading.
                    if (*encerrada)
                        return false;
                    emit ponte->pagina(std::move(linhas));
                    return true;
                },
                [&](const Retornos::Retorno &r, const QStringList &colunas) {
                    // Protocolo is not an encrypted column, so it can still identify the row when
                    // the encrypted ones could not be decrypted.
                    emit ponte->ilegivel(QStringLiteral("Retorno do protocolo %1: não foi possível ler %2.")
                                             .arg(r.texto(Retornos::Campo::Protocolo), colunas.join(QStringLiteral(", "))));
                });
            return true;
        },
        [this](const Desfecho<bool> &d) {
            // Cleared first, so the status and the buttons are already right while an error
            // message is open.
            carregando_ = false;
            mostrarProgresso();
            // Three outcomes: a failure shows its message and keeps the window with the pages that
            // arrived, an unreachable server closes it through reject(), and success shows
            // nothing. d.valor is read only when there is no failure. carregado is emitted in all
            // three cases.
            if (d.falha) {
                TratarFalha(d.falha);
                ambiente_.dialogos->erro(QStringLiteral("Não foi possível ler os retornos do servidor:\n")
                                         + MensagemDaFalha(d.falha));
            } else if (!*d.valor) {
                ambiente_.dialogos->erro(SemConexao);
                reject();
            }
            emit carregado();
        });
}

void Tfrmretornos::Button1Click()
{
    accept();
}

void Tfrmretornos::Button5Click()
{
    const Retornos::Pergunta &p = Retornos::PerguntaDe(criterio());
    // Criteria that ask for a range have no single value to look for, so the user is told to use
    // the filter instead.
    if (p.faixa) {
        ambiente_.dialogos->informacao(Retornos::MensagemSoPorFiltro());
        return;
    }
    const std::optional<QString> valor = ambiente_.dialogos->pedirTexto(QStringLiteral("Pesquisa"), p.pesquisa, QString());
    // Cancelling and confirming an empty text both leave the selection as it was.
    if (!valor || valor->isEmpty())
        return;
    const std::optional<int> achada = Retornos::Pesquisar(modelo_->todas(), modelo_->visiveis(), criterio(), *valor);
    // Pesquisar gives a position among all the rows, while the grid counts only the visible ones;
    // under a filter the two differ, so linhaDe translates.
    if (achada)
        grade_->selectRow(modelo_->linhaDe(*achada));
}

void Tfrmretornos::Button6Click()
{
    // The same button removes an active filter, without asking anything. To change a filter the
    // user presses it twice.
    if (modelo_->filtrado()) {
        modelo_->filtrar(std::nullopt);
        mostrarProgresso();
        return;
    }
    const Retornos::Pergunta &p = Retornos::PerguntaDe(criterio());
    const std::optional<QString> valor = ambiente_.dialogos->pedirTexto(QStringLiteral("Filtro"), p.filtro, QString());
    if (!valor || valor->isEmpty())
        return;
    QString ate;
    // A range needs a second date; giving up here abandons the whole filter, and the first value
    // is discarded.
    if (p.faixa) {
        const std::optional<QString> segunda =
            ambiente_.dialogos->pedirTexto(QStringLiteral("Filtro"), Retornos::RotuloDaDataFinal(), QString());
        if (!segunda || segunda->isEmpty())
            return;
        ate = *segunda;
    }
    std::variant<Retornos::Filtro, QString> filtro = Retornos::MontarFiltro(criterio(), *valor, ate);
    // MontarFiltro returns either the filter or the text of an error. On an error the listing
    // stays as it was.
    if (const QString *erro = std::get_if<QString>(&filtro)) {
        ambiente_.dialogos->aviso(*erro);
        return;
    }
    modelo_->filtrar(std::get<Retornos::Filtro>(std::move(filtro)));
    if (modelo_->rowCount() > 0)
        grade_->selectRow(0);
    mostrarProgresso();
}

void Tfrmretornos::Button2Click()
{
    if (carregando_)
        return;
    // The whole window is disabled until the closing function runs, so a second report, an export
    // or a new filter cannot start meanwhile.
    setEnabled(false);
    EmSegundoPlano(
        this,
        [todas = modelo_->todas(), linhas = modelo_->visiveis()]() {
            return Retornos::MontarRelatorioDeRetornos(todas, linhas);
        },
        [this](const Desfecho<Relatorio::Documento> &d) {
            // Enabled again before the outcome is examined, so the early return on failure does
            // not leave the window locked.
            setEnabled(true);
            if (d.falha) {
                TratarFalha(d.falha);
                ambiente_.dialogos->erro(QStringLiteral("Não foi possível montar o relatório:\n")
                                         + MensagemDaFalha(d.falha));
                return;
            }
            // The page count is stored before the signal goes out, so a receiver that reads it
            // finds the value of this report.
            paginas = int(d.valor->paginas.size());
            emit relatorioPronto(*d.valor);
            Relatorio::Visualizar(*d.valor, *ambiente_.dialogos, this);
        });
}

void Tfrmretornos::Button4Click()
{
    if (carregando_)
        return;
    const QString pasta = QDir(ambiente_.pastaPrograma).filePath(QStringLiteral("Exportados"));
    // The name comes from the clock, so it is fixed once here and captured by both functions; the
    // message and the opened file then refer to the file that was written.
    const QString nome = Retornos::NomeDoArquivoExportado(QDateTime::currentDateTime());
    setEnabled(false);
    // The rows are shared, not copied: nothing changes them once read.
    EmSegundoPlano(
        this,
        [todas = modelo_->todas(), linhas = modelo_->visiveis(), pasta, nome]() {
            // The folder is created before writing, on the worker as well; a failure in either
            // step arrives in d.falha.
            CriarPasta(pasta);
            Retornos::GravarCsv(todas, linhas, QDir(pasta).filePath(nome));
            return true;
        },
        [this, pasta, nome](const Desfecho<bool> &d) {
            setEnabled(true);
            if (d.falha) {
                const QString motivo = MensagemDaFalha(d.falha);
                ambiente_.logs->registrarErro(motivo);
                ambiente_.dialogos->erro(QStringLiteral("Não foi possível exportar os retornos:\n") + motivo);
                return;
            }
            // Updated only after a successful export, so after a failure it still names the
            // previous file, if there was one.
            ultimoExportado_ = QDir(pasta).filePath(nome);
            ambiente_.dialogos->informacao(QStringLiteral("Dados exportados com sucesso.\rArquivo: ") + nome);
            QDesktopServices::openUrl(QUrl::fromLocalFile(ultimoExportado_));
        });
}

void Tfrmretornos::DBGrid1DblClick()
{
    // The current row is used instead of the index that came with the double click.
    const QModelIndex atual = grade_->currentIndex();
    if (!atual.isValid())
        return;
    const QString protocolo = modelo_->retorno(atual.row()).texto(Retornos::Campo::Protocolo);
    // The viewer gets all the rows, not just the filtered ones, and searches them by protocol. It
    // copies its texts while being built, so pages that arrive during exec(), which keeps
    // processing events, do not affect what it shows.
    TfrmFebraVerTitu1 vista(modelo_->todas(), protocolo, this);
    vista.exec();
}

#include "Tfrmretornos.moc"
