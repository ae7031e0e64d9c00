/*
 * Keeps the title lines of the form in step with the record. Picks in the four lists go to the
 * LinhaDeTitulo of that line, while edits, entries and exits of the bound fields arrive as signals
 * of the binding and are sorted by line. Both paths end in atualizar, which has the line work
 * itself out again and only then redraws the lists, the explanation panel and the cost warning.
 * Lines are numbered from 1 throughout, and the binding writes to the same record that the lines
 * are built on.
 */
#include "entry/gui/linhas_da_entrada.h"

#include "base/ambiente.h"
#include "base/dialogos.h"
#include "base/erro.h"
#include "base/falhas.h"
#include "base/registro_de_logs.h"
#include "sessao/sessao.h"
#include "entry/core/regras_dos_campos.h"
#include "entry/gui/lista_da_linha.h"
#include "entry/gui/pagina_titulos.h"
#include "entry/gui/vinculo_do_requerimento.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The position is the key: montar takes 0 and 8 to 10 for the four lists and 1 to 7 for the edits,
// so a caption moved here renames another column.
const QString CabecalhosDaLinha[] = {
    QStringLiteral("Espécie"),        QStringLiteral("Nº do Título"),          QStringLiteral("Data de Emissão"),
    QStringLiteral("Vencimento"),     QStringLiteral("Valor Original"),        QStringLiteral("Valor a ser Protestado"),
    QStringLiteral("Encargos/Multa/Juros"), QStringLiteral("Nosso Número"), QStringLiteral("Aceite"),
    QStringLiteral("Endosso"),        QStringLiteral("Declaração")};

// A field can be bound to several edits. Those whose object name has this prefix are left out when
// the captions of the table columns are given as names and tooltips.
bool DoBlocoDeCertidao(const QLineEdit *e)
{
    return e->objectName().startsWith(QStringLiteral("DBEditCertidao"));
}

// Brings a list to the given state without its signals going out. The selection is set after the
// items, because refilling a list moves its current index; -1 leaves nothing selected.
void sincronizar(ListaDaLinha *lista, const QStringList &itens, int selecao, bool aberta)
{
    const QSignalBlocker bloqueio(lista);
    QStringList atuais;
    for (int i = 0; i < lista->count(); ++i)
        atuais.append(lista->itemText(i));
    // A refresh comes with each edit of the line, so a list whose items have not changed is not
    // rebuilt.
    if (atuais != itens) {
        lista->clear();
        lista->addItems(itens);
    }
    lista->setCurrentIndex(selecao);
    lista->setEnabled(aberta);
}

} // namespace

LinhasDaEntrada::LinhasDaEntrada(Ambiente &ambiente, const Sessao &sessao, PaginaTitulos &pagina,
                                 VinculoDoRequerimento &vinculo, QObject *parent)
    : QObject(parent), ambiente_(ambiente), sessao_(sessao), pagina_(pagina), vinculo_(vinculo)
{
    // The lines must exist before the signals below are connected, since the handlers go straight
    // to linha(n).
    for (int n = 1; n <= NumeroDeLinhas; ++n)
        montar(n);
    // In these three handlers a field that has no place in a title line is ignored.
    connect(&vinculo_, &VinculoDoRequerimento::alterado, this, Protegido([this](Campo campo) {
                if (const auto lugar = LugarDoCampo(campo))
                    atualizar(lugar->linha);
            }));
    connect(&vinculo_, &VinculoDoRequerimento::entrou, this, Protegido([this](Campo campo, QLineEdit *controle) {
                if (const auto lugar = LugarDoCampo(campo))
                    entrarEmCampo(lugar->linha, lugar->campo, controle);
            }));
    connect(&vinculo_, &VinculoDoRequerimento::saiu, this, Protegido([this](Campo campo, QLineEdit *controle) {
                if (const auto lugar = LugarDoCampo(campo))
                    sairDeCampo(lugar->linha, lugar->campo, controle->displayText());
            }));
}

LinhasDaEntrada::~LinhasDaEntrada() = default;

