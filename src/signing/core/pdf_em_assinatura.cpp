#include "signing/core/pdf_em_assinatura.h"

#include "base/pdf.h"
#include "signing/core/aparencia_da_assinatura.h"
#include "signing/core/atualizacao_incremental.h"
#include "signing/core/objetos_do_pdf.h"

#include <QSet>
#include <array>
#include <map>

namespace Assinatura {
namespace {

// Room for "0 b c d" with offsets of up to ten digits.
constexpr int LarguraDaFaixa = 35;

QPDFObjectHandle Chave(QPDFObjectHandle dicionario, const char *chave)
{
    return dicionario.isDictionary() ? dicionario.getKey(chave) : QPDFObjectHandle::newNull();
}

// Pages in document order, walking the page tree; only the first unless
// `todas`. A node seen twice is skipped, so a looping tree ends.
QList<QPDFObjectHandle> Paginas(QPDF &pdf, bool todas)
{
    QList<QPDFObjectHandle> paginas;
    QSet<QPair<int, int>> vistos;
    QList<QPDFObjectHandle> pendentes{Chave(pdf.getRoot(), "/Pages")};
    while (!pendentes.isEmpty()) {
        QPDFObjectHandle no = pendentes.takeLast();
        if (!no.isDictionary() || !no.isIndirect())
            continue;
        if (vistos.contains({no.getObjectID(), no.getGeneration()}))
            continue;
        vistos.insert({no.getObjectID(), no.getGeneration()});
        QPDFObjectHandle filhos = no.getKey("/Kids");
        if (filhos.isArray() && !Chave(no, "/Type").isNameAndEquals("/Page")) {
            for (int i = filhos.getArrayNItems() - 1; i >= 0; --i)
                pendentes.append(filhos.getArrayItem(i));
        } else {
            paginas.append(no);
            if (!todas)
                break;
        }
    }
    if (paginas.isEmpty())
        throw DocumentoIlegivel();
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

// Annotations to add to /Annots arrays that are objects of their own; pages
// may share one, so each is written once with all of its additions.
using AnotacoesPorLista = std::map<QPDFObjGen, std::pair<QPDFObjectHandle, QByteArray>>;

// Puts annotation `anotacao` in the page's /Annots: in `porLista` when the
// array is an object of its own, else by rewriting the page.
void AcrescentarAnotacao(AtualizacaoIncremental &atualizacao, AnotacoesPorLista &porLista, QPDFObjectHandle pagina,
                         QPDFObjGen anotacao)
{
    QPDFObjectHandle anotacoes = pagina.getKey("/Annots");
    if (anotacoes.isIndirect() && anotacoes.isArray()) {
        auto &[lista, novas] = porLista[anotacoes.getObjGen()];
        lista = anotacoes;
        novas += (novas.isEmpty() ? "" : " ") + Referencia(anotacao);
    } else {
        atualizacao.escrever(pagina.getObjGen(),
                             DicionarioCom(pagina, {{"/Annots", ListaCom(anotacoes, Referencia(anotacao))}}));
    }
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
        AnotacoesPorLista porLista;
        for (qsizetype i = 0; i < paginas.size(); ++i) {
            QPDFObjectHandle pagina = paginas[i];
            const QByteArray retangulo = aparencia.invisivel
                                             ? QByteArray("[0 0 0 0]")
                                             : Retangulo(CaixaDoWidget(aparencia, Origem(pagina)));
            const QByteArray comum = " /F 132 /Rect " + retangulo + " /P " + Referencia(pagina.getObjGen())
                                     + aparenciaNormal + " >>";
            const QPDFObjGen anotacao = i == 0 ? campo : atualizacao.novoObjeto();
            if (i == 0) {
                atualizacao.escrever(anotacao, "<< /Type /Annot /Subtype /Widget /FT /Sig /T "
                                                   + Pdf::Texto(NomeDoCampo(Chave(Chave(catalogo, "/AcroForm"), "/Fields")))
                                                   + " /V " + Referencia(assinatura) + comum);
            } else {
                atualizacao.escrever(anotacao, "<< /Type /Annot /Subtype /Stamp" + comum);
            }
            AcrescentarAnotacao(atualizacao, porLista, pagina, anotacao);
        }
        for (const auto &[id, acrescimo] : porLista)
            atualizacao.escrever(id, ListaCom(acrescimo.first, acrescimo.second));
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
