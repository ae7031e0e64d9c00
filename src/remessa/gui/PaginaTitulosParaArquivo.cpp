/*
 * Runs the page of titles waiting for the file: two grids over the same titles, and one grid each
 * for header and trailer. The actions change the table, not the grids; the table's signals then
 * refit the columns, pick the current row, show or hide buttons and emit haTitulosMudou. DBGrid2
 * holds the current row that searching moves and that deleting and viewing read, and DBGrid5 is
 * kept on the same row.
 */
#include "remessa/gui/PaginaTitulosParaArquivo.h"

#include "base/dialogos.h"
#include "base/erro.h"
#include "base/falhas.h"
#include "base/gravacao.h"
#include "remessa/core/arquivo_titulos.h"
#include "remessa/core/pastas.h"
#include "remessa/gui/linhas_dos_titulos.h"
#include "remessa/gui/modelo_dos_titulos.h"
#include "remessa/gui/TfrmFebraVerTitu.h"
#include "reports/core/listagem_de_titulos.h"
#include "reports/gui/impressao.h"
#include "ui_PaginaTitulosParaArquivo.h"

#include <QDateTime>
#include <QHeaderView>

namespace {

using namespace Remessa::Transacao;

// Each column keeps its planned width, or more when its heading or the
// widest row in sight needs it: a heading cut short or an elided date cannot be read.
void ajustarColunas(QTableView *grade)
{
    // Null for the header and trailer grids, which show their table without a ModeloDosTitulos
    // between; their columns start from the default width.
    const auto *modelo = qobject_cast<const Remessa::ModeloDosTitulos *>(grade->model());
    // QTableView makes sizeHintForColumn protected, while QAbstractItemView has it public, so the
    // call goes through the base type.
    const QAbstractItemView *vista = grade;
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        const int planejada = modelo && modelo->colunas()[c].largura > 0 ? modelo->colunas()[c].largura
                                                                          : grade->horizontalHeader()->defaultSectionSize();
        // Planned 80, heading 95 and widest cell 70 give 95. The cell hint looks at visible rows,
        // so rows scrolled into sight later count at the next model change.
        const int precisa = std::max(grade->horizontalHeader()->sectionSizeHint(c), vista->sizeHintForColumn(c));
        grade->setColumnWidth(c, std::max(planejada, precisa));
    }
}

void configurarGrade(QTableView *grade)
{
    // The selected row stays marked while another control has the focus.
    QPalette paleta = grade->palette();
    for (QPalette::ColorRole papel : {QPalette::Highlight, QPalette::HighlightedText})
        paleta.setBrush(QPalette::Inactive, papel, paleta.brush(QPalette::Active, papel));
    grade->setPalette(paleta);
    // A value or a date is one line, never wrapped.
    grade->setWordWrap(false);
    ajustarColunas(grade);
    // The signals belong to the model set at this moment, so the grid must have its model before
    // this function is called.
    QAbstractItemModel *modelo = grade->model();
    // These two signals share one signature and can sit in one list; the two below have other
    // types and are connected singly.
    for (auto sinal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(modelo, sinal, grade, [grade] { ajustarColunas(grade); });
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, [grade] { ajustarColunas(grade); });
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, grade, [grade] { ajustarColunas(grade); });
}

// Both grids show the same table: moving in one moves the other.
void seguirLinhaAtual(QTableView *de, QTableView *para)
{
    // setModel gives a view a new selection model, so this too must be called after the models are
    // set.
    QObject::connect(de->selectionModel(), &QItemSelectionModel::currentRowChanged, para,
                     [para](const QModelIndex &atual) {
                         // The row comparison stops the echo: when one grid moves the other, the
                         // answering signal finds both on the same row and ends there. An invalid
                         // index, as when the table empties, is not passed on.
                         if (atual.isValid() && para->currentIndex().row() != atual.row())
                             para->selectRow(atual.row());
                     });
}

QString pastaArqint(const QString &pastaPrograma, const Sessao &sessao)
{
    return Remessa::PastaArqint(Remessa::PastaDoDia(pastaPrograma, sessao.aprescod, sessao.Dataser));
}

} // namespace

