// The entry form's rules for the fields outside the title lines: documents
// and their colours, the creditor's person/company switch, names, addresses
// and places, and the address-book lookups.
#include "entry/gui/formulario_de_entrada.h"

#include "base/ambiente.h"
#include "base/dialogos.h"
#include "base/erro.h"
#include "sessao/sessao.h"
#include "entry/core/agenda_de_devedores.h"
#include "entry/core/regras_dos_campos.h"
#include "funcoes/textos.h"
#include "ui_PaginaApresentante.h"
#include "ui_PaginaCredor.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>

namespace {

const QHash<QString, Parte> PartesDosDocumentos{{QStringLiteral("CNPJcred"), Parte::Credor},
                                                {QStringLiteral("cnpjcredendossante"), Parte::Endossante},
                                                {QStringLiteral("cnpjdev1"), Parte::Devedor},
                                                {QStringLiteral("cnpjdev2"), Parte::Solidario}};

const QStringList DocumentosComRegra{QStringLiteral("CNPJcred"), QStringLiteral("cnpjcredendossante"),
                                     QStringLiteral("cnpjdev1"), QStringLiteral("cnpjdev2"),
                                     QStringLiteral("cnpjfiadoravalista"), QStringLiteral("cpfport")};

const QStringList DocumentosSemRegra{QStringLiteral("CNPJapre"), QStringLiteral("cpfrepresentante")};

const QStringList Nomes{QStringLiteral("Credoratual"), QStringLiteral("Bairrocred"),    QStringLiteral("cidadecred"),
                        QStringLiteral("maecred"),     QStringLiteral("paicred"),       QStringLiteral("credendossante"),
                        QStringLiteral("devedor1"),    QStringLiteral("devedor2"),      QStringLiteral("portador"),
                        QStringLiteral("falidonome")};

const QStringList Enderecos{QStringLiteral("Endecred"), QStringLiteral("enddev1"), QStringLiteral("enddev2"),
                            QStringLiteral("endport"), QStringLiteral("falidoend")};

QColor corDe(FormularioDeEntrada::Cor cor)
{
    switch (cor) {
    case FormularioDeEntrada::Cor::Verde: return QColor(0x00, 0xff, 0x00);
    case FormularioDeEntrada::Cor::Vermelha: return QColor(0xff, 0x00, 0x00);
    case FormularioDeEntrada::Cor::Branca: break;
    }
    return Qt::white;
}

void mostrarComRotulo(QWidget *campo, bool visivel)
{
    campo->setVisible(visivel);
    for (QWidget *pai = campo->parentWidget(); pai; pai = pai->parentWidget()) {
        if (auto *form = qobject_cast<QFormLayout *>(pai->layout())) {
            if (QWidget *rotulo = form->labelForField(campo)) {
                rotulo->setVisible(visivel);
                return;
            }
        }
    }
}

} // namespace

void FormularioDeEntrada::colorir(const QString &campo, Cor cor)
{
    cores_.insert(campo, cor);
    for (QLineEdit *e : vinculo_.controles(campo)) {
        QPalette p = QApplication::palette(e);
        p.setColor(QPalette::Base, corDe(cor));
        // Black on green or red, also while the field is locked: the grey of
        // locked text cannot be read on green.
        if (cor != Cor::Branca)
            p.setColor(QPalette::Text, Qt::black);
        e->setPalette(p);
    }
}

void FormularioDeEntrada::colorirDocumento(const QString &campo)
{
    colorir(campo, DocumentoValido(vinculo_.requerimento().texto(campo)) ? Cor::Verde : Cor::Vermelha);
}

void FormularioDeEntrada::pessoaOuEmpresa(const QString &texto)
{
    auto *c = TabSheet2->ui.get();
    const TipoDePessoa tipo = PessoaDoDocumento(texto);
    if (tipo == TipoDePessoa::Indefinida)
        return;
    const bool pessoa = tipo == TipoDePessoa::Fisica;
    for (QWidget *w : std::initializer_list<QWidget *>{c->DBEdit124, c->DBEdit125, c->ComboBox14, c->ComboBox15,
                                                        c->ComboBox16})
        mostrarComRotulo(w, pessoa);
    if (!pessoa)
        mostrarComRotulo(TabSheet1->ui->DBEdit_rgapres, false);
}

