/*
 * Imports a spreadsheet in two phases that share resultado_. Opening a file analyses it on a
 * background worker and fills the preview; adding then walks the requests with proximo_ as the
 * cursor, one request for each turn of the event loop, so the window keeps answering. While
 * proximo_ is 0 or more an import is running, and the window can be neither closed nor started
 * again. The walk ends in terminar(), which reports the outcome, empties the result and frees the
 * window.
 */
#include "app/gui/TfrmImportacao.h"

#include "app/gui/adicao_de_requerimento.h"
#include "base/ambiente.h"
#include "base/dialogos.h"
#include "base/falhas.h"
#include "base/gravacao.h"
#include "base/segundo_plano.h"
#include "sessao/sessao.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The environment, session, tables and address book are kept by reference or pointer and must
// outlive the dialog, whose additions go straight into them. `base` is copied.
TfrmImportacao::TfrmImportacao(Ambiente &ambiente, Sessao &sessao, Remessa::TabelasRemessa &tabelas,
                               AgendaDeDevedores *agenda, const Requerimento &base, int tipoDoRequerimento,
                               QWidget *parent)
    : QDialog(parent), ambiente_(ambiente), sessao_(sessao), tabelas_(tabelas), agenda_(agenda), base_(base),
      tipoDoRequerimento_(tipoDoRequerimento), previa_(new QStandardItemModel(0, 3, this))
{
    setObjectName(QStringLiteral("frmImportacao"));
    setWindowTitle(QStringLiteral("Importar planilha"));
    resize(900, 560);
    auto *coluna = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    abrir_ = new QPushButton(QStringLiteral("Abrir planilha..."), this);
    abrir_->setObjectName(QStringLiteral("Button1"));
    modelo_ = new QPushButton(QStringLiteral("Salvar modelo"), this);
    modelo_->setObjectName(QStringLiteral("Button2"));
    topo->addWidget(abrir_);
    topo->addWidget(modelo_);
    topo->addStretch();
    coluna->addLayout(topo);
    contagem_ = new QLabel(QStringLiteral("Abra uma planilha .csv ou .xlsx com uma linha por título (veja \"Salvar "
                                          "modelo\")."),
                           this);
    contagem_->setObjectName(QStringLiteral("Label1"));
    contagem_->setWordWrap(true);
    coluna->addWidget(contagem_);
    previa_->setHorizontalHeaderLabels({QStringLiteral("Linha"), QStringLiteral("Requerimento"), QStringLiteral("Problemas")});
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setAccessibleName(QStringLiteral("Linhas da planilha"));
    grade_->setModel(previa_);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    coluna->addWidget(grade_, 1);
    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("ProgressBar1"));
    progresso_->hide();
    coluna->addWidget(progresso_);
    auto *baixo = new QHBoxLayout;
    soPdf_ = new QCheckBox(QStringLiteral("Gerar solicitação em PDF e não imprimir"), this);
    soPdf_->setObjectName(QStringLiteral("CheckBox1"));
    soPdf_->setChecked(true);
    adicionar_ = new QPushButton(QStringLiteral("Adicionar os válidos"), this);
    adicionar_->setObjectName(QStringLiteral("Button3"));
    // Adding waits for a spreadsheet with a valid row, cancelling for an import in progress.
    adicionar_->setEnabled(false);
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("Button4"));
    cancelar_->setEnabled(false);
    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("Button5"));
    baixo->addWidget(soPdf_);
    baixo->addStretch();
    baixo->addWidget(adicionar_);
    baixo->addWidget(cancelar_);
    baixo->addWidget(sair);
    coluna->addLayout(baixo);

    connect(abrir_, &QPushButton::clicked, this, Protegido(this, &TfrmImportacao::Button1Click));
    connect(modelo_, &QPushButton::clicked, this, Protegido(this, &TfrmImportacao::Button2Click));
    connect(adicionar_, &QPushButton::clicked, this, Protegido(this, &TfrmImportacao::Button3Click));
    connect(cancelar_, &QPushButton::clicked, this, Protegido(this, &TfrmImportacao::Button4Click));
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
}

// Qt brings the "Sair" button, Esc and the window's close button here through reject(), so
// returning without calling the base class keeps the dialog open for all of them.
void TfrmImportacao::done(int resultado)
{
    // An import in progress stops only through "Cancelar", between requests.
    if (importando())
        return;
    QDialog::done(resultado);
}

