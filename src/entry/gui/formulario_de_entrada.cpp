#include "entry/gui/formulario_de_entrada.h"

#include "base/ambiente.h"
#include "base/dialogos.h"
#include "base/falhas.h"
#include "base/registro_de_logs.h"
#include "sessao/sessao.h"
#include "entry/core/agenda_de_devedores.h"
#include "entry/core/listas_do_credor.h"
#include "entry/core/regras_dos_campos.h"
#include "entry/core/requerimento_inicial.h"
#include "entry/gui/lista_da_linha.h"
#include "ui_PaginaApresentante.h"
#include "ui_PaginaCredor.h"
#include "ui_PaginaDevedor.h"
#include "ui_PaginaTitulos.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>

namespace {

QWidget *adicionar(QWidget *folha, QWidget *pagina)
{
    folha->layout()->addWidget(pagina);
    return pagina;
}

// A page that needs more room than the window has scrolls instead of
// widening the window past the screen.
QWidget *adicionarRolando(QWidget *folha, QWidget *pagina)
{
    auto *rolagem = new QScrollArea;
    rolagem->setObjectName(QStringLiteral("Rolagem") + folha->objectName());
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidget(pagina);
    // The page keeps the look of the tab it sits on.
    rolagem->viewport()->setAutoFillBackground(false);
    pagina->setAutoFillBackground(false);
    adicionar(folha, rolagem);
    return pagina;
}

const Campo CamposDoCredor[] = {
    Campo::Credoratual, Campo::CNPJcred,  Campo::Endecred,
    Campo::Bairrocred,  Campo::cidadecred, Campo::ufcred,
    Campo::cepcred,     Campo::emailcred,  Campo::fonecred,
    Campo::naciocred,   Campo::estcivcred, Campo::profcred,
    Campo::maecred,     Campo::paicred};

const Campo CamposDoSolidario[] = {Campo::cnpjdev2,   Campo::devedor2,
                                    Campo::enddev2,    Campo::bairrodev2,
                                    Campo::cidadedev2, Campo::ufdev2,
                                    Campo::cepdev2,    Campo::telefonedev2};

} // namespace

FormularioDeEntrada::FormularioDeEntrada(Ambiente &ambiente, Sessao &sessao, Requerimento &requerimento,
                                         const Folhas &folhas, QObject *parent)
    : QObject(parent),
      TabSheet1(static_cast<PaginaApresentante *>(adicionarRolando(folhas.apresentante, new PaginaApresentante))),
      TabSheet2(static_cast<PaginaCredor *>(adicionarRolando(folhas.credor, new PaginaCredor))),
      TabSheet5(static_cast<PaginaDevedor *>(adicionarRolando(folhas.devedor, new PaginaDevedor))),
      TabSheet4(static_cast<PaginaTitulos *>(adicionarRolando(folhas.titulos, new PaginaTitulos))),
      GradeDoRequerimento(static_cast<QTableView *>(adicionar(folhas.grade, new QTableView))),
      ambiente_(ambiente), sessao_(sessao), vinculo_(requerimento), modelo_(requerimento), folhas_(folhas)
{
    GradeDoRequerimento->setObjectName(QStringLiteral("DBGrid1"));
    GradeDoRequerimento->setModel(&modelo_);
    GradeDoRequerimento->horizontalHeader()->setStretchLastSection(true);

    TabSheet2->ui->ComboBox14->addItems(Nacionalidades());
    TabSheet2->ui->ComboBox15->addItems(EstadosCivis());
    TabSheet2->ui->ComboBox16->addItems(Profissoes());
    for (QComboBox *c : {TabSheet2->ui->ComboBox14, TabSheet2->ui->ComboBox15, TabSheet2->ui->ComboBox16})
        c->setCurrentIndex(-1);

    for (QWidget *pagina : std::initializer_list<QWidget *>{TabSheet1, TabSheet2, TabSheet5, TabSheet4})
        vinculo_.ligarTodos(pagina);
    montarLinhas();
    ligarSinais();
}

FormularioDeEntrada::~FormularioDeEntrada() = default;

void FormularioDeEntrada::registrarFalha(const QString &mensagem)
{
    ambiente_.logs->registrarErro(mensagem);
}

