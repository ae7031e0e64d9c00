/*
 * Finds a row by its protocol and lays out its values as read-only fields in a modal-style dialog.
 * All the work happens in the constructor: the coded columns pass through MontarVista, the others
 * through TextoParaMostrar, and the results are copied into widgets. The accessors afterwards read
 * those widgets back, so they return exactly what is on screen and do not need the list of rows
 * any more.
 */
#include "retornos/gui/TfrmFebraVerTitu1.h"

#include "retornos/core/vista_do_retorno.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Retornos::Campo;

TfrmFebraVerTitu1::TfrmFebraVerTitu1(const QList<Retornos::Retorno> &linhas, const QString &protocolo,
                                     QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFebraVerTitu1"));
    setWindowTitle(QStringLiteral("Visualizador de título"));
    // Points into the caller's list and is used only during construction. The search stops at the
    // first match, so later rows with the same protocol are not considered.
    const Retornos::Retorno *r = nullptr;
    for (const Retornos::Retorno &linha : linhas) {
        if (linha.texto(Campo::Protocolo) == protocolo) {
            r = &linha;
            break;
        }
    }
    // A protocol without a row shows empty fields.
    const Retornos::Retorno vazio;
    // Both branches are existing const objects, so the reference binds to one of them without
    // copying the row; vazio must therefore live as long as mostrado does.
    const Retornos::Retorno &mostrado = r ? *r : vazio;
    const Retornos::VistaDoRetorno vista = Retornos::MontarVista(mostrado);
    const auto texto = [&mostrado](Campo c) { return Retornos::TextoParaMostrar(mostrado, c); };

    auto *grupo = new QGroupBox(QStringLiteral("IDENTIFICAÇÃO DO TÏTUTLO PROTOCOLADO"), this);
    auto *formulario = new QFormLayout(grupo);
    // Aceite and Diligencia are checked for unreadable values here because MontarVista sees just
    // their empty text and would turn an unreadable Aceite into "Não". The regime is blanked when
    // no row was found, since an empty row would come out as "Custas".
    const QList<std::pair<QString, QString>> valores{
        {QStringLiteral("Protocolo"), texto(Campo::Protocolo)},
        {QStringLiteral("Data do Protocolo"), texto(Campo::DataProtoc)},
        {QStringLiteral("Sacado/Devedor"), texto(Campo::Devedor)},
        {QStringLiteral("CNPJ/CPF"), texto(Campo::cnpj)},
        {QStringLiteral("Espécie"), texto(Campo::Especie)},
        {QStringLiteral("Nº do título"), texto(Campo::Nrotit)},
        {QStringLiteral("Nosso Número"), texto(Campo::NossoNumero)},
        {QStringLiteral("Aceite"), mostrado.ilegivel(Campo::Aceite) ? texto(Campo::Aceite) : vista.aceite},
        {QStringLiteral("Endosso"), texto(Campo::Endosso)},
        {QStringLiteral("Declaração"), texto(Campo::Declaracao)},
        {QStringLiteral("Emissão"), texto(Campo::Emissao)},
        {QStringLiteral("Vencimento"), texto(Campo::Vencimento)},
        {QStringLiteral("Valor Original"), texto(Campo::ValorOrig)},
        {QStringLiteral("Valor a Protestar"), texto(Campo::ValorProt)},
        {QStringLiteral("Credor "), texto(Campo::credorAtual)},
        {QStringLiteral("CPF/CNPJ do Credor"), texto(Campo::cnpjcredor)},
        {QStringLiteral("Credor Endossante"), texto(Campo::credorendosa)},
        {QStringLiteral("Arquivo"), texto(Campo::NMArquivo)},
        {QStringLiteral("Conv./Prov. 86/Custas"), r ? vista.regime : QString()},
        {QStringLiteral("Diligência"), mostrado.ilegivel(Campo::Diligencia) ? texto(Campo::Diligencia) : vista.diligencia},
        {QStringLiteral("Situação"), texto(Campo::Situacao)},
        {QStringLiteral("Data da Situação"), texto(Campo::DataSituacao)},
        {QStringLiteral("Custas"), texto(Campo::Custas)},
    };
    for (const auto &[rotulo, valor] : valores) {
        auto *edit = new QLineEdit(valor, grupo);
        edit->setReadOnly(true);
        // With the cursor at the start, a value longer than the field shows its beginning instead
        // of its end.
        edit->setCursorPosition(0);
        formulario->addRow(rotulo, edit);
        // The label doubles as the key for campo(), so labels must stay distinct and a change of
        // wording, even of a trailing space, changes the key.
        campos_.append({rotulo, edit});
    }
    // Returned without protest: the longer label, and one line per reason.
    rotuloOutras_ = new QLabel(vista.devolvido ? QStringLiteral("Outras Informações - Códigos:")
                                               : QStringLiteral("Outras Informações:"),
                               grupo);
    auto *outras = new QLineEdit(texto(Campo::OutrasInf), grupo);
    outras->setReadOnly(true);
    formulario->addRow(rotuloOutras_, outras);
    // Kept under a fixed name without the colon, so the lookup works whichever of the two labels
    // is displayed.
    campos_.append({QStringLiteral("Outras Informações"), outras});
    for (const QString &motivo : vista.motivos) {
        auto *linha = new QLabel(motivo, grupo);
        // The empty label keeps each reason aligned with the column of fields.
        formulario->addRow(QString(), linha);
        motivos_.append(linha);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    sair->setObjectName(QStringLiteral("Button1"));
    rodape->addWidget(sair);
    layout->addLayout(rodape);
    connect(sair, &QPushButton::clicked, this, &TfrmFebraVerTitu1::Button1Click);
}

// The comparison is exact. An unknown label and a field with no value both give an empty string.
QString TfrmFebraVerTitu1::campo(const QString &rotulo) const
{
    for (const auto &[nome, edit] : campos_) {
        if (nome == rotulo)
            return edit->text();
    }
    return {};
}

QString TfrmFebraVerTitu1::rotuloDasOutrasInformacoes() const
{
    return rotuloOutras_->text();
}

QStringList TfrmFebraVerTitu1::motivos() const
{
    QStringList textos;
    for (const QLabel *m : motivos_)
        textos.append(m->text());
    return textos;
}

void TfrmFebraVerTitu1::Button1Click()
{
    accept();
}
