/*
 * Appends to a signed PDF the certificates, OCSP responses and CRLs that its /DSS dictionary does
 * not hold yet. Each of the three lists is built as array text while its new streams are written;
 * the dictionary follows, then the catalog when it has to point at a new dictionary. Input that
 * brings nothing new gives back the same bytes.
 */
#include "base/pdf.h"
#include "signing/core/atualizacao_incremental.h"
#include "signing/core/objetos_do_pdf.h"
#include "signing/core/pdf_em_assinatura.h"

#include <QSet>
#include <qpdf/Buffer.hh>

namespace Assinatura {

QByteArray AcrescentarDss(const QByteArray &assinado, const QList<QByteArray> &certificados,
                          const QList<QByteArray> &respostasOcsp, const QList<QByteArray> &crls)
{
    return LendoOPdf([&] {
        AtualizacaoIncremental atualizacao(assinado);
        QPDFObjectHandle catalogo = atualizacao.documento().getRoot();
        QPDFObjectHandle dss = catalogo.getKey("/DSS");

        // Each list keeps what it holds and gains, as compressed streams, the
        // items it does not hold yet.
        QList<QPair<QByteArray, QByteArray>> listas;
        const auto acrescentar = [&](const char *chave, const QList<QByteArray> &novos) {
            QPDFObjectHandle lista = dss.isDictionary() ? dss.getKey(chave) : QPDFObjectHandle::newNull();
            QSet<QByteArray> presentes;
            QByteArray itens;
            // Existing items stay in the array as they are, an indirect one as a reference such as
            // 12 0 R. Streams are read decoded, because the new items are compared before
            // compression.
            if (lista.isArray()) {
                for (QPDFObjectHandle item : lista.aitems()) {
                    itens += QByteArray::fromStdString(item.unparse()) + ' ';
                    if (item.isStream()) {
                        const std::shared_ptr<Buffer> dados = item.getStreamData();
                        presentes.insert(QByteArray(reinterpret_cast<const char *>(dados->getBuffer()),
                                                    qsizetype(dados->getSize())));
                    }
                }
            }
            bool acrescentou = false;
            for (const QByteArray &novo : novos) {
                if (presentes.contains(novo))
                    continue;
                // This also skips a repeat later in the same input list.
                presentes.insert(novo);
                const QPDFObjGen id = atualizacao.novoObjeto();
                atualizacao.escreverStream(id, "/Filter /FlateDecode", Pdf::Comprimido(novo));
                itens += Referencia(id) + ' ';
                acrescentou = true;
            }
            // A list that gains nothing stays out of listas, so DicionarioCom copies its old
            // value.
            if (acrescentou)
                listas.append({chave, '[' + itens.trimmed() + ']'});
        };
        acrescentar("/Certs", certificados);
        acrescentar("/OCSPs", respostasOcsp);
        acrescentar("/CRLs", crls);
        if (listas.isEmpty())
            return assinado;

        const QByteArray novo = DicionarioCom(dss, listas);
        // An indirect dictionary is rewritten under its own number, so references to it still
        // hold. Otherwise a new object is made and the catalog is rewritten to refer to it.
        if (dss.isIndirect() && dss.isDictionary()) {
            atualizacao.escrever(dss.getObjGen(), novo);
        } else {
            const QPDFObjGen id = atualizacao.novoObjeto();
            atualizacao.escrever(id, novo);
            atualizacao.escrever(catalogo.getObjGen(), DicionarioCom(catalogo, {{"/DSS", Referencia(id)}}));
        }
        return atualizacao.concluir();
    });
}

} // namespace Assinatura