void FormularioDeEntrada::ligarSinais()
{
    connect(&vinculo_, &VinculoDoRequerimento::alterado, this, Protegido(this, &FormularioDeEntrada::aoAlterar));
    connect(&vinculo_, &VinculoDoRequerimento::entrou, this, Protegido(this, &FormularioDeEntrada::aoEntrar));
    connect(&vinculo_, &VinculoDoRequerimento::saiu, this, Protegido(this, &FormularioDeEntrada::aoSair));
    connect(&vinculo_, &VinculoDoRequerimento::valorInvalido, this, Protegido(this, &FormularioDeEntrada::registrarFalha));

    const auto *c = TabSheet2->ui.get();
    connect(c->CheckBox4, &QCheckBox::clicked, this, Protegido(this, &FormularioDeEntrada::CheckBox4Click));
    connect(c->CheckBox5, &QCheckBox::clicked, this, Protegido(this, &FormularioDeEntrada::CheckBox5Click));
    connect(c->CheckBox1, &QCheckBox::clicked, this, Protegido(this, &FormularioDeEntrada::CheckBox1Click));
    connect(c->CheckBox3, &QCheckBox::clicked, this, Protegido(this, &FormularioDeEntrada::CheckBox3Click));
    const std::pair<QComboBox *, Campo> pickers[] = {
        {c->ComboBox14, Campo::naciocred}, {c->ComboBox15, Campo::estcivcred}, {c->ComboBox16, Campo::profcred}};
    for (const auto &[picker, campo] : pickers) {
        connect(picker, &QComboBox::editTextChanged, this,
                Protegido([this, campo = campo](const QString &t) { vinculo_.definirTexto(campo, t); }));
    }
    connect(TabSheet5->ui->CheckBox6, &QCheckBox::clicked, this, Protegido(this, &FormularioDeEntrada::CheckBox6Click));
    connect(TabSheet5->ui->CheckBox7, &QCheckBox::clicked, this, Protegido(this, &FormularioDeEntrada::CheckBox7Click));
    connect(TabSheet4->ui->CheckBox8, &QCheckBox::toggled, this, Protegido(this, &FormularioDeEntrada::CheckBox8Click));
    connect(TabSheet4->ui->CheckBox9, &QCheckBox::toggled, this, Protegido(this, &FormularioDeEntrada::CheckBox9Click));
    connect(TabSheet4->ui->Button11, &QPushButton::clicked, this, Protegido(this, &FormularioDeEntrada::Button11Click));
    const std::pair<QRadioButton *, int> tipos[] = {{TabSheet4->ui->RadioButtonNormal, 0},
                                                    {TabSheet4->ui->RadioButtonConvenio, 1},
                                                    {TabSheet4->ui->RadioButtonCertidao, 2}};
    for (const auto &[botao, tipo] : tipos) {
        connect(botao, &QRadioButton::toggled, this, Protegido([this, tipo = tipo](bool marcado) {
                    if (marcado)
                        RadioGroup3Click(tipo);
                }));
    }
    connect(folhas_.abas, &QTabWidget::currentChanged, this, Protegido(this, &FormularioDeEntrada::PageControl1Change));
}

void FormularioDeEntrada::iniciar()
{
    vinculo_.mostrarTodos();
    TabSheet4->ui->CheckBox8->setChecked(false);
    TabSheet4->ui->CheckBox9->setChecked(false);
    TabSheet4->ui->CheckBox8->setChecked(true);
    TabSheet4->ui->RadioButtonConvenio->setChecked(true);
    RadioGroup3Click(1);
    TabSheet2->ui->CheckBox4->setChecked(true);
    CheckBox4Click();
    TabSheet2->ui->CheckBox5->setChecked(true);
    CheckBox5Click();
    PreencherTracos(vinculo_.requerimento(), false);
    vinculo_.mostrarTodos();
    for (int n = 1; n <= NumeroDeLinhas; ++n)
        mostrarLinha(n);
}

void FormularioDeEntrada::RadioGroup3Click(int tipo)
{
    tipo_ = tipo;
    const auto *t = TabSheet4->ui.get();
    const bool certidao = tipo == 2;
    TabSheet1->ui->GroupBoxRepresentante->setVisible(true);
    TabSheet2->ui->GroupBoxPortador->setVisible(tipo != 1);
    const bool comJuros = tipo == 0;
    t->LabelJuros->setVisible(comJuros);
    for (int n = 1; n <= NumeroDeLinhas; ++n) {
        for (QLineEdit *e : vinculo_.controles(CampoDaLinha(CampoLinha::Juros, n)))
            e->setVisible(comJuros);
    }
    for (QWidget *folha : {folhas_.credor, folhas_.devedor})
        folhas_.abas->setTabVisible(folhas_.abas->indexOf(folha), !certidao);
    t->CheckBox8->setText(certidao ? QStringLiteral("Sem Hornorários Sucumbenciais") : QStringLiteral("Comun"));
    t->CheckBox9->setText(certidao ? QStringLiteral("Com Hornorários Sucumbenciais (Somente com autorização do advogado)")
                                   : QStringLiteral("Falimentar"));
    t->GroupBoxTipoDeProtesto->setTitle(certidao ? QStringLiteral("Honorários")
                                                 : QStringLiteral("Tipo de protesto (normalmente usa-se \"Comum\")"));
    t->GroupBoxCertidao->setVisible(certidao);
    t->GroupBoxTitulos->setVisible(!certidao);
}

