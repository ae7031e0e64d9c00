// The title lines of the entry form: their four lists, the line refresh with
// the explanation panel and the cost warning, the line clear and the rules of
// the line's fields.
#include "entry/gui/formulario_de_entrada.h"

#include "base/ambiente.h"
#include "base/dialogos.h"
#include "base/erro.h"
#include "base/falhas.h"
#include "sessao/sessao.h"
#include "entry/core/regras_dos_campos.h"
#include "entry/gui/lista_da_linha.h"
#include "ui_PaginaTitulos.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Object names of one line's widgets on the titles page. The rows below fill the members by
// position, so the order here must match theirs.
struct NomesDaLinha {
    const char *especie, *aceite, *endosso, *declaracao, *atualizar, *limpar;
};

constexpr NomesDaLinha Nomes[NumeroDeLinhas] = {
    {"Combobox1", "ComboBox9", "ComboBox10", "ComboBox11", "Button19", "Button2"},
    {"ComboBox2", "ComboBox12", "ComboBox13", "ComboBox17", "Button30", "Button4"},
    {"ComboBox3", "ComboBox18", "ComboBox19", "ComboBox20", "Button31", "Button5"},
    {"ComboBox4", "ComboBox21", "ComboBox22", "ComboBox23", "Button32", "Button6"},
    {"ComboBox5", "ComboBox24", "ComboBox25", "ComboBox26", "Button33", "Button7"},
    {"ComboBox6", "ComboBox27", "ComboBox28", "ComboBox29", "Button34", "Button8"},
    {"ComboBox7", "ComboBox30", "ComboBox31", "ComboBox32", "Button35", "Button9"},
};

// Addressed by position: 0 is the kind, 1 to 7 are the typed fields and 8 to 10 the other lists.
// Moving a caption would give the controls wrong accessible names.
const QString CabecalhosDaLinha[] = {
    QStringLiteral("Espécie"),        QStringLiteral("Nº do Título"),          QStringLiteral("Data de Emissão"),
    QStringLiteral("Vencimento"),     QStringLiteral("Valor Original"),        QStringLiteral("Valor a ser Protestado"),
    QStringLiteral("Encargos/Multa/Juros"), QStringLiteral("Nosso Número"), QStringLiteral("Aceite"),
    QStringLiteral("Endosso"),        QStringLiteral("Declaração")};

// Brings a list to the state the line dictates. Its signals are blocked meanwhile, so a refresh is
// not taken for a change made by the user.
void sincronizar(ListaDaLinha *lista, const QStringList &itens, int selecao, bool aberta)
{
    const QSignalBlocker bloqueio(lista);
    QStringList atuais;
    for (int i = 0; i < lista->count(); ++i)
        atuais.append(lista->itemText(i));
    // Refilled only when the items differ, so an ordinary refresh does not tear down a list that
    // is in use.
    if (atuais != itens) {
        lista->clear();
        lista->addItems(itens);
    }
    // Set after the refill, because filling an empty combo box selects its first item. A selection
    // of -1 leaves the list without a choice.
    lista->setCurrentIndex(selecao);
    lista->setEnabled(aberta);
}

} // namespace

