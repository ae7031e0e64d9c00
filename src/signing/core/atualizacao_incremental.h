#pragma once

#include "signing/core/pdf_em_assinatura.h"

#include <QByteArray>
#include <QMap>
#include <memory>
#include <qpdf/QPDF.hh>
#include <stdexcept>

// An incremental update of a PDF: new and changed objects appended to the
// original bytes, then a cross-reference section of the same kind as the
// original's last one, chained to it with /Prev.
namespace Assinatura {

class AtualizacaoIncremental {
public:
    // Reads `original` with qpdf (only the cross-reference and the objects
    // asked for later are parsed). Throws FalhaDoPdf: Ilegivel when it is no
    // readable PDF, Encriptado when it is encrypted.
    explicit AtualizacaoIncremental(const QByteArray &original);
    ~AtualizacaoIncremental();

    QPDF &documento() { return *qpdf_; }

    // A number no object of the original uses.
    QPDFObjGen novoObjeto();
    // Appends object `id` (new, or a new version of an original one) whose
    // body is `corpo`; returns the offset of `corpo` in the result.
    qsizetype escrever(QPDFObjGen id, const QByteArray &corpo);
    // As escrever for a stream: `entradas` are its dictionary's entries but
    // /Length.
    qsizetype escreverStream(QPDFObjGen id, const QByteArray &entradas, const QByteArray &dados);

    // The original bytes, the appended objects and the cross-reference.
    QByteArray concluir() const;

private:
    qsizetype posicao() const { return original_.size() + acrescimo_.size(); }
    QByteArray referenciaCruzadaClassica(const QByteArray &trailer) const;
    QByteArray referenciaCruzadaEmStream(const QByteArray &trailer) const;

    QByteArray original_; // qpdf reads this buffer in place
    std::unique_ptr<QPDF> qpdf_;
    qsizetype anterior_ = 0; // offset of the original's last cross-reference section
    bool emStream_ = false;
    int proximo_ = 0;
    QByteArray acrescimo_;
    QMap<int, QPair<int, qsizetype>> escritos_; // object number -> (generation, offset)
};

FalhaDoPdf DocumentoIlegivel();

// Runs `passo`, which reads a document with qpdf: qpdf failing on the way means
// the document is unreadable.
template <typename Passo>
auto LendoOPdf(Passo passo)
{
    try {
        return passo();
    } catch (const FalhaDoPdf &) {
        throw;
    } catch (const std::runtime_error &) {
        throw DocumentoIlegivel();
    }
}

} // namespace Assinatura