void LinhasDaEntrada::montar(int n)
{
    const PaginaTitulos::ControlesDaLinha &c = pagina_.controlesDaLinha(n);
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
    const std::pair<CampoLinha, int> colunas[] = {
        {CampoLinha::Numero, 1},        {CampoLinha::DataEmissao, 2}, {CampoLinha::Vencimento, 3},
        {CampoLinha::ValorOriginal, 4}, {CampoLinha::Valor, 5},       {CampoLinha::Juros, 6},
        {CampoLinha::NossoNumero, 7}};
    for (const auto &[campo, cabecalho] : colunas) {
        for (QLineEdit *e : vinculo_.controles(CampoDaLinha(campo, n))) {
            if (!DoBlocoDeCertidao(e))
                e->setAccessibleName(CabecalhosDaLinha[cabecalho] + linhaN);
        }
    }
    for (QLineEdit *e : vinculo_.controles(CampoDaLinha(CampoLinha::Numero, n))) {
        if (!DoBlocoDeCertidao(e))
            e->setToolTip(QStringLiteral("Número do título (caso não caiba, complete no campo Nosso Número)"));
    }

    // Each list is paired with the method that takes its pick, so one handler serves all four.
    const std::pair<ListaDaLinha *, void (LinhaDeTitulo::*)(int)> escolhas[] = {
        {c.especie, &LinhaDeTitulo::escolherEspecie},
        {c.aceite, &LinhaDeTitulo::escolherAceite},
        {c.endosso, &LinhaDeTitulo::escolherEndosso},
        {c.declaracao, &LinhaDeTitulo::escolherDeclaracao}};
    for (const auto &[lista, escolher] : escolhas) {
        // QComboBox emits activated only for a pick by the user, so the setCurrentIndex done by
        // the refresh does not come back here. The pick also undoes the fixed-pitch font set when
        // the list dropped down.
        connect(lista, &QComboBox::activated, this, Protegido([this, n, lista = lista, escolher = escolher](int i) {
                    lista->fonteNormal();
                    (linha(n).*escolher)(i);
                    atualizar(n);
                }));
    }
    connect(c.especie, &ListaDaLinha::entrou, this, Protegido([this, n] {
                linha(n).entrarNaEspecie();
                atualizar(n);
            }));
    for (ListaDaLinha *outra : {c.aceite, c.endosso, c.declaracao})
        connect(outra, &ListaDaLinha::entrou, this, Protegido([this, n] { atualizar(n); }));
    connect(c.limpar, &QPushButton::clicked, this, Protegido([this, n] { limpar(n); }));
    mostrar(n);
}

// Hides or shows the edits and keeps the choice for the value suggested in entrarEmCampo; charges
// already in the record are not touched.
void LinhasDaEntrada::usarJuros(bool comJuros)
{
    comJuros_ = comJuros;
    for (int n = 1; n <= NumeroDeLinhas; ++n) {
        for (QLineEdit *e : vinculo_.controles(CampoDaLinha(CampoLinha::Juros, n)))
            e->setVisible(comJuros);
    }
}

void LinhasDaEntrada::mostrar(int n)
{
    const LinhaDeTitulo &l = linha(n);
    const PaginaTitulos::ControlesDaLinha &c = pagina_.controlesDaLinha(n);
    sincronizar(c.especie, ItensDeEspecie(), l.especie(), true);
    sincronizar(c.aceite, ItensDeAceite(), l.aceite(), l.aceiteAberto());
    sincronizar(c.endosso, ItensDeEndosso(), l.endosso(), l.endossoAberto());
    sincronizar(c.declaracao, l.declaracoes(), l.declaracao(), l.declaracaoAberta());
    // Only the hidden kind field: the line's edits are being typed into while it refreshes.
    vinculo_.mostrar(CampoDaLinha(CampoLinha::Especie, n));
}

void LinhasDaEntrada::mostrarTodas()
{
    for (int n = 1; n <= NumeroDeLinhas; ++n)
        mostrar(n);
}

// The line is worked out first because mostrar reads its results. The panel is shared, so it
// explains whichever line was refreshed last.
void LinhasDaEntrada::atualizar(int n)
{
    const Explicacao explicacao = linha(n).atualizar();
    mostrar(n);
    pagina_.mostrarExplicacao(explicacao);
    // The due date is read as shown, so one still being typed counts. No answer leaves the warning
    // as it was, which differs from an answer of false, which hides it.
    const std::optional<bool> aviso = AvisoDeCustas(
        vinculo_.textoMostrado(CampoDaLinha(CampoLinha::Vencimento, n)), sessao_.Dataser, sessao_.convenio);
    if (aviso)
        pagina_.mostrarAvisoDeCustas(*aviso);
}

