/*
 * Takes a filled request through check, question, address book, file tables and documents, then
 * clears the form for the next one. Button3Click leads the whole path and calls produzirDocumentos
 * once the titles are in the tables; a failure in either of those two steps puts the tables back
 * as they were. Request, session, form, tables and descriptions are held by reference, so each
 * step works on what the earlier ones left there. The limit methods read the same tables and
 * session.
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

// Shown when the debtors are kept; the next message is for the case where they are cleared too.
const QString MensagemTitulosApagados = QStringLiteral(
    "Os dados dos títulos foram apagados da listagem, para dar prosseguimento ao cadastro (os títulos cadastrados "
    "podem ser visualizados na aba \"TÍTULOS PARA O ARQUIVO\").");
const QString MensagemTitulosEDevedoresApagados = QStringLiteral(
    "Os dados dos títulos e devedores foram apagados da listagem para dar prosseguimento ao cadastro (os títulos "
    "cadastrados podem ser visualizados na aba \"TÍTULOS PARA O ARQUIVO\").");

} // namespace

// Nothing is copied: the objects passed in must outlive this one. Only the address book may be
// null, and Button3Click then skips both steps that use it.
AdicaoDeRequerimento::AdicaoDeRequerimento(Ambiente &ambiente, Sessao &sessao, Requerimento &requerimento,
                                           FormularioDeEntrada &formulario, Remessa::TabelasRemessa &tabelas,
                                           DescricoesDeJuros &descricoes, AgendaDeDevedores *agenda)
    : ambiente_(ambiente), sessao_(sessao), r_(requerimento), formulario_(formulario), tabelas_(tabelas),
      descricoes_(descricoes), agenda_(agenda)
{
}

// Each way out has its own result: Recusado and Cancelado return before anything is added, Falhou
// returns after the tables are restored, and Adicionado means titles and documents both went
// through.
AdicaoDeRequerimento::Resultado AdicaoDeRequerimento::Button3Click(bool soPdf, bool manterDevedores)
{
    Dialogos &dialogos = *ambiente_.dialogos;
    Remessa::EstadoDaEntrada estado;
    estado.solidario = formulario_.solidario();
    estado.comum = formulario_.comum();
    estado.falimentar = formulario_.falimentar();
    // Rows are numbered from 1 and the array from 0, so row 1 lands in especieEscolhida[0].
    for (int n = 1; n <= NumeroDeLinhas; ++n)
        estado.especieEscolhida[n - 1] = formulario_.especieEscolhida(n);
    // The form's colour is the source here: a document number shown in red is passed to the check
    // as invalid.
    for (Campo campo : {Campo::cnpjdev1, Campo::cnpjdev2, Campo::CNPJcred, Campo::cnpjcredendossante, Campo::cpfport})
        estado.documentoInvalido.insert(campo, formulario_.corDoDocumento(campo) == FormularioDeEntrada::Cor::Vermelha);
    if (const auto recusa = Remessa::VerificarRequerimento(r_, estado)) {
        dialogos.aviso(*recusa);
        return Resultado::Recusado;
    }
    // With semsoli no request form is produced, so the question leaves printing out.
    const QString pergunta =
        sessao_.semsoli
            ? QStringLiteral("Você tem certeza que deseja adicionar os títulos ao arquivo (não será possivel editar "
                             "posteriormente)?")
            : QStringLiteral("Você tem certeza que deseja imprimir a solicitação e adicionar os títulos ao arquivo (não "
                             "será possivel editar posteriormente)?");
    if (!dialogos.confirmar(pergunta))
        return Resultado::Cancelado;

    PreencherTracos(r_, true);
    formulario_.vinculo().mostrarTodos();
    // Saved before the snapshot below, so a later failure does not take the parties out of the
    // book. Only Erro is absorbed; another exception leaves the method here, with no title added
    // yet.
    if (agenda_) {
        try {
            SalvarNaAgenda(*agenda_, r_, estado.solidario, formulario_.credorEhApresentante(),
                           formulario_.endossanteEhApresentante());
        } catch (const Erro &e) {
            // The book is a convenience: the request goes on without it.
            formulario_.falhaNaAgenda(e.mensagem());
        }
    }

    // Everything after the titles enter the file is undone if a step fails, so
    // the same request can be added again without its titles counting twice.
    const QList<Remessa::Registro> titulosAntes = tabelas_.titulos.registros();
    // Header and trailer are kept along with the titles because the three tables must go back
    // together to agree with each other.
    const QList<Remessa::Registro> cabecalhoAntes = tabelas_.cabecalho.registros();
    const QList<Remessa::Registro> rodapeAntes = tabelas_.rodape.registros();
    try {
        // The titles go in first and the documents follow, so an exception from printing or from
        // writing a PDF also reaches the restore below. What it undoes is the tables, not pages or
        // files already produced.
        Remessa::GerarListagensParaArquivo(r_, estado.solidario, sessao_, tabelas_);
        produzirDocumentos(soPdf);
    } catch (...) {
        // Whatever failed, the titles must not stay in the file half-added.
        tabelas_.titulos.substituir(titulosAntes);
        tabelas_.cabecalho.substituir(cabecalhoAntes);
        tabelas_.rodape.substituir(rodapeAntes);
        // The exception was caught without a type, so its text has to be taken here, while it is
        // still the current one.
        const QString motivo = MensagemDaFalha(std::current_exception());
        ambiente_.logs->registrarErro(motivo);
        dialogos.erro(QStringLiteral("O requerimento não foi adicionado ao arquivo:\n") + motivo
                      + QStringLiteral("\nCorrija o problema e adicione novamente; nenhum título dele entrou no arquivo."));
        return Resultado::Falhou;
    }

    // Reached only on success: after a failure the form keeps its rows and the user can correct
    // them and try again.
    formulario_.limparTitulos();
    // produzirDocumentos reads these descriptions, so they can be cleared only after it has run.
    descricoes_.limparLinhas();
    if (manterDevedores) {
        dialogos.informacao(MensagemTitulosApagados);
    } else {
        formulario_.limparDevedores();
        dialogos.informacao(MensagemTitulosEDevedoresApagados);
    }
    // The titles are already in the file, so a failure to open the book again is shown on the form
    // and the result stays Adicionado.
    if (agenda_) {
        try {
            agenda_->abrir();
        } catch (const Erro &e) {
            formulario_.falhaNaAgenda(e.mensagem());
        }
    }
    return Resultado::Adicionado;
}

// Runs inside Button3Click's try block: let exceptions out, since catching one here would keep
// titles whose documents were not made.
void AdicaoDeRequerimento::produzirDocumentos(bool soPdf)
{
    Dialogos &dialogos = *ambiente_.dialogos;
    const QString pastaDoDia = Remessa::PastaDoDia(ambiente_.pastaPrograma, sessao_.aprescod, sessao_.Dataser);
    const QString solicitacoes = Remessa::PastaSolicitacoes(pastaDoDia);
    // Either flag is enough for the per-row documents, and they are made even when semsoli
    // suppresses the request form below.
    if (sessao_.dmidsi == u"S" || sessao_.explica == u"S") {
        CriarPasta(solicitacoes);
        for (int n = 1; n <= NumeroDeLinhas; ++n)
            Relatorio::GerarDocumentosDaLinha(n, r_, sessao_, descricoes_,
                                              r_.texto(CampoDaLinha(CampoLinha::Especie, n)), solicitacoes, soPdf,
                                              dialogos);
    }
    if (sessao_.semsoli)
        return;
    const auto layout = Relatorio::SelecionarLayoutDoRequerimento(formulario_.tipoDoRequerimento(), sessao_.cidade,
                                                                  sessao_.aprescod);
    const Relatorio::Documento documento = Relatorio::DocumentoDoRequerimento(layout, r_);
    // A missing printer costs only a warning, and the PDF below is written all the same. With
    // soPdf the printer is not tried.
    if (!soPdf && !Relatorio::ImprimirNaImpressoraPadrao(documento))
        dialogos.aviso(Relatorio::MensagemSemImpressora());
    // Needed again because the first call is skipped when neither flag is "S".
    CriarPasta(solicitacoes);
    Relatorio::GerarPdfDoRelatorio(
        documento, solicitacoes
                       + Relatorio::NomeDaSolicitacao(sessao_.Dataser, QDateTime::currentDateTime(),
                                                      r_.texto(Campo::devedor1)));
}

// A maxtit of 0 means no limit. With maxtit 50 and Gerados 30, 19 titles in the table give 49 and
// false, while 20 give 50 and true.
bool AdicaoDeRequerimento::limiteAtingido() const
{
    return sessao_.maxtit != 0 && tabelas_.titulos.quantidade() + sessao_.Gerados >= sessao_.maxtit;
}

// Does not test the limit itself, so it makes sense only after limiteAtingido() has returned true.
QString AdicaoDeRequerimento::mensagemDoLimite() const
{
    return QStringLiteral("O limite de títulos diários é de ") + QString::number(sessao_.maxtit) + QStringLiteral(" títulos e foi atingido.")
           + QStringLiteral(" Por favor conclua o arquivo e gere o envio dos títulos cadastrados ao Tabelionato.");
}
