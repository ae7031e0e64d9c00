/*
 * Takes a filled-in request from the form into the tables of the file. Button3Click gathers the
 * state the check needs, stops on a refusal or an unconfirmed question, and passes a
 * PedidoDeAdicao to AdicionarAoArquivo, which needs no form itself. That function changes the
 * request and the three tables it is given, and answers nothing on success or the reason of the
 * failure. The form loses its titles only after a success, so a failed request stays there to be
 * corrected. Nothing here tests the daily limit before adding: callers have to ask for it.
 */
#include "app/gui/adicao_de_requerimento.h"

#include "base/dialogos.h"
#include "base/erro.h"
#include "base/falhas.h"
#include "base/gravacao.h"
#include "base/registro_de_logs.h"
#include "entry/core/agenda_de_devedores.h"
#include "entry/core/partes.h"
#include "entry/core/requerimento_inicial.h"
#include "entry/gui/formulario_de_entrada.h"
#include "remessa/core/pastas.h"
#include "remessa/core/verificacao_do_requerimento.h"
#include "reports/core/formularios_de_requerimento.h"
#include "reports/core/nomes_dos_pdfs.h"
#include "reports/core/saida_pdf.h"
#include "reports/gui/documentos_da_linha.h"
#include "reports/gui/impressao.h"

#include <QDir>

namespace {

const QString MensagemTitulosApagados = QStringLiteral(
    "Os dados dos títulos foram apagados da listagem, para dar prosseguimento ao cadastro (os títulos cadastrados "
    "podem ser visualizados na aba \"TÍTULOS PARA O ARQUIVO\").");
const QString MensagemTitulosEDevedoresApagados = QStringLiteral(
    "Os dados dos títulos e devedores foram apagados da listagem para dar prosseguimento ao cadastro (os títulos "
    "cadastrados podem ser visualizados na aba \"TÍTULOS PARA O ARQUIVO\").");

} // namespace

// Everything is held by reference or plain pointer and must outlive this object. `agenda` may be
// null, which skips every address book step.
AdicaoDeRequerimento::AdicaoDeRequerimento(Ambiente &ambiente, Sessao &sessao, Requerimento &requerimento,
                                           FormularioDeEntrada &formulario, Remessa::TabelasRemessa &tabelas,
                                           DescricoesDeJuros &descricoes, AgendaDeDevedores *agenda)
    : ambiente_(ambiente), sessao_(sessao), r_(requerimento), formulario_(formulario), tabelas_(tabelas),
      descricoes_(descricoes), agenda_(agenda)
{
}