// The line empties its data before the edits are redrawn from the record. Juros is not redrawn
// here; limparTodas empties it separately.
void LinhasDaEntrada::limpar(int n)
{
    linha(n).limpar();
    for (CampoLinha campo : {CampoLinha::Numero, CampoLinha::DataEmissao, CampoLinha::Vencimento,
                             CampoLinha::ValorOriginal, CampoLinha::Valor, CampoLinha::NossoNumero})
        vinculo_.mostrar(CampoDaLinha(campo, n));
    atualizar(n);
}

void LinhasDaEntrada::limparTodas()
{
    for (int n = 1; n <= NumeroDeLinhas; ++n) {
        vinculo_.definirCentavos(CampoDaLinha(CampoLinha::Juros, n), std::nullopt);
        limpar(n);
    }
}

// Refreshes the line on entering any of its fields; only the protest value has more to do.
void LinhasDaEntrada::entrarEmCampo(int n, CampoLinha campo, QLineEdit *controle)
{
    atualizar(n);
    if (campo != CampoLinha::Valor)
        return;
    // An empty protest value starts from the original value (and the charges, when shown).
    const Campo nome = CampoDaLinha(campo, n);
    const Requerimento &r = vinculo_.requerimento();
    // Only an absent value is filled in: a stored zero counts as a value and stays.
    if (!r.centavos(nome)) {
        // A failed suggestion is logged and the field stays empty, but the user can still enter
        // and type.
        try {
            vinculo_.definirCentavos(nome, ValorAProtestarSugerido(r.centavos(CampoDaLinha(CampoLinha::ValorOriginal, n)),
                                                                   r.centavos(CampoDaLinha(CampoLinha::Juros, n)),
                                                                   comJuros_));
        } catch (const Erro &e) {
            ambiente_.logs->registrarErro(e.mensagem());
        }
    }
    // Selected after the fill, since setting the text drops a selection; the first key typed then
    // replaces the suggestion.
    controle->selectAll();
}

// Runs after the binding has posted the field, so the record already holds what was typed. The
// warnings only inform: none of them undoes the value or returns the focus.
void LinhasDaEntrada::sairDeCampo(int n, CampoLinha campo, const QString &textoDeixado)
{
    Requerimento &r = vinculo_.requerimento();
    switch (campo) {
    case CampoLinha::Numero:
        vinculo_.definirTexto(CampoDaLinha(CampoLinha::NossoNumero, n), r.texto(CampoDaLinha(CampoLinha::Numero, n)));
        break;
    case CampoLinha::DataEmissao: {
        for (const QString &aviso : AvisosDaData(textoDeixado, QDate::currentDate(), TipoDeData::Emissao))
            ambiente_.dialogos->aviso(aviso);
        // A cheque falls due on its date of issue unless told otherwise.
        const int especie = linha(n).especie();
        const Campo vencimento = CampoDaLinha(CampoLinha::Vencimento, n);
        const QDate emissao = r.data(CampoDaLinha(CampoLinha::DataEmissao, n));
        // The due date is filled only while it shows nothing but its mask, so a typed one is kept.
        // The test for especie >= 0 must come before the indexing, because a line without a kind
        // has no item to look up.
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
        // A title due on its day of issue passes; one due a day earlier is warned about. With
        // either date missing there is nothing to compare.
        if (emissao.isValid() && vencimento.isValid() && emissao > vencimento)
            ambiente_.dialogos->aviso(MensagemDeOrdemDasDatas());
        break;
    }
    case CampoLinha::Valor: {
        // The value is already cut to two decimals and posted.
        const auto original = r.centavos(CampoDaLinha(CampoLinha::ValorOriginal, n));
        // Both sides are optional amounts in cents: 10000 against 10500 asks for the explanation,
        // and so does a value against an empty one, but two empty ones are equal.
        if (sessao_.explica == u"S" && original != r.centavos(CampoDaLinha(CampoLinha::Valor, n)))
            emit explicacaoDeJurosPedida(n);
        break;
    }
    default:
        // Other money fields are cut to two decimals as they are posted.
        break;
    }
}
