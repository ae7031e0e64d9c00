/*
 * Turns file paths into one flat list of problems, and shows such a list in a dialog with a
 * summary, a sortable grid and buttons to copy or save it. The free function does the reading and
 * touches no widget; its result has the form the constructor takes. The dialog keeps the list in
 * its model, and the grid sees it through a sorting proxy. Summary, clipboard and saved text read
 * the model itself, so sorting the grid never changes them.
 */
#include "remessa/gui/TfrmVerificacao.h"

#include "base/dialogos.h"
#include "base/falhas.h"
#include "base/gravacao.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

QList<Remessa::ProblemaNoArquivo> VerificarArquivosDeRemessa(const QStringList &arquivos)
{
    // Problems follow the order of the paths; a file without problems adds nothing.
    QList<Remessa::ProblemaNoArquivo> todos;
    for (const QString &caminho : arquivos) {
        const QString nome = QFileInfo(caminho).fileName();
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            todos.append({nome, {Remessa::Gravidade::Erro, 0, 0, 0, QStringLiteral("leitura"),
                                 QStringLiteral("o arquivo não pôde ser lido (%1)").arg(arquivo.errorString()),
                                 QStringLiteral("um arquivo de remessa que se possa ler")}});
            continue;
        }
        for (const Remessa::Problema &p : Remessa::VerificarArquivoDeRemessa(nome, arquivo.readAll()))
            todos.append({nome, p});
    }
    return todos;
}

TfrmVerificacao::TfrmVerificacao(QList<Remessa::ProblemaNoArquivo> problemas, const QStringList &arquivos,
                                 Dialogos &dialogos, QWidget *parent)
    : QDialog(parent), modelo_(std::move(problemas)), arquivos_(arquivos), dialogos_(dialogos)
{
    setObjectName(QStringLiteral("frmVerificacao"));
    setWindowTitle(QStringLiteral("Verificação do arquivo de remessa"));
    resize(980, 480);
    auto *coluna = new QVBoxLayout(this);
    // The local label hides the method of the same name, hence the explicit this.
    auto *resumo = new QLabel(this->resumo(), this);
    resumo->setObjectName(QStringLiteral("Label1"));
    resumo->setWordWrap(true);
    coluna->addWidget(resumo);
    ordem_ = new QSortFilterProxyModel(this);
    ordem_->setSourceModel(&modelo_);
    ordem_->setSortRole(Qt::UserRole);
    grade_ = new QTableView(this);
    grade_->setObjectName(QStringLiteral("DBGrid1"));
    grade_->setAccessibleName(QStringLiteral("Problemas encontrados"));
    grade_->setModel(ordem_);
    grade_->setSortingEnabled(true);
    grade_->sortByColumn(Remessa::ModeloDosProblemas::Linha, Qt::AscendingOrder);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setStretchLastSection(true);
    // With a single file the name would repeat in each row; the copied and saved texts still carry
    // it.
    grade_->setColumnHidden(Remessa::ModeloDosProblemas::Arquivo, arquivos_.size() < 2);
    coluna->addWidget(grade_, 1);
    auto *botoes = new QHBoxLayout;
    auto *copiar = new QPushButton(QStringLiteral("Copiar"), this);
    copiar->setObjectName(QStringLiteral("Button1"));
    auto *salvar = new QPushButton(QStringLiteral("Salvar..."), this);
    salvar->setObjectName(QStringLiteral("Button2"));
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("Button3"));
    // An empty list leaves nothing to copy or save.
    for (QPushButton *b : {copiar, salvar})
        b->setEnabled(modelo_.rowCount() > 0);
    botoes->addWidget(copiar);
    botoes->addWidget(salvar);
    botoes->addStretch();
    botoes->addWidget(fechar);
    coluna->addLayout(botoes);
    connect(copiar, &QPushButton::clicked, this, Protegido(this, &TfrmVerificacao::Button1Click));
    connect(salvar, &QPushButton::clicked, this, Protegido(this, &TfrmVerificacao::Button2Click));
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
}

QString TfrmVerificacao::resumo() const
{
    qsizetype erros = 0;
    for (const Remessa::ProblemaNoArquivo &p : modelo_.problemas())
        erros += p.problema.gravidade == Remessa::Gravidade::Erro ? 1 : 0;
    // There are only two severities, so what is not an error is a warning: 5 problems with 2
    // errors leave 3 warnings.
    const qsizetype avisos = modelo_.problemas().size() - erros;
    // Only a list of exactly one file is named; an empty one reads "0 arquivos" and never reaches
    // first().
    const QString quais = arquivos_.size() == 1 ? QFileInfo(arquivos_.first()).fileName()
                                                : QStringLiteral("%1 arquivos").arg(arquivos_.size());
    if (erros == 0 && avisos == 0)
        return QStringLiteral("%1: nenhum problema encontrado pelas regras do Tabelionato.").arg(quais);
    QString texto = QStringLiteral("%1: %2 erro(s) e %3 aviso(s).").arg(quais).arg(erros).arg(avisos);
    // Warnings alone do not make the notary refuse the file, so this sentence depends on errors
    // only.
    if (erros > 0)
        texto += QStringLiteral(" Um arquivo com erros seria recusado pelo Tabelionato: não o entregue como está.");
    return texto;
}

void TfrmVerificacao::Button1Click()
{
    // Copies the whole list in the model's order, whatever the grid's sorting or selection.
    QGuiApplication::clipboard()->setText(modelo_.texto());
}

void TfrmVerificacao::Button2Click()
{
    // The suffix goes after the full name, extension included: "a.txt" suggests
    // "a.txt-verificacao.txt" in the same folder.
    const QString sugerido = arquivos_.isEmpty() ? QString() : arquivos_.first() + QStringLiteral("-verificacao.txt");
    const std::optional<QString> destino =
        dialogos_.escolherOndeSalvar(QStringLiteral("Salvar a verificação"), sugerido,
                                     QStringLiteral("Texto (*.txt);;Todos os arquivos (*)"));
    // Without a chosen destination nothing is written and no message appears.
    if (!destino)
        return;
    // The summary takes the first line, then one line per problem.
    GravarArquivoInteiro(*destino, (resumo() + u'\n' + modelo_.texto()).toUtf8());
    dialogos_.informacao(QStringLiteral("Verificação salva em %1.").arg(QDir::toNativeSeparators(*destino)));
}
