#include "signing/core/pdf_em_assinatura.h"

#include "base/pdf.h"
#include "signing/core/aparencia_da_assinatura.h"
#include "signing/core/atualizacao_incremental.h"
#include "signing/core/objetos_do_pdf.h"

#include <QSet>
#include <array>

namespace Assinatura {
namespace {

// Room for "0 b c d" with offsets of up to ten digits.
constexpr int LarguraDaFaixa = 35;

QPDFObjectHandle Chave(QPDFObjectHandle dicionario, const char *chave)
{
    return dicionario.isDictionary() ? dicionario.getKey(chave) : QPDFObjectHandle::newNull();
}

// Deeper page trees are no real document's; the bound keeps a crafted one cheap.
constexpr int ProfundidadeMaxima = 256;

FalhaDoPdf SemPaginas()
{
    return FalhaDoPdf(FalhaDoPdf::Tipo::Ilegivel,
                      QStringLiteral("O documento não tem nenhuma página; não é possível assiná-lo."));
}

// Pages in document order, walking the page tree strictly: a page is a node of
// type /Page, a node of type /Pages contributes its /Kids array, anything else
// is no page. Only the first page unless `todas`. A node seen twice is
// skipped, so a looping tree ends.
QList<QPDFObjectHandle> Paginas(QPDF &pdf, bool todas)
{
    QList<QPDFObjectHandle> paginas;
    QSet<QPair<int, int>> vistos;
    QList<QPair<QPDFObjectHandle, int>> pendentes{{Chave(pdf.getRoot(), "/Pages"), 0}};
    while (!pendentes.isEmpty()) {
        auto [no, profundidade] = pendentes.takeLast();
        if (!no.isDictionary() || !no.isIndirect() || profundidade > ProfundidadeMaxima)
            continue;
        const QPair<int, int> id{no.getObjectID(), no.getGeneration()};
        if (vistos.contains(id))
            continue;
        vistos.insert(id);
        QPDFObjectHandle tipo = no.getKey("/Type");
        if (tipo.isNameAndEquals("/Page")) {
            paginas.append(no);
            if (!todas)
                break;
        } else if (tipo.isNameAndEquals("/Pages")) {
            QPDFObjectHandle filhos = no.getKey("/Kids");
            if (!filhos.isArray())
                continue;
            for (int i = filhos.getArrayNItems() - 1; i >= 0; --i)
                pendentes.append({filhos.getArrayItem(i), profundidade + 1});
        }
    }
    if (paginas.isEmpty())
        throw SemPaginas();
    return paginas;
}

// The lower-left corner of what a viewer shows of the page: its crop box,
// else its media box, either inherited from the page tree.
QPointF Origem(QPDFObjectHandle pagina)
{
    for (const char *chave : {"/CropBox", "/MediaBox"}) {
        QPDFObjectHandle no = pagina;
        for (int nivel = 0; nivel < 64 && no.isDictionary(); ++nivel, no = no.getKey("/Parent")) {
            QPDFObjectHandle caixa = no.getKey(chave);
            if (!caixa.isArray() || caixa.getArrayNItems() != 4)
                continue;
            std::array<double, 4> v{};
            for (int i = 0; i < 4; ++i) {
                QPDFObjectHandle n = caixa.getArrayItem(i);
                if (!n.isNumber())
                    throw DocumentoIlegivel();
                v[i] = n.getNumericValue();
            }
            return {std::min(v[0], v[2]), std::min(v[1], v[3])};
        }
    }
    return {};
}

// A certification signature with /P 1 in its DocMDP transform forbids any change.
bool ProibeAlteracoes(QPDF &pdf)
{
    QPDFObjectHandle referencias = Chave(Chave(Chave(pdf.getRoot(), "/Perms"), "/DocMDP"), "/Reference");
    if (!referencias.isArray())
        return false;
    for (QPDFObjectHandle r : referencias.aitems()) {
        QPDFObjectHandle p = Chave(Chave(r, "/TransformParams"), "/P");
        if (Chave(r, "/TransformMethod").isNameAndEquals("/DocMDP") && p.isInteger() && p.getIntValue() == 1)
            return true;
    }
    return false;
}

// "Assinatura<n>" with the least n no top-level field of the form is named.
QString NomeDoCampo(QPDFObjectHandle campos)
{
    QSet<QString> nomes;
    if (campos.isArray()) {
        for (QPDFObjectHandle c : campos.aitems()) {
            QPDFObjectHandle t = Chave(c, "/T");
            if (t.isString())
                nomes.insert(QString::fromStdString(t.getUTF8Value()));
        }
    }
    for (int n = 1;; ++n) {
        const QString nome = QStringLiteral("Assinatura%1").arg(n);
        if (!nomes.contains(nome))
            return nome;
    }
}

QByteArray Retangulo(const QRectF &r)
{
    const auto n = [](qreal v) { return QByteArray::number(v, 'f', 2); };
    return '[' + n(r.left()) + ' ' + n(r.top()) + ' ' + n(r.right()) + ' ' + n(r.bottom()) + ']';
}

// Puts `novas` in the page's /Annots. The page gets an array of its own, a
// copy of what it had: pages may share one array object, and an annotation
// added there would show on every page that shares it.
void AcrescentarAnotacoes(AtualizacaoIncremental &atualizacao, QPDFObjectHandle pagina, const QList<QPDFObjGen> &novas)
{
    QByteArray referencias;
    for (const QPDFObjGen &id : novas)
        referencias += (referencias.isEmpty() ? "" : " ") + Referencia(id);
    atualizacao.escrever(pagina.getObjGen(),
                         DicionarioCom(pagina, {{"/Annots", ListaCom(pagina.getKey("/Annots"), referencias)}}));
}

// The form asks viewers to make its fields' appearances (/NeedAppearances true).
bool PedeAparencias(QPDFObjectHandle catalogo)
{
    QPDFObjectHandle pede = Chave(Chave(catalogo, "/AcroForm"), "/NeedAppearances");
    return pede.isBool() && pede.getBoolValue();
}

// Puts `campo` in the form's /Fields and marks the form as signed and
// append-only, rewriting whichever of /Fields, the form and the catalog hold it.
void AcrescentarCampo(AtualizacaoIncremental &atualizacao, QPDFObjectHandle catalogo, QPDFObjGen campo)
{
    QPDFObjectHandle formulario = Chave(catalogo, "/AcroForm");
    QPDFObjectHandle campos = Chave(formulario, "/Fields");
    QByteArray lista = ListaCom(campos, Referencia(campo));
    if (campos.isIndirect() && campos.isArray()) {
        atualizacao.escrever(campos.getObjGen(), lista);
        lista = Referencia(campos.getObjGen());
    }
    const QByteArray novo = DicionarioCom(formulario, {{"/Fields", lista}, {"/SigFlags", "3"}});
    if (formulario.isIndirect() && formulario.isDictionary())
        atualizacao.escrever(formulario.getObjGen(), novo);
    else
        atualizacao.escrever(catalogo.getObjGen(), DicionarioCom(catalogo, {{"/AcroForm", novo}}));
}

} // namespace

FalhaDoPdf::FalhaDoPdf(Tipo tipo, const QString &mensagem) : tipo_(tipo), mensagem_(mensagem), utf8_(mensagem.toUtf8())
{
}

const char *FalhaDoPdf::what() const noexcept
{
    return utf8_.constData();
}

PdfEmAssinatura PdfEmAssinatura::Preparar(const QByteArray &original, const DadosDaAssinatura &dados)
{
    return LendoOPdf([&] {
        AtualizacaoIncremental atualizacao(original);
        QPDF &pdf = atualizacao.documento();
        if (ProibeAlteracoes(pdf)) {
            throw FalhaDoPdf(FalhaDoPdf::Tipo::AlteracoesProibidas,
                             QStringLiteral("O documento tem uma assinatura de certificação que não permite "
                                            "alterações; não é possível assiná-lo."));
        }
        const AparenciaDaAssinatura &aparencia = dados.aparencia;
        const QList<QPDFObjectHandle> paginas = Paginas(pdf, aparencia.todasAsPaginas && !aparencia.invisivel);
        QPDFObjectHandle catalogo = pdf.getRoot();

        const QPDFObjGen assinatura = atualizacao.novoObjeto();
        const QPDFObjGen campo = atualizacao.novoObjeto();

        QByteArray dicionario = "<< /Type /Sig /Filter /Adobe.PPKMS /SubFilter /ETSI.CAdES.detached /Name "
                                + Pdf::Texto(dados.autor) + " /M " + Pdf::Literal(Pdf::Data(dados.momento.toUTC()));
        if (dados.motivo)
            dicionario += " /Reason " + Pdf::Texto(*dados.motivo);
        const QByteArray chaveDaFaixa(" /ByteRange ["), chaveDoConteudo(" /Contents <");
        const qsizetype faixaNoDicionario = dicionario.size() + chaveDaFaixa.size();
        dicionario += chaveDaFaixa + QByteArray(LarguraDaFaixa, ' ') + ']';
        const qsizetype conteudoNoDicionario = dicionario.size() + chaveDoConteudo.size() - 1; // at '<'
        dicionario += chaveDoConteudo + QByteArray(2 * qsizetype(dados.reservaDoConteudo), '0') + "> >>";
        const qsizetype inicioDoDicionario = atualizacao.escrever(assinatura, dicionario);

        QByteArray aparenciaNormal;
        if (!aparencia.invisivel) {
            const QPDFObjGen formulario = atualizacao.novoObjeto();
            const FormularioDaAparencia f = Formulario(aparencia);
            atualizacao.escreverStream(formulario, f.entradas, f.dados);
            aparenciaNormal = " /AP << /N " + Referencia(formulario) + " >>";
        }
        // Only the field's own widget is on the first page: a signature field
        // with widgets on several pages is not seen as signed by some
        // verifiers, so the other pages get plain stamps with the same look.
        // A form that asks viewers to make its fields' appearances keeps
        // asking (its other fields must look as they did), but some viewers
        // then redraw the signature widget too: there the look goes on a
        // stamp and the widget has no area.
        const bool naoDesenhaOWidget = !aparencia.invisivel && PedeAparencias(catalogo);
        for (qsizetype i = 0; i < paginas.size(); ++i) {
            QPDFObjectHandle pagina = paginas[i];
            const QByteArray naPagina = " /F 132 /P " + Referencia(pagina.getObjGen());
            const QByteArray comAparencia = naPagina + " /Rect " + Retangulo(CaixaDoWidget(aparencia, Origem(pagina)))
                                            + aparenciaNormal + " >>";
            QList<QPDFObjGen> novas;
            if (i == 0) {
                atualizacao.escrever(campo, "<< /Type /Annot /Subtype /Widget /FT /Sig /T "
                                                + Pdf::Texto(NomeDoCampo(Chave(Chave(catalogo, "/AcroForm"), "/Fields")))
                                                + " /V " + Referencia(assinatura)
                                                + (aparencia.invisivel || naoDesenhaOWidget
                                                       ? naPagina + " /Rect [0 0 0 0] >>"
                                                       : comAparencia));
                novas.append(campo);
            }
            if (i > 0 || naoDesenhaOWidget) {
                const QPDFObjGen selo = atualizacao.novoObjeto();
                atualizacao.escrever(selo, "<< /Type /Annot /Subtype /Stamp" + comAparencia);
                novas.append(selo);
            }
            AcrescentarAnotacoes(atualizacao, pagina, novas);
        }
        AcrescentarCampo(atualizacao, catalogo, campo);

        PdfEmAssinatura preparado;
        preparado.arquivo_ = atualizacao.concluir();
        preparado.inicioDoConteudo_ = inicioDoDicionario + conteudoNoDicionario;
        preparado.fimDoConteudo_ = preparado.inicioDoConteudo_ + 2 * qsizetype(dados.reservaDoConteudo) + 2;
        const QByteArray faixa = "0 " + QByteArray::number(preparado.inicioDoConteudo_) + ' '
                                 + QByteArray::number(preparado.fimDoConteudo_) + ' '
                                 + QByteArray::number(preparado.arquivo_.size() - preparado.fimDoConteudo_);
        preparado.arquivo_.replace(inicioDoDicionario + faixaNoDicionario, faixa.size(), faixa);
        return preparado;
    });
}

QByteArray PdfEmAssinatura::bytesCobertos() const
{
    return arquivo_.left(inicioDoConteudo_) + arquivo_.mid(fimDoConteudo_);
}

QByteArray PdfEmAssinatura::concluir(const QByteArray &cms) const
{
    const qsizetype reserva = (fimDoConteudo_ - inicioDoConteudo_ - 2) / 2;
    if (cms.size() > reserva) {
        throw FalhaDoPdf(FalhaDoPdf::Tipo::ConteudoGrandeDemais,
                         QStringLiteral("A assinatura tem %1 bytes e não cabe nos %2 bytes reservados para ela no "
                                        "documento.")
                             .arg(cms.size())
                             .arg(reserva));
    }
    QByteArray assinado = arquivo_;
    const QByteArray hexa = cms.toHex().toUpper();
    assinado.replace(inicioDoConteudo_ + 1, hexa.size(), hexa);
    return assinado;
}

} // namespace Assinatura