// Recusado and Cancelado return before AdicionarAoArquivo is called, so no title has touched the
// tables. After Falhou the tables are as they were, but the hyphen runs and whatever was saved in
// the address book remain.
AdicaoDeRequerimento::Resultado AdicaoDeRequerimento::Button3Click(bool soPdf, bool manterDevedores)
{
    Dialogos &dialogos = *ambiente_.dialogos;
    Remessa::EstadoDaEntrada estado;
    estado.solidario = formulario_.solidario();
    estado.comum = formulario_.comum();
    estado.falimentar = formulario_.falimentar();
    for (int n = 1; n <= NumeroDeLinhas; ++n)
        estado.especieEscolhida[n - 1] = formulario_.especieEscolhida(n);
    // The form's colour is the only record of validity used here: a red field counts as an invalid
    // document, so the colours must be up to date before the button runs.
    for (Campo campo : {Campo::cnpjdev1, Campo::cnpjdev2, Campo::CNPJcred, Campo::cnpjcredendossante, Campo::cpfport})
        estado.documentoInvalido.insert(campo, formulario_.corDoDocumento(campo) == FormularioDeEntrada::Cor::Vermelha);
    if (const auto recusa = Remessa::VerificarRequerimento(r_, estado)) {
        dialogos.aviso(*recusa);
        return Resultado::Recusado;
    }
    // With `semsoli` produzirDocumentos makes no request form, so the question leaves the printing
    // out.
    const QString pergunta =
        sessao_.semsoli
            ? QStringLiteral("Você tem certeza que deseja adicionar os títulos ao arquivo (não será possivel editar "
                             "posteriormente)?")
            : QStringLiteral("Você tem certeza que deseja imprimir a solicitação e adicionar os títulos ao arquivo (não "
                             "será possivel editar posteriormente)?");
    if (!dialogos.confirmar(pergunta))
        return Resultado::Cancelado;

    // The request, the state and the descriptions are held by reference and the callback uses
    // `this`, so the order is good only within this call.
    const PedidoDeAdicao pedido{r_,
                                estado,
                                descricoes_,
                                formulario_.tipoDoRequerimento(),
                                formulario_.credorEhApresentante(),
                                formulario_.endossanteEhApresentante(),
                                soPdf,
                                [this](const QString &motivo) { formulario_.falhaNaAgenda(motivo); }};
    // The sense is inverted: a value means failure and holds its reason, an empty optional means
    // the titles are in the file.
    const std::optional<QString> motivo = AdicionarAoArquivo(ambiente_, sessao_, tabelas_, agenda_, pedido);
    // The hyphen runs the road wrote show in the form either way.
    formulario_.vinculo().mostrarTodos();
    if (motivo) {
        dialogos.erro(QStringLiteral("O requerimento não foi adicionado ao arquivo:\n") + *motivo
                      + QStringLiteral("\nCorrija o problema e adicione novamente; nenhum título dele entrou no arquivo."));
        return Resultado::Falhou;
    }

    // The descriptions go with the titles; left behind, they would be handed over with the next
    // request.
    formulario_.limparTitulos();
    descricoes_.limparLinhas();
    if (manterDevedores) {
        dialogos.informacao(MensagemTitulosApagados);
    } else {
        formulario_.limparDevedores();
        dialogos.informacao(MensagemTitulosEDevedoresApagados);
    }
    // The titles are already in the file, so a book that fails to open is only reported and the
    // result stays Adicionado.
    if (agenda_) {
        try {
            agenda_->abrir();
        } catch (const Erro &e) {
            formulario_.falhaNaAgenda(e.mensagem());
        }
    }
    return Resultado::Adicionado;
}

namespace {

// Lets its exceptions pass to AdicionarAoArquivo, which then takes the titles out of the tables
// again. Files written before the failure are not removed.
void produzirDocumentos(Ambiente &ambiente, const Sessao &sessao, const PedidoDeAdicao &p)
{
    Dialogos &dialogos = *ambiente.dialogos;
    const Requerimento &r = p.requerimento;
    const QString pastaDoDia = Remessa::PastaDoDia(ambiente.pastaPrograma, sessao.aprescod, sessao.Dataser);
    const QString solicitacoes = Remessa::PastaSolicitacoes(pastaDoDia);
    // Either flag is enough to enter. Each line from 1 to NumeroDeLinhas is passed on with its
    // kind, without a test here of whether it is filled in.
    if (sessao.dmidsi == u"S" || sessao.explica == u"S") {
        CriarPasta(solicitacoes);
        for (int n = 1; n <= NumeroDeLinhas; ++n)
            Relatorio::GerarDocumentosDaLinha(n, r, sessao, p.descricoes, r.texto(CampoDaLinha(CampoLinha::Especie, n)),
                                              solicitacoes, p.soPdf, dialogos);
    }
    // Only the request form is skipped; the documents of the lines above are made all the same.
    if (sessao.semsoli)
        return;
    const auto layout = Relatorio::SelecionarLayoutDoRequerimento(p.tipoDoRequerimento, sessao.cidade, sessao.aprescod);
    const Relatorio::Documento documento = Relatorio::DocumentoDoRequerimento(layout, r);
    // With `soPdf` the condition stops at its first half and the printer is never tried. A failed
    // print only warns, and the PDF is written in both cases.
    if (!p.soPdf && !Relatorio::ImprimirNaImpressoraPadrao(documento))
        dialogos.aviso(Relatorio::MensagemSemImpressora());
    // The earlier call runs only when one of the two flags is set, so the folder has to be ensured
    // again.
    CriarPasta(solicitacoes);
    Relatorio::GerarPdfDoRelatorio(
        documento, solicitacoes
                       + Relatorio::NomeDaSolicitacao(sessao.Dataser, QDateTime::currentDateTime(),
                                                      r.texto(Campo::devedor1)));
}

} // namespace