// Finds each line's widgets, creates its LinhaDeTitulo over the shared record, names the controls
// and connects them. The fields must be bound by then, as the edits are reached through the
// binding. Each line is shown only after its widgets and its object are stored, because
// mostrarLinha uses both.
void FormularioDeEntrada::montarLinhas()
{
    const CampoLinha campos[] = {CampoLinha::Numero,        CampoLinha::DataEmissao, CampoLinha::Vencimento,
                                 CampoLinha::ValorOriginal, CampoLinha::Valor,       CampoLinha::Juros,
                                 CampoLinha::NossoNumero};
    // Runs parallel to the fields above: position 3 is ValorOriginal and gives caption 4, "Valor
    // Original".
    const int cabecalhoDoCampo[] = {1, 2, 3, 4, 5, 6, 7};
    for (int n = 1; n <= NumeroDeLinhas; ++n) {
        const NomesDaLinha &nomes = Nomes[n - 1];
        // A name that is absent, or belongs to another class, yields null, and the pointers are
        // used right below. A widget renamed on the page must be renamed in the table too.
        const auto lista = [this](const char *nome) { return TabSheet4->findChild<ListaDaLinha *>(QString::fromLatin1(nome)); };
        ControlesDaLinha &c = controlesDasLinhas_[n - 1];
        c = {lista(nomes.especie), lista(nomes.aceite), lista(nomes.endosso), lista(nomes.declaracao),
             TabSheet4->findChild<QPushButton *>(QString::fromLatin1(nomes.limpar))};
        linhas_[n - 1] = std::make_unique<LinhaDeTitulo>(n, vinculo_.requerimento());

        // A column of fields is named by its caption and the line, for screen readers.
        const QString linhaN = QStringLiteral(" linha %1").arg(n);
        c.especie->setAccessibleName(CabecalhosDaLinha[0] + linhaN);
        c.aceite->setAccessibleName(CabecalhosDaLinha[8] + linhaN);
        c.endosso->setAccessibleName(CabecalhosDaLinha[9] + linhaN);
        c.declaracao->setAccessibleName(CabecalhosDaLinha[10] + linhaN);
        c.limpar->setAccessibleName(QStringLiteral("Limpar") + linhaN);
        c.especie->setToolTip(QStringLiteral("Espécie do título (Apenas títulos de crédito)"));
        c.aceite->setToolTip(QStringLiteral("Aceite"));
        c.endosso->setToolTip(QStringLiteral("Tipo de endosso"));
        c.declaracao->setToolTip(QStringLiteral("Decaração expecifica ao tipo do título caso haja"));
        for (int i = 0; i < 7; ++i) {
            const Campo campo = CampoDaLinha(campos[i], n);
            for (QLineEdit *e : vinculo_.controles(campo)) {
                // The certificate block's edits can be bound to the same record fields; they stand
                // outside the line columns, so they keep their own names.
                if (e->parentWidget() && e->objectName().startsWith(QStringLiteral("DBEditCertidao")))
                    continue;
                e->setAccessibleName(CabecalhosDaLinha[cabecalhoDoCampo[i]] + linhaN);
            }
        }
        for (QLineEdit *e : vinculo_.controles(CampoDaLinha(CampoLinha::Numero, n))) {
            if (!e->objectName().startsWith(QStringLiteral("DBEditCertidao")))
                e->setToolTip(QStringLiteral("Número do título (caso não caiba, complete no campo Nosso Número)"));
        }

        // Pairs each list with the method that takes its chosen index, so one connection serves
        // them all.
        const std::pair<ListaDaLinha *, void (LinhaDeTitulo::*)(int)> escolhas[] = {
            {c.especie, &LinhaDeTitulo::escolherEspecie},
            {c.aceite, &LinhaDeTitulo::escolherAceite},
            {c.endosso, &LinhaDeTitulo::escolherEndosso},
            {c.declaracao, &LinhaDeTitulo::escolherDeclaracao}};
        for (const auto &[lista, escolher] : escolhas) {
            // activated is sent for the user's choices only, not for setCurrentIndex, so the
            // refresh that follows does not come back here. It is also sent when the same item is
            // chosen again.
            connect(lista, &QComboBox::activated, this,
                    Protegido([this, n, lista = lista, escolher = escolher](int i) {
                        lista->fonteNormal();
                        (linha(n).*escolher)(i);
                        AtualizarLinha(n);
                    }));
        }
        // Entering the kind list first informs the line, which may change its state, and only then
        // is the line refreshed.
        connect(c.especie, &ListaDaLinha::entrou, this, Protegido([this, n] {
                    linha(n).entrarNaEspecie();
                    AtualizarLinha(n);
                }));
        // Entering one of these changes no choice; the refresh makes the explanation panel speak
        // of this line.
        for (ListaDaLinha *outra : {c.aceite, c.endosso, c.declaracao})
            connect(outra, &ListaDaLinha::entrou, this, Protegido([this, n] { AtualizarLinha(n); }));
        connect(c.limpar, &QPushButton::clicked, this, Protegido([this, n] { LimparLinha(n); }));
        mostrarLinha(n);
    }
}

// Copies the line's choices, and which lists are open, to the screen. The kind list is always
// open; the others follow the line's answers. The declaration items come from the line itself, so
// they can change between refreshes.
void FormularioDeEntrada::mostrarLinha(int n)
{
    const LinhaDeTitulo &l = linha(n);
    const ControlesDaLinha &c = controlesDasLinhas_[n - 1];
    sincronizar(c.especie, ItensDeEspecie(), l.especie(), true);
    sincronizar(c.aceite, ItensDeAceite(), l.aceite(), l.aceiteAberto());
    sincronizar(c.endosso, ItensDeEndosso(), l.endosso(), l.endossoAberto());
    sincronizar(c.declaracao, l.declaracoes(), l.declaracao(), l.declaracaoAberta());
    // Only the hidden kind field: the line's edits are being typed into while it refreshes.
    vinculo_.mostrar(CampoDaLinha(CampoLinha::Especie, n));
}

// The line is worked out first, since that settles the choices mostrarLinha then displays. The
// lines share one explanation panel, which therefore describes whichever was refreshed last.
void FormularioDeEntrada::AtualizarLinha(int n)
{
    const Explicacao e = linha(n).atualizar();
    mostrarLinha(n);
    auto *t = TabSheet4->ui.get();
    t->LabelExplicacaoLinha->setText(e.linha);
    t->LabelExplicacaoEspecie->setText(e.especie);
    t->LabelExplicacaoAceite->setText(e.aceite);
    t->LabelExplicacaoEndosso->setText(e.endosso);
    t->LabelExplicacaoDeclaracao->setText(e.declaracao);
    // Reads the due date as displayed, so one still being typed counts as well. No answer leaves
    // the cost warning as it stands.
    const std::optional<bool> aviso = AvisoDeCustas(
        vinculo_.textoMostrado(CampoDaLinha(CampoLinha::Vencimento, n)), sessao_.Dataser, sessao_.convenio);
    if (aviso)
        t->LabelAvisoDeCustas->setVisible(*aviso);
}