PaginaTitulosParaArquivo::PaginaTitulosParaArquivo(Remessa::TabelasRemessa &tabelas, const Sessao &sessao,
                                                   const QString &pastaPrograma, Dialogos &dialogos, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::PaginaTitulosParaArquivo>()), tabelas_(tabelas), sessao_(sessao),
      pastaPrograma_(pastaPrograma), dialogos_(dialogos),
      listagem_(new Remessa::ModeloDosTitulos(tabelas.titulos, Remessa::ColunasDaListagem(), this)),
      todosOsCampos_(new Remessa::ModeloDosTitulos(tabelas.titulos, Remessa::TodasAsColunas(), this))
{
    // Creates the widgets, so it must precede every use of ui below.
    ui->setupUi(this);
    // These two grids share the titles table through separate models that differ in their columns;
    // the next two show their tables directly.
    ui->DBGrid2->setModel(listagem_);
    ui->DBGrid5->setModel(todosOsCampos_);
    ui->DBGrid4->setModel(&tabelas_.cabecalho);
    ui->DBGrid3->setModel(&tabelas_.rodape);
    for (QTableView *grade : {ui->DBGrid2, ui->DBGrid3, ui->DBGrid4, ui->DBGrid5})
        configurarGrade(grade);
    seguirLinhaAtual(ui->DBGrid2, ui->DBGrid5);
    seguirLinhaAtual(ui->DBGrid5, ui->DBGrid2);
    acompanharTabela();

    connect(ui->Button13, &QPushButton::clicked, this, &PaginaTitulosParaArquivo::Button13Click);
    connect(ui->Button16, &QPushButton::clicked, this, Protegido(this, &PaginaTitulosParaArquivo::Button16Click));
    connect(ui->Button14, &QPushButton::clicked, this, &PaginaTitulosParaArquivo::Button14Click);
    connect(ui->DBGrid2, &QAbstractItemView::doubleClicked, this, &PaginaTitulosParaArquivo::DBGrid2DblClick);
    connect(ui->DBGrid5, &QAbstractItemView::doubleClicked, this, &PaginaTitulosParaArquivo::DBGrid2DblClick);
}

// Defined here because destroying the unique_ptr needs the complete Ui class, which the ui header
// above provides.
PaginaTitulosParaArquivo::~PaginaTitulosParaArquivo() = default;

// The buttons that need rows show only while there are rows, and the grid
// always has a current row while the table has one: the rows just added, the
// first of a loaded file, the one that took a deleted row's place. Connected
// to the table after both grid models, so both have caught up when it runs.
// These three signals are all the table emits when its row count changes.
void PaginaTitulosParaArquivo::acompanharTabela()
{
    const Remessa::TabelaRegistros *titulos = &tabelas_.titulos;
    // Sets the buttons for rows the table may already hold, before a signal arrives.
    seguirQuantidade();
    connect(titulos, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int, int ultima) {
        seguirQuantidade();
        irParaLinha(ultima);
    });
    connect(titulos, &QAbstractItemModel::modelReset, this, [this] {
        seguirQuantidade();
        if (tabelas_.titulos.quantidade() > 0)
            irParaLinha(0);
    });
    connect(titulos, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int primeira, int) {
        seguirQuantidade();
        // Removing rows 3 and 4 of 5 leaves rows 0 to 2, so the new last row, 2, is chosen;
        // removing row 1 alone leaves the choice at 1.
        if (tabelas_.titulos.quantidade() > 0)
            irParaLinha(qMin(primeira, tabelas_.titulos.quantidade() - 1));
    });
}

void PaginaTitulosParaArquivo::seguirQuantidade()
{
    const bool haTitulos = tabelas_.titulos.quantidade() > 0;
    ui->Button14->setVisible(haTitulos);
    ui->Button16->setVisible(haTitulos);
    // The signal marks a change between none and some, not a change in the count. The buttons are
    // set before this test, so they are right even when the state is unchanged.
    if (haTitulos == haTitulos_)
        return;
    // Stored before the signal goes out, so a slot that changes the table again is compared with
    // the new state.
    haTitulos_ = haTitulos;
    emit haTitulosMudou(haTitulos);
}

void PaginaTitulosParaArquivo::mostrarGradesDeDesenvolvedor(bool mostrar)
{
    for (QTableView *grade : {ui->DBGrid3, ui->DBGrid4, ui->DBGrid5})
        grade->setVisible(mostrar);
}

int PaginaTitulosParaArquivo::linhaAtual() const
{
    // -1 stands for no current row; the callers test for it before reading a record.
    return ui->DBGrid2->currentIndex().isValid() ? ui->DBGrid2->currentIndex().row() : -1;
}