// The hyphen runs and the address book come before the tables are copied, outside the part that is
// undone. An Erro from the book is reported and passed over; an exception of another type there
// would reach the caller.
std::optional<QString> AdicionarAoArquivo(Ambiente &ambiente, Sessao &sessao, Remessa::TabelasRemessa &tabelas,
                                          AgendaDeDevedores *agenda, const PedidoDeAdicao &pedido)
{
    Requerimento &r = pedido.requerimento;
    PreencherTracos(r, true);
    if (agenda) {
        try {
            SalvarNaAgenda(*agenda, r, pedido.estado.solidario, pedido.credorEhApresentante,
                           pedido.endossanteEhApresentante);
        } catch (const Erro &e) {
            // The book is a convenience: the request goes on without it.
            if (pedido.aoFalharAgenda)
                pedido.aoFalharAgenda(e.mensagem());
            else
                ambiente.logs->registrarErro(e.mensagem());
        }
    }

    // Everything after the titles enter the file is undone if a step fails, so
    // the same request can be added again without its titles counting twice.
    const QList<Remessa::Registro> titulosAntes = tabelas.titulos.registros();
    // GerarListagensParaArquivo receives all three tables, so header and footer are copied too:
    // restoring the titles alone could leave them out of step.
    const QList<Remessa::Registro> cabecalhoAntes = tabelas.cabecalho.registros();
    const QList<Remessa::Registro> rodapeAntes = tabelas.rodape.registros();
    try {
        Remessa::GerarListagensParaArquivo(r, pedido.estado.solidario, sessao, tabelas);
        produzirDocumentos(ambiente, sessao, pedido);
    } catch (...) {
        // Whatever failed, the titles must not stay in the file half-added.
        tabelas.titulos.substituir(titulosAntes);
        tabelas.cabecalho.substituir(cabecalhoAntes);
        tabelas.rodape.substituir(rodapeAntes);
        // A catch-all has no exception object to read, so the text comes from the current
        // exception, which must be taken inside this handler. The tables are put back first, so
        // that they do not depend on the message or the log.
        const QString motivo = MensagemDaFalha(std::current_exception());
        ambiente.logs->registrarErro(motivo);
        return motivo;
    }
    return std::nullopt;
}

bool LimiteDiarioAtingido(const Sessao &sessao, const Remessa::TabelasRemessa &tabelas)
{
    // A maximum of 0 means no limit. With a maximum of 50, 30 titles in the file and 20 in
    // `Gerados` reach it, while 30 and 19 do not.
    return sessao.maxtit != 0 && tabelas.titulos.quantidade() + sessao.Gerados >= sessao.maxtit;
}

QString MensagemDoLimiteDiario(const Sessao &sessao)
{
    return QStringLiteral("O limite de títulos diários é de ") + QString::number(sessao.maxtit)
           + QStringLiteral(" títulos e foi atingido.")
           + QStringLiteral(" Por favor conclua o arquivo e gere o envio dos títulos cadastrados ao Tabelionato.");
}

// Counts the tables as they are at the moment of the call, so ask again after each Button3Click.
bool AdicaoDeRequerimento::limiteAtingido() const
{
    return LimiteDiarioAtingido(sessao_, tabelas_);
}

QString AdicaoDeRequerimento::mensagemDoLimite() const
{
    return MensagemDoLimiteDiario(sessao_);
}