void FormularioDeEntrada::aoAlterar(const QString &campo)
{
    if (DocumentosComRegra.contains(campo) || DocumentosSemRegra.contains(campo)) {
        colorir(campo, Cor::Branca);
        if (campo == u"CNPJcred")
            pessoaOuEmpresa(vinculo_.requerimento().texto(campo));
        return;
    }
    if (const auto linhaDoCampo = camposDasLinhas_.constFind(campo); linhaDoCampo != camposDasLinhas_.cend())
        AtualizarLinha(linhaDoCampo->first);
}

void FormularioDeEntrada::aoEntrar(const QString &campo, QLineEdit *controle)
{
    if (const auto linhaDoCampo = camposDasLinhas_.constFind(campo); linhaDoCampo != camposDasLinhas_.cend())
        entrarEmCampoDaLinha(linhaDoCampo->first, linhaDoCampo->second, controle);
}

void FormularioDeEntrada::aoSair(const QString &campo, QLineEdit *controle)
{
    const bool deTexto = CamposDoRequerimento()[IndiceDoCampo(campo)].tipo == TipoCampo::Texto;
    const QString texto = deTexto ? vinculo_.requerimento().texto(campo) : QString();
    if (DocumentosComRegra.contains(campo)) {
        sairDoDocumento(campo);
    } else if (Nomes.contains(campo)) {
        vinculo_.definirTexto(campo, Funcoes::SemAcentos(texto));
    } else if (Enderecos.contains(campo)) {
        vinculo_.definirTexto(campo, Funcoes::SemAcentosEndereco(texto));
    } else if (campo == u"bairodev1" || campo == u"bairrodev2") {
        vinculo_.definirTexto(campo, Funcoes::SemAcentos(texto.isEmpty() ? QStringLiteral("NAO INFORMADO") : texto));
    } else if (campo == u"cidadedev1" || campo == u"cidadedev2" || campo == u"pracadepag") {
        vinculo_.definirTexto(campo, Funcoes::SemAcentos(texto.isEmpty() ? sessao_.cidade : texto));
    } else if (campo == u"ufdev1" || campo == u"ufdev2") {
        if (texto.isEmpty())
            vinculo_.definirTexto(campo, QStringLiteral("RO"));
    } else if (campo == u"cepdev1" || campo == u"cepdev2") {
        const bool vazio = texto.trimmed().isEmpty();
        vinculo_.definirTexto(campo, Funcoes::SemSinaisCep(vazio ? sessao_.cepcid : texto));
    } else if (const auto linhaDoCampo = camposDasLinhas_.constFind(campo); linhaDoCampo != camposDasLinhas_.cend()) {
        sairDeCampoDaLinha(linhaDoCampo->first, linhaDoCampo->second, controle->displayText());
    }
}

void FormularioDeEntrada::sairDoDocumento(const QString &campo)
{
    const DocumentoTratado d = TratarDocumento(vinculo_.requerimento().texto(campo));
    vinculo_.definirTexto(campo, d.texto);
    colorirDocumento(campo);
    if (campo == u"CNPJcred")
        pessoaOuEmpresa(d.texto);
    if (const auto parte = PartesDosDocumentos.constFind(campo); parte != PartesDosDocumentos.cend())
        preencherDaAgenda(*parte);
}

void FormularioDeEntrada::preencherDaAgenda(Parte parte)
{
    if (!agenda_)
        return;
    try {
        if (PreencherDaAgenda(*agenda_, parte, vinculo_.requerimento()))
            mostrarParte(parte);
    } catch (const Erro &e) {
        falhaNaAgenda(e.mensagem());
    }
}

void FormularioDeEntrada::falhaNaAgenda(const QString &motivo)
{
    registrarFalha(motivo);
    if (falhaDaAgendaAvisada_)
        return;
    falhaDaAgendaAvisada_ = true;
    ambiente_.dialogos->aviso(
        QStringLiteral("A agenda de devedores (arquivo devedor.db3 na pasta do programa) não pôde ser usada: %1\n"
                       "A digitação continua sem a agenda: os dados dos devedores não serão preenchidos nem "
                       "guardados nela.")
            .arg(motivo));
}

void FormularioDeEntrada::mostrarParte(Parte parte)
{
    const CamposDaParte &c = CamposDe(parte);
    for (const QString &campo : {c.documento, c.nome, c.endereco, c.bairro, c.cidade, c.uf, c.cep, c.telefone}) {
        if (!campo.isEmpty())
            vinculo_.mostrar(campo);
    }
}
