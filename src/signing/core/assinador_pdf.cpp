#include "signing/core/assinador_pdf.h"

#include "signing/core/assinatura_cms.h"
#include "signing/core/pdf_em_assinatura.h"
#include "signing/core/revogacao.h"
#include "signing/core/situacao_do_certificado.h"
#include "signing/core/texto_da_assinatura.h"

#include <QCryptographicHash>

namespace Assinatura {
namespace {

// Room for the CMS: the chain it carries plus the signed attributes, the
// signature value and the DER framing, with a margin. Revocation data goes
// into the DSS update afterwards, so it needs no room here.
int reservaParaACadeia(const QList<QByteArray> &cadeia)
{
    qsizetype total = 4096;
    for (const QByteArray &certificado : cadeia)
        total += certificado.size();
    return int(total);
}

} // namespace

ResultadoDaAssinatura AssinarPdf(const QByteArray &original, const RepositorioDeCertificados &repositorio, int indice,
                                 const OpcoesDeAssinatura &opcoes, const QDateTime &momento)
{
    const QList<QByteArray> cadeia = repositorio.cadeia(indice);

    DadosDaAssinatura dados;
    dados.autor = opcoes.autor;
    if (opcoes.motivo != SemMotivo)
        dados.motivo = opcoes.motivo;
    dados.momento = momento;
    dados.aparencia.invisivel = opcoes.invisivel;
    dados.aparencia.todasAsPaginas = opcoes.todasAsPaginas;
    dados.aparencia.segundoAssinante = opcoes.segundoAssinante;
    dados.aparencia.linha1 = PrimeiraLinhaDoWidget(opcoes.autor);
    dados.aparencia.linha2 = SegundaLinhaDoWidget(momento);
    dados.reservaDoConteudo = reservaParaACadeia(cadeia);

    // The document is checked (encrypted, locked) before anything goes to the
    // network, and the certificate before the document: a signature that
    // every verifier would refuse is not made.
    ConferirValidade(cadeia, momento);
    const PdfEmAssinatura preparado = PdfEmAssinatura::Preparar(original, dados);
    DadosDeRevogacao revogacao;
    if (!opcoes.semRevogacao) {
        revogacao = ColetarRevogacao(cadeia);
        ConferirRevogacao(revogacao.revogados);
    }

    const QByteArray resumo = QCryptographicHash::hash(preparado.bytesCobertos(), QCryptographicHash::Sha256);
    ResultadoDaAssinatura resultado;
    resultado.pdf = preparado.concluir(AssinaturaCadesDestacada(resumo, repositorio, indice));
    if (opcoes.semRevogacao)
        return resultado;
    resultado.avisos = revogacao.falhas;
    resultado.pdf = AcrescentarDss(resultado.pdf, cadeia, revogacao.respostasOcsp, revogacao.crls);
    return resultado;
}

} // namespace Assinatura
