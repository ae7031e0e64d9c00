/*
 * Extends a PDF by appending to its original bytes. The constructor parses the document, picks the
 * first free object number and learns the place and kind of the last cross-reference section.
 * Callers then take numbers from novoObjeto and append bodies with escrever or escreverStream,
 * which record each object's offset; concluir joins the original, the appended bytes and a new
 * section listing those offsets. Offsets count from the first original byte, so nothing may be
 * inserted ahead of what is already written.
 */
#include "signing/core/atualizacao_incremental.h"

#include <QRegularExpression>
#include <limits>
#include <qpdf/QPDFExc.hh>

namespace Assinatura {
namespace {

// The largest object count the PDF format lets a reader expect (2^23 - 1).
constexpr qint64 MaiorTamanhoAceito = 8388607;

FalhaDoPdf Encriptado()
{
    return FalhaDoPdf(FalhaDoPdf::Tipo::Encriptado, QStringLiteral("Não é possível assinar documento encriptado."));
}

// The offset `startxref` gives, as qpdf finds it: the last one in the file.
qsizetype UltimaReferenciaCruzada(const QByteArray &pdf)
{
    const qsizetype marca = pdf.lastIndexOf("startxref");
    if (marca < 0)
        throw DocumentoIlegivel();
    bool ok = false;
    // Skips the nine letters of the keyword. In "startxref\n1234\n%%EOF" the scan stops at '%' and
    // yields 1234; with no digits the conversion fails and the document counts as unreadable.
    const qsizetype inicio = marca + 9;
    qsizetype fim = inicio;
    while (fim < pdf.size() && (QChar::isSpace(uchar(pdf[fim])) || (pdf[fim] >= '0' && pdf[fim] <= '9')))
        ++fim;
    const qsizetype posicao = pdf.mid(inicio, fim - inicio).trimmed().toLongLong(&ok);
    if (!ok || posicao < 0 || posicao >= pdf.size())
        throw DocumentoIlegivel();
    return posicao;
}

QByteArray BytesGrandeFinal(quint64 valor, int largura)
{
    // Filled from the last byte backwards: 300 in two bytes gives 01 2C. Bits that do not fit
    // `largura` are dropped, so the caller must choose a sufficient width.
    QByteArray b(largura, '\0');
    for (int i = largura - 1; i >= 0; --i, valor >>= 8)
        b[i] = char(valor & 0xFF);
    return b;
}

// Runs of consecutive numbers in the ascending `numeros`: (first, count), as
// the subsections of a cross-reference section list them.
QList<QPair<int, int>> Sequencias(const QList<int> &numeros)
{
    // For 3, 4, 5, 9 the result is (3, 3), (9, 1): 4 and 5 each equal first + count of the open
    // run, while 9 does not and starts another.
    QList<QPair<int, int>> sequencias;
    for (int n : numeros) {
        if (!sequencias.isEmpty() && sequencias.last().first + sequencias.last().second == n)
            ++sequencias.last().second;
        else
            sequencias.append({n, 1});
    }
    return sequencias;
}

} // namespace

FalhaDoPdf DocumentoIlegivel()
{
    return FalhaDoPdf(FalhaDoPdf::Tipo::Ilegivel, QStringLiteral("Não foi possível ler o documento PDF."));
}

AtualizacaoIncremental::AtualizacaoIncremental(const QByteArray &original)
    : original_(original), qpdf_(std::make_unique<QPDF>())
{
    qpdf_->setSuppressWarnings(true);
    try {
        qpdf_->processMemoryFile("documento", original_.constData(), size_t(original_.size()));
        if (qpdf_->isEncrypted())
            throw Encriptado();
        if (!qpdf_->getRoot().isDictionary())
            throw DocumentoIlegivel();
        QPDFObjectHandle trailer = qpdf_->getTrailer();
        // New objects are numbered after the objects that really exist; the
        // trailer's /Size counts only when it is a number a PDF may use, as a
        // crafted one would push the numbers past what can be written.
        qint64 proximo = 1;
        // With 12 as the highest object number this gives 13; a /Size of 20 then raises it to 20,
        // while a /Size of 10 is ignored.
        for (const auto &[id, entrada] : qpdf_->getXRefTable())
            proximo = std::max(proximo, qint64(id.getObj()) + 1);
        QPDFObjectHandle tamanho = trailer.getKey("/Size");
        if (tamanho.isInteger() && tamanho.getIntValue() > proximo && tamanho.getIntValue() <= MaiorTamanhoAceito)
            proximo = tamanho.getIntValue();
        proximo_ = int(std::min<qint64>(proximo, std::numeric_limits<int>::max()));
    } catch (const QPDFExc &e) {
        // A document that needs a password already fails while being parsed, before isEncrypted
        // can be asked, so this case must give the same failure.
        if (e.getErrorCode() == qpdf_e_password)
            throw Encriptado();
        throw DocumentoIlegivel();
    } catch (const std::runtime_error &) {
        throw DocumentoIlegivel();
    }

    // The update chains to the section the last startxref names; when that is
    // no section, qpdf rebuilt the table from the objects and there is nothing
    // to chain to.
    anterior_ = UltimaReferenciaCruzada(original_);
    static const QRegularExpression objeto(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+obj"));
    // A short window is enough to tell the keyword "xref" from an object header such as "12 0
    // obj", which starts a cross-reference stream.
    const QByteArray inicio = original_.mid(anterior_, 40);
    if (inicio.trimmed().startsWith("xref"))
        emStream_ = false;
    else if (objeto.match(QString::fromLatin1(inicio)).hasMatch())
        emStream_ = true;
    else
        throw DocumentoIlegivel();

    // Keeps the first appended object off the original's last line. The added byte is part of
    // acrescimo_, so posicao() already counts it.
    if (!original_.endsWith('\n') && !original_.endsWith('\r'))
        acrescimo_ += '\n';
}

AtualizacaoIncremental::~AtualizacaoIncremental() = default;

QPDFObjGen AtualizacaoIncremental::novoObjeto()
{
    // One number stays free for a cross-reference stream.
    if (proximo_ >= std::numeric_limits<int>::max() - 1) {
        throw FalhaDoPdf(FalhaDoPdf::Tipo::Ilegivel,
                         QStringLiteral("O documento usa números de objeto grandes demais; não é possível assiná-lo."));
    }
    // The number is used up even if nothing is written under it; such a gap just splits the
    // subsections of the new section.
    return QPDFObjGen(proximo_++, 0);
}

qsizetype AtualizacaoIncremental::escrever(QPDFObjGen id, const QByteArray &corpo)
{
    // Taken before the header is appended, because the cross-reference must point at the "12 0
    // obj" line. If that starts at 1000, the returned body offset is 1009. Writing the same number
    // again replaces the entry, so the last version counts.
    escritos_.insert(id.getObj(), {id.getGen(), posicao()});
    acrescimo_ += QByteArray::number(id.getObj()) + ' ' + QByteArray::number(id.getGen()) + " obj\n";
    const qsizetype inicio = posicao();
    acrescimo_ += corpo + "\nendobj\n";
    return inicio;
}

qsizetype AtualizacaoIncremental::escreverStream(QPDFObjGen id, const QByteArray &entradas, const QByteArray &dados)
{
    // /Length counts `dados` alone, not the line break put before endstream. The returned offset
    // is that of the dictionary, not of the data.
    return escrever(id, "<< " + entradas + " /Length " + QByteArray::number(dados.size()) + " >>\nstream\n" + dados
                            + "\nendstream");
}

QByteArray AtualizacaoIncremental::concluir() const
{
    QPDFObjectHandle trailer = qpdf_->getTrailer();
    // The new trailer replaces the old one for readers, so the catalog, info and identifier
    // entries are carried over. An indirect value is unparsed as its reference, such as "1 0 R";
    // /Size is added by each kind of section.
    QByteArray entradas = " /Prev " + QByteArray::number(anterior_);
    for (const char *chave : {"/Root", "/Info", "/ID"}) {
        if (trailer.hasKey(chave) && !trailer.getKey(chave).isNull())
            entradas += QByteArray(" ") + chave + ' ' + QByteArray::fromStdString(trailer.getKey(chave).unparse());
    }
    return original_ + acrescimo_
           + (emStream_ ? referenciaCruzadaEmStream(entradas) : referenciaCruzadaClassica(entradas));
}

QByteArray AtualizacaoIncremental::referenciaCruzadaClassica(const QByteArray &trailer) const
{
    const qsizetype inicio = posicao();
    QByteArray b("xref\n");
    for (const auto &[primeiro, quantos] : Sequencias(escritos_.keys())) {
        b += QByteArray::number(primeiro) + ' ' + QByteArray::number(quantos) + '\n';
        for (int n = primeiro; n < primeiro + quantos; ++n) {
            const auto [geracao, onde] = escritos_.value(n);
            // A classic entry must be exactly 20 bytes, hence the padding and the space before the
            // line break: offset 1234 of generation 0 gives "0000001234 00000 n \n".
            b += QByteArray::number(onde).rightJustified(10, '0') + ' '
                 + QByteArray::number(geracao).rightJustified(5, '0') + " n \n";
        }
    }
    b += "trailer\n<< /Size " + QByteArray::number(proximo_) + trailer + " >>\nstartxref\n"
         + QByteArray::number(inicio) + "\n%%EOF\n";
    return b;
}

QByteArray AtualizacaoIncremental::referenciaCruzadaEmStream(const QByteArray &trailer) const
{
    // The section is itself the next object and lists its own offset.
    const qsizetype inicio = posicao();
    // A copy, so that the section's own entry does not enter the member and concluir stays const.
    auto entradas = escritos_;
    entradas.insert(proximo_, {0, inicio});
    // The section comes after all the objects, so its offset is the largest and decides the width
    // for every entry.
    const int largura = inicio > 0xFFFFFFFF ? 8 : 4;

    QByteArray indice, dados;
    for (const auto &[primeiro, quantos] : Sequencias(entradas.keys())) {
        indice += QByteArray::number(primeiro) + ' ' + QByteArray::number(quantos) + ' ';
        for (int n = primeiro; n < primeiro + quantos; ++n) {
            const auto [geracao, onde] = entradas.value(n);
            // Type 1 marks an object stored directly at an offset. With four-byte offsets each
            // record has 1 + 4 + 2 = 7 bytes, which must agree with /W below.
            dados += '\x01' + BytesGrandeFinal(quint64(onde), largura) + BytesGrandeFinal(quint64(geracao), 2);
        }
    }
    // /Size is one above the highest number, and the stream itself took proximo_.
    const QByteArray corpo = "<< /Type /XRef /Size " + QByteArray::number(proximo_ + 1) + " /Index ["
                             + indice.trimmed() + "] /W [1 " + QByteArray::number(largura) + " 2]" + trailer
                             + " /Length " + QByteArray::number(dados.size()) + " >>\nstream\n" + dados
                             + "\nendstream";
    return QByteArray::number(proximo_) + " 0 obj\n" + corpo + "\nendobj\nstartxref\n" + QByteArray::number(inicio)
           + "\n%%EOF\n";
}

} // namespace Assinatura