void FormularioDeEntrada::CheckBox4Click()
{
    auto *c = TabSheet2->ui.get();
    const bool mesmos = c->CheckBox4->isChecked();
    Requerimento &r = vinculo_.requerimento();
    if (mesmos) {
        CopiarApresentanteParaCredor(r);
    } else {
        for (Campo campo : CamposDoCredor)
            r.setTexto(campo, QString());
    }
    for (Campo campo : CamposDoCredor) {
        vinculo_.mostrar(campo);
        for (QLineEdit *e : vinculo_.controles(campo))
            e->setEnabled(!mesmos);
    }
    const std::pair<QComboBox *, Campo> pickers[] = {
        {c->ComboBox14, Campo::naciocred}, {c->ComboBox15, Campo::estcivcred}, {c->ComboBox16, Campo::profcred}};
    for (const auto &[picker, campo] : pickers) {
        const QSignalBlocker bloqueio(picker);
        picker->setEditText(r.texto(campo));
        picker->setEnabled(!mesmos);
    }
    colorirDocumento(Campo::CNPJcred);
}

void FormularioDeEntrada::CheckBox5Click()
{
    const bool mesmos = TabSheet2->ui->CheckBox5->isChecked();
    Requerimento &r = vinculo_.requerimento();
    if (mesmos) {
        CopiarApresentanteParaEndossante(r);
    } else {
        r.setTexto(Campo::cnpjcredendossante, QString());
        r.setTexto(Campo::credendossante, QString());
    }
    for (Campo campo : {Campo::cnpjcredendossante, Campo::credendossante}) {
        vinculo_.mostrar(campo);
        for (QLineEdit *e : vinculo_.controles(campo))
            e->setEnabled(!mesmos);
    }
    colorirDocumento(Campo::cnpjcredendossante);
}

void FormularioDeEntrada::copiarParaPortador(bool marcado, Campo nome, Campo documento, Campo endereco)
{
    const Requerimento &r = vinculo_.requerimento();
    const auto origem = [&](Campo campo) { return marcado ? r.texto(campo) : QString(); };
    vinculo_.definirTexto(Campo::portador, origem(nome));
    vinculo_.definirTexto(Campo::cpfport, origem(documento));
    vinculo_.definirTexto(Campo::endport, origem(endereco));
    colorirDocumento(Campo::cpfport);
}

void FormularioDeEntrada::CheckBox1Click()
{
    copiarParaPortador(TabSheet2->ui->CheckBox1->isChecked(), Campo::Apresentante, Campo::CNPJapre, Campo::enderecoapre);
}

void FormularioDeEntrada::CheckBox3Click()
{
    copiarParaPortador(TabSheet2->ui->CheckBox3->isChecked(), Campo::Representante, Campo::cpfrepresentante, Campo::endrepresentante);
}

void FormularioDeEntrada::CheckBox6Click()
{
    const bool solidario = TabSheet5->ui->CheckBox6->isChecked();
    TabSheet5->ui->GroupBoxDevedor2->setVisible(solidario);
    Requerimento &r = vinculo_.requerimento();
    if (solidario) {
        for (Campo campo : CamposDoSolidario)
            r.setTexto(campo, QString());
    } else {
        PreencherTracosDoSolidario(r);
    }
    for (Campo campo : CamposDoSolidario)
        vinculo_.mostrar(campo);
    vinculo_.mostrar(Campo::Fiadoravalista);
    vinculo_.mostrar(Campo::cnpjfiadoravalista);
}

void FormularioDeEntrada::CheckBox7Click()
{
    TabSheet5->ui->GroupBoxAvalista->setVisible(TabSheet5->ui->CheckBox7->isChecked());
}