void PaginaTitulosParaArquivo::irParaLinha(int linha)
{
    // Selecting a row also makes it current, and seguirLinhaAtual carries that to DBGrid5.
    ui->DBGrid2->selectRow(linha);
    ui->DBGrid2->scrollTo(ui->DBGrid2->currentIndex());
}

void PaginaTitulosParaArquivo::Button13Click()
{
    // The box's position is cast straight to the criterion, so its entries must stay in the order
    // of CriterioDePesquisa's values.
    const auto criterio = static_cast<Remessa::CriterioDePesquisa>(ui->ComboBox8->currentIndex());
    const std::optional<QString> valor =
        dialogos_.pedirTexto(QStringLiteral("Pesquisa"), Remessa::PerguntaDaPesquisa(criterio), QString());
    // No answer or an empty one ends the search silently, and so does a search without a match.
    if (!valor || valor->isEmpty())
        return;
    const int linha = Remessa::ProcurarTitulo(tabelas_.titulos, criterio, *valor);
    if (linha >= 0)
        irParaLinha(linha);
}

void PaginaTitulosParaArquivo::Button16Click()
{
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    // This refers into the table's list, so it may be read for the question but not after the
    // removal below.
    const Remessa::Registro &registro = tabelas_.titulos.registro(linha);
    if (!dialogos_.confirmar(QStringLiteral("Deseja excluir o título ") + registro.texto(ESPECTIT) + u' '
                             + registro.texto(NROTITUL) + QStringLiteral("? (juntamente com seus solidários)")))
        return;
    // The title and its co-debtor rows go as one block from this row on, so views get a single
    // removal signal and the current row is chosen once.
    tabelas_.titulos.remover(linha, Remessa::LinhasAExcluir(tabelas_.titulos, linha));
}

void PaginaTitulosParaArquivo::Button14Click()
{
    if (tabelas_.titulos.quantidade() == 0) {
        dialogos_.informacao(QStringLiteral("Não há títulos lançados. Por favor lance os títulos para posteriormente "
                                            "gerar o relatório."));
        return;
    }
    // Warnings from building the listing are shown one by one before the report opens.
    const Relatorio::ListagemDeTitulos listagem = Relatorio::MontarListagemDeTitulos(tabelas_.titulos, sessao_);
    for (const QString &aviso : listagem.avisos)
        dialogos_.aviso(aviso);
    Relatorio::Visualizar(listagem.documento, dialogos_, this);
}

void PaginaTitulosParaArquivo::DBGrid2DblClick()
{
    // Serves both grids: a double click in DBGrid5 has already made its row current there, and
    // DBGrid2 has followed.
    const int linha = linhaAtual();
    if (linha < 0)
        return;
    TfrmFebraVerTitu janela(tabelas_.titulos.registro(linha), dialogos_, this);
    janela.exec();
}

void PaginaTitulosParaArquivo::CarregarTitulos()
{
    if (!dialogos_.confirmar(QStringLiteral("Deseja carregar títulos de um arquivo?")))
        return;
    // An Erro from finding the folder, choosing the file or loading it ends in a dialog;
    // exceptions of other types pass on to the caller. With no file chosen, the table stays as it
    // is.
    try {
        const std::optional<QString> arquivo =
            dialogos_.escolherArquivo(QStringLiteral("Carregar títulos"), pastaArqint(pastaPrograma_, sessao_),
                                      QStringLiteral("Arquivos de títulos (*.txt);;Todos os arquivos (*)"));
        if (arquivo)
            Remessa::CarregarTitulos(*arquivo, tabelas_.titulos);
    } catch (const Erro &e) {
        dialogos_.erro(e.mensagem());
    }
}

void PaginaTitulosParaArquivo::SalvarTitulos()
{
    if (!dialogos_.confirmar(QStringLiteral("Deseja Salvar títulos em um arquivo?")))
        return;
    try {
        const QString pasta = pastaArqint(pastaPrograma_, sessao_);
        // Comes before saving, since the folder belongs to the session day and may not exist yet.
        CriarPasta(pasta);
        // The file name is appended without a separator, so the folder text has to end in one. The
        // name is made from the moment of saving.
        Remessa::SalvarTitulos(tabelas_.titulos, pasta + Remessa::NomeArquivoTitulos(QDateTime::currentDateTime()));
    } catch (const Erro &e) {
        dialogos_.erro(e.mensagem());
    }
}