void TfrmImportacao::Button1Click()
{
    const std::optional<QString> arquivo = ambiente_.dialogos->escolherArquivo(
        QStringLiteral("Importar planilha"), QDir::homePath(), QStringLiteral("Planilhas (*.csv *.xlsx);;Todos os arquivos (*)"));
    if (!arquivo)
        return;
    // Reading and checking a large file takes a moment: off the window thread.
    setEnabled(false);
    contagem_->setText(QStringLiteral("Lendo a planilha..."));
    // The worker gets copies of the path, the base request and the flag, so it reads no member of
    // the window from its own thread. What it throws arrives in d.falha.
    EmSegundoPlano(
        this,
        [arquivo = *arquivo, base = base_, explica = sessao_.explica == u"S"] {
            return Importacao::Analisar(Planilhas::Ler(arquivo), base, explica);
        },
        [this](const Desfecho<Importacao::Resultado> &d) {
            setEnabled(true);
            if (d.falha) {
                // A failed read also drops the previous spreadsheet, so its requests cannot be
                // added beneath an error message. mostrar() rewrites the label with the counts,
                // hence the failure text is set after it.
                resultado_ = {};
                mostrar();
                contagem_->setText(MensagemDaFalha(d.falha));
                ambiente_.dialogos->aviso(MensagemDaFalha(d.falha));
                return;
            }
            resultado_ = *d.valor;
            mostrar();
            emit planilhaLida();
        });
}

// Rows and requests are counted apart: with 10 rows, 8 of them valid, and 3 valid requests the
// text is "10 linha(s): 8 válida(s), em 3 requerimento(s); 2 com problemas." Requests with
// problems are not in the 3. Problems of the file as a whole follow, one on each line.
QString TfrmImportacao::contagem() const
{
    const int validas = resultado_.linhasValidas();
    const int validos = int(std::count_if(resultado_.requerimentos.cbegin(), resultado_.requerimentos.cend(),
                                          [](const Importacao::RequerimentoImportado &r) { return r.valido; }));
    QString texto = QStringLiteral("%1 linha(s): %2 válida(s), em %3 requerimento(s); %4 com problemas.")
                        .arg(resultado_.linhas.size())
                        .arg(validas)
                        .arg(validos)
                        .arg(resultado_.linhas.size() - validas);
    for (const QString &p : resultado_.problemasDoArquivo)
        texto += u'\n' + p;
    return texto;
}

// Rebuilds the preview from resultado_, so it must run after every change of the result that
// should be seen. An empty result leaves no rows and disables the add button.
void TfrmImportacao::mostrar()
{
    previa_->removeRows(0, previa_->rowCount());
    const QColor verde(0xD8, 0xF5, 0xD8), vermelho(0xF8, 0xD0, 0xD0);
    for (const Importacao::LinhaImportada &l : resultado_.linhas) {
        QList<QStandardItem *> itens{new QStandardItem(QString::number(l.linhaDaPlanilha)),
                                     new QStandardItem(QString::number(l.requerimento)),
                                     new QStandardItem(l.problemas.isEmpty() ? QStringLiteral("pronta")
                                                                             : l.problemas.join(QStringLiteral(" | ")))};
        for (QStandardItem *i : itens)
            i->setBackground(l.problemas.isEmpty() ? verde : vermelho);
        // The model takes ownership of the items; removeRows() above deletes those of the previous
        // preview.
        previa_->appendRow(itens);
    }
    contagem_->setText(contagem());
    adicionar_->setEnabled(resultado_.linhasValidas() > 0);
}

void TfrmImportacao::Button2Click()
{
    const std::optional<QString> destino = ambiente_.dialogos->escolherOndeSalvar(
        QStringLiteral("Salvar modelo"), QDir::home().filePath(QStringLiteral("modelo-de-importacao.csv")),
        QStringLiteral("Planilha CSV (*.csv)"));
    if (!destino)
        return;
    GravarArquivoInteiro(*destino, Importacao::Modelo());
    // Reached only when the write has not thrown, so the message never announces a template that
    // failed to save.
    ambiente_.dialogos->informacao(QStringLiteral("Modelo salvo em %1.").arg(QDir::toNativeSeparators(*destino)));
}

void TfrmImportacao::Button3Click()
{
    if (importando())
        return;
    // The counters and the list of leftovers belong to one import; without this reset a second one
    // would report the first one's numbers as well.
    entraram_ = titulosQueEntraram_ = 0;
    deFora_.clear();
    cancelado_ = false;
    // Invalid requests are named before the first addition, so the final text lists them even when
    // the import stops early. Numbers shown are index + 1.
    for (int i = 0; i < resultado_.requerimentos.size(); ++i) {
        if (!resultado_.requerimentos[i].valido)
            deFora_.append(QStringLiteral("Requerimento %1: tem linhas com problemas.").arg(i + 1));
    }
    // From here importando() is true and done() refuses to close, until terminar() sets the cursor
    // back to -1.
    proximo_ = 0;
    // The range counts the invalid requests too, and the bar jumps over them: with five requests
    // and the third invalid it shows 1, 2, 4, 5.
    progresso_->setRange(0, int(resultado_.requerimentos.size()));
    progresso_->setValue(0);
    progresso_->show();
    for (QWidget *w : std::initializer_list<QWidget *>{abrir_, modelo_, adicionar_, soPdf_})
        w->setEnabled(false);
    cancelar_->setEnabled(true);
    // Emitted before the first request is added, so that a listener can prepare for the burst of
    // changes.
    emit importacaoIniciada();
    // One request at a time, the window answering in between.
    QTimer::singleShot(0, this, Protegido(this, &TfrmImportacao::adicionarProximo));
}