// The line empties its data in the record, so its edits have to be shown again here: the refresh
// at the end redraws only the lists and the kind field.
void FormularioDeEntrada::LimparLinha(int n)
{
    linha(n).limpar();
    for (CampoLinha campo : {CampoLinha::Numero, CampoLinha::DataEmissao, CampoLinha::Vencimento,
                             CampoLinha::ValorOriginal, CampoLinha::Valor, CampoLinha::NossoNumero})
        vinculo_.mostrar(CampoDaLinha(campo, n));
    AtualizarLinha(n);
}

// Entering a field of the line refreshes it, which moves the explanation panel there. Only the
// protest value needs more.
void FormularioDeEntrada::entrarEmCampoDaLinha(int n, CampoLinha campo, QLineEdit *controle)
{
    AtualizarLinha(n);
    if (campo != CampoLinha::Valor)
        return;
    // An empty protest value starts from the original value (and the charges, when shown).
    const Campo nome = CampoDaLinha(campo, n);
    const Requerimento &r = vinculo_.requerimento();
    // Tests for a missing amount, so a typed zero is kept and not replaced by the suggestion.
    if (!r.centavos(nome)) {
        try {
            vinculo_.definirCentavos(nome, ValorAProtestarSugerido(r.centavos(CampoDaLinha(CampoLinha::ValorOriginal, n)),
                                                                   r.centavos(CampoDaLinha(CampoLinha::Juros, n)),
                                                                   tipo_ == 0));
        } catch (const Erro &e) {
            // If no value can be suggested, the field stays empty and the reason is only logged,
            // so the user can type the amount.
            registrarFalha(e.mensagem());
        }
    }
    // Done after the suggestion is in place, so the first key typed replaces the whole amount.
    controle->selectAll();
}

// Applies the rule of the field just left, reading posted values from the record. The displayed
// text comes in separately for the date warnings, because a date that is not valid cannot be read
// back from the record as typed. The warnings only inform: the field is left all the same.
void FormularioDeEntrada::sairDeCampoDaLinha(int n, CampoLinha campo, const QString &textoDeixado)
{
    Requerimento &r = vinculo_.requerimento();
    switch (campo) {
    case CampoLinha::Numero:
        // Copied each time the number is left, replacing whatever Nosso Número held.
        vinculo_.definirTexto(CampoDaLinha(CampoLinha::NossoNumero, n), r.texto(CampoDaLinha(CampoLinha::Numero, n)));
        break;
    case CampoLinha::DataEmissao: {
        for (const QString &aviso : AvisosDaData(textoDeixado, QDate::currentDate(), TipoDeData::Emissao))
            ambiente_.dialogos->aviso(aviso);
        // A cheque falls due on its date of issue unless told otherwise.
        const int especie = linha(n).especie();
        const Campo vencimento = CampoDaLinha(CampoLinha::Vencimento, n);
        const QDate emissao = r.data(CampoDaLinha(CampoLinha::DataEmissao, n));
        // Needs a valid issue date, a due date still blank on screen and kind CH: issued on 10
        // March with no due date, the cheque falls due on 10 March. The test for especie >= 0 must
        // precede the indexing, as -1 means no kind chosen.
        if (emissao.isValid() && MascaraVazia(vinculo_.textoMostrado(vencimento)) && especie >= 0
            && CodigoDoItem(ItensDeEspecie()[especie]) == u"CH")
            vinculo_.definirData(vencimento, emissao);
        break;
    }
    case CampoLinha::Vencimento: {
        for (const QString &aviso : AvisosDaData(textoDeixado, QDate::currentDate(), TipoDeData::Vencimento))
            ambiente_.dialogos->aviso(aviso);
        const QDate emissao = r.data(CampoDaLinha(CampoLinha::DataEmissao, n));
        const QDate vencimento = r.data(CampoDaLinha(CampoLinha::Vencimento, n));
        // Compared only when both dates are valid. Equal dates raise no warning, which suits the
        // cheque's default above.
        if (emissao.isValid() && vencimento.isValid() && emissao > vencimento)
            ambiente_.dialogos->aviso(MensagemDeOrdemDasDatas());
        break;
    }
    case CampoLinha::Valor: {
        // The value is already cut to two decimals and posted.
        const auto original = r.centavos(CampoDaLinha(CampoLinha::ValorOriginal, n));
        // Also signals when just one of the two amounts is missing; two missing amounts count as
        // equal. With 10000 cents originally and 10550 to protest, the explanation is requested;
        // with 10000 in both it is not.
        if (sessao_.explica == u"S" && original != r.centavos(CampoDaLinha(CampoLinha::Valor, n)))
            emit explicacaoDeJurosPedida(n);
        break;
    }
    default:
        // Other money fields are cut to two decimals as they are posted.
        break;
    }
}