void FormularioDeEntrada::CheckBox8Click()
{
    auto *t = TabSheet4->ui.get();
    if (t->CheckBox8->isChecked()) {
        vinculo_.definirTexto(Campo::comun, QStringLiteral("X"));
        vinculo_.definirTexto(Campo::falimentar, QString());
        t->CheckBox9->setChecked(false);
        for (QWidget *w : {static_cast<QWidget *>(t->LabelSocio), static_cast<QWidget *>(t->LabelEnderecoSocio)})
            w->hide();
        for (Campo campo : {Campo::falidonome, Campo::falidoend}) {
            vinculo_.definirTexto(campo, QString());
            for (QLineEdit *e : vinculo_.controles(campo))
                e->hide();
        }
    } else {
        t->CheckBox9->setChecked(true);
    }
}

void FormularioDeEntrada::CheckBox9Click()
{
    auto *t = TabSheet4->ui.get();
    const bool falimentar = t->CheckBox9->isChecked();
    vinculo_.definirTexto(Campo::falimentar, falimentar ? QStringLiteral("X") : QString());
    vinculo_.definirTexto(Campo::comun, falimentar ? QString() : QStringLiteral("X"));
    t->CheckBox8->setChecked(!falimentar);
    const bool mostrarSocio = falimentar && tipo_ != 2;
    t->LabelSocio->setVisible(mostrarSocio);
    t->LabelEnderecoSocio->setVisible(mostrarSocio);
    for (Campo campo : {Campo::falidonome, Campo::falidoend}) {
        for (QLineEdit *e : vinculo_.controles(campo))
            e->setVisible(mostrarSocio);
    }
    if (falimentar) {
        ambiente_.dialogos->informacao(QStringLiteral(
            "Atenção o protesto falimentar, deve se indicar o Nome e Endereço do representante legal da empresa, para "
            "que seja intimado pessoalmente. Neste caso deve ser apresentando fisicamente o Endereço e o Nome do "
            "representante legal para o Tabelionato."));
    }
}

void FormularioDeEntrada::Button11Click()
{
    for (Campo campo : {Campo::especie1, Campo::numero1})
        vinculo_.definirTexto(campo, QString());
    for (Campo campo : {Campo::vencimento1, Campo::dataemi1})
        vinculo_.definirData(campo, QDate());
    for (Campo campo : {Campo::valororig1, Campo::valor1, Campo::valor2, Campo::valor3, Campo::valor4})
        vinculo_.definirCentavos(campo, std::nullopt);
}

void FormularioDeEntrada::PageControl1Change(int indice)
{
    QWidget *pagina = folhas_.abas->widget(indice);
    if (!pagina)
        return;
    if (pagina == folhas_.titulos)
        controlesDasLinhas_[0].aceite->setFocus();
    else if (pagina == folhas_.devedor)
        TabSheet5->ui->DBEdit41->setFocus();
    else if (pagina == folhas_.credor)
        TabSheet2->ui->DBEdit12->setFocus();
    else if (pagina == folhas_.grade) {
        modelo_.recarregar();
        // Field names are read whole.
        GradeDoRequerimento->resizeColumnToContents(0);
    }
}

bool FormularioDeEntrada::solidario() const
{
    return TabSheet5->ui->CheckBox6->isChecked();
}

bool FormularioDeEntrada::comum() const
{
    return TabSheet4->ui->CheckBox8->isChecked();
}

bool FormularioDeEntrada::falimentar() const
{
    return TabSheet4->ui->CheckBox9->isChecked();
}

bool FormularioDeEntrada::credorEhApresentante() const
{
    return TabSheet2->ui->CheckBox4->isChecked();
}

bool FormularioDeEntrada::endossanteEhApresentante() const
{
    return TabSheet2->ui->CheckBox5->isChecked();
}

void FormularioDeEntrada::limparTitulos()
{
    for (int n = 1; n <= NumeroDeLinhas; ++n) {
        vinculo_.definirCentavos(CampoDaLinha(CampoLinha::Juros, n), std::nullopt);
        LimparLinha(n);
    }
}

void FormularioDeEntrada::limparDevedores()
{
    TabSheet5->ui->CheckBox6->setChecked(false);
    TabSheet5->ui->GroupBoxDevedor2->hide();
    for (Campo campo : {Campo::cnpjdev1, Campo::devedor1, Campo::enddev1, Campo::bairodev1, Campo::cidadedev1,
                        Campo::cepdev1, Campo::telefonedev1, Campo::cnpjdev2, Campo::devedor2, Campo::enddev2,
                        Campo::bairrodev2, Campo::cidadedev2, Campo::cepdev2, Campo::telefonedev2,
                        Campo::Fiadoravalista, Campo::cnpjfiadoravalista}) {
        vinculo_.definirTexto(campo, QString());
        colorir(campo, Cor::Branca);
    }
}