// Only raises a flag, which adicionarProximo() reads at its start. The additions run on this same
// thread, so a click is handled between two requests and never splits one.
void TfrmImportacao::Button4Click()
{
    cancelado_ = true;
}

void TfrmImportacao::adicionarProximo()
{
    if (cancelado_) {
        terminar(QStringLiteral("A importação foi interrompida pelo usuário."));
        return;
    }
    // Invalid requests are stepped over without ending the turn; they were already named when the
    // import began.
    while (proximo_ < resultado_.requerimentos.size() && !resultado_.requerimentos[proximo_].valido)
        ++proximo_;
    if (proximo_ >= resultado_.requerimentos.size()) {
        terminar(QString());
        return;
    }
    // Asked again for each request, since the titles just added count towards the day's limit.
    if (LimiteDiarioAtingido(sessao_, tabelas_)) {
        terminar(MensagemDoLimiteDiario(sessao_));
        return;
    }
    Importacao::RequerimentoImportado &imp = resultado_.requerimentos[proximo_];
    // A copy is passed on, so the analysed record in resultado_ stays as it was.
    Requerimento req = imp.requerimento;
    const PedidoDeAdicao pedido{req,
                                imp.estado,
                                imp.descricoes,
                                tipoDoRequerimento_,
                                imp.credorEhApresentante,
                                imp.endossanteEhApresentante,
                                soPdf_->isChecked()};
    // A returned text is the reason for refusal; no value means the request entered. One refusal
    // ends the whole import instead of moving on to the next request.
    if (const std::optional<QString> motivo = AdicionarAoArquivo(ambiente_, sessao_, tabelas_, agenda_, pedido)) {
        // Nothing of this request entered; those before it stay in the file.
        terminar(QStringLiteral("O requerimento %1 não entrou: %2").arg(proximo_ + 1).arg(*motivo));
        return;
    }
    ++entraram_;
    titulosQueEntraram_ += imp.titulos();
    // The cursor advances only after success, so on a refusal it still points at the request that
    // did not enter, and terminar() lists from there.
    progresso_->setValue(int(++proximo_));
    QTimer::singleShot(0, this, Protegido(this, &TfrmImportacao::adicionarProximo));
}

// Common end of the import, with an empty `motivo` when the list was walked to its end. The order
// matters: the leftovers are read from resultado_ and proximo_ before both are reset.
void TfrmImportacao::terminar(const QString &motivo)
{
    // Whatever did not enter is named, with why.
    for (qsizetype i = proximo_; i >= 0 && i < resultado_.requerimentos.size(); ++i) {
        // If the second of four valid requests is refused, proximo_ is 1 and requests 2, 3 and 4
        // are listed. After a full walk proximo_ equals the size and nothing is added. Invalid
        // ones are skipped because Button3Click() already named them.
        if (resultado_.requerimentos[i].valido)
            deFora_.append(QStringLiteral("Requerimento %1: não chegou a ser adicionado.").arg(i + 1));
    }
    // Reset before the message is shown, so the window can be closed again from this point.
    proximo_ = -1;
    progresso_->hide();
    cancelar_->setEnabled(false);
    // The add button is left out and stays disabled: the result is emptied below, and only a newly
    // read spreadsheet enables it.
    for (QWidget *w : std::initializer_list<QWidget *>{abrir_, modelo_, soPdf_})
        w->setEnabled(true);
    QString texto = QStringLiteral("Entraram no arquivo %1 requerimento(s), com %2 título(s).")
                        .arg(entraram_)
                        .arg(titulosQueEntraram_);
    if (!motivo.isEmpty())
        texto += u'\n' + motivo;
    if (!deFora_.isEmpty())
        texto += QStringLiteral("\nFicaram de fora:\n") + deFora_.join(u'\n');
    contagem_->setText(texto);
    // What entered cannot enter twice: the list is not offered again.
    resultado_ = {};
    previa_->removeRows(0, previa_->rowCount());
    ambiente_.dialogos->informacao(texto);
    // Sent for a stopped or refused import too, even with zero requests, since whoever reacted to
    // importacaoIniciada waits for its counterpart.
    emit importacaoTerminada(entraram_, titulosQueEntraram_);
}
