/*
 * Drives PdfEmAssinatura and AcrescentarDss from end to end over small PDFs written by hand in
 * memory. The builders in the anonymous namespace make the documents, and qpdf usually rewrites
 * them to get the wanted cross-reference kind, linearization or encryption. The class then
 * prepares a signature, has the openssl command sign the covered bytes, puts the CMS back and
 * hands the result to outside tools: qpdf, pdfsig, pdftotext, pdftoppm and mutool. The result is
 * also reopened with the QPDF library to check fields, pages and stores object by object. Steps
 * pass data through fixed file names in one temporary folder, so a helper writes its input just
 * before it runs the tool that reads it.
 */
#include "signing/core/pdf_em_assinatura.h"

#include "documentos_de_teste.h"
#include "pki_de_teste.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>

using namespace Assinatura;
using DocumentosDeTeste::Ler;

namespace {

// Opening with WriteOnly truncates, so a shorter file leaves no tail of an earlier one. The QFile
// closes and flushes on return, before the caller starts another process on the same path. A
// failed open or a short write gives false.
bool Gravar(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// A PDF with a classic cross-reference whose object n is objetos[n - 1]; the
// catalog is object 1.
QByteArray Montar(const QList<QByteArray> &objetos)
{
    // The comment line with four bytes above 127 marks the file as binary. The header is 15 bytes
    // long, so object 1 starts at offset 15.
    QByteArray pdf("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
    QList<qsizetype> posicoes;
    for (qsizetype i = 0; i < objetos.size(); ++i) {
        // The offset is taken before the object is appended, because a cross-reference entry must
        // point at the first digit of "n 0 obj".
        posicoes.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count is one more than the number of objects because entry 0, the head of the free list,
    // is part of the table. For 13 objects the section header reads "0 14" and /Size is 14.
    pdf += "xref\n0 " + QByteArray::number(objetos.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry has to be exactly 20 bytes, as readers find entry n by multiplication: ten
    // digits, a space, five digits, a space, the letter, a space and a newline. Offset 15 becomes
    // "0000000015".
    for (qsizetype p : posicoes)
        pdf += QByteArray::number(p).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Three pages, each saying "Pagina de teste N". `formulario` ("nenhum",
// "direto", "indireto") gives the catalog a form holding a text field named
// Assinatura1; `anotacoes` ("nenhuma", "direta", "indireta") puts that field's
// widget on page 1, and "compartilhada" puts one /Annots array with it on
// every page. `noCatalogo` is added to the catalog as it stands.
QByteArray Documento(const QString &formulario, const QString &anotacoes, const QByteArray &noCatalogo = {})
{
    // Without a form no /AcroForm key is written at all, which leaves the signing code to create
    // one. The other two values differ only in whether the form sits inside the catalog or is
    // object 12.
    QByteArray catalogo = "<< /Type /Catalog /Pages 2 0 R";
    if (formulario == u"direto")
        catalogo += " /AcroForm << /Fields [11 0 R] >>";
    else if (formulario == u"indireto")
        catalogo += " /AcroForm 12 0 R";
    catalogo += noCatalogo + " >>";
    QByteArray anotacoesDaPagina;
    if (anotacoes == u"direta")
        anotacoesDaPagina = " /Annots [11 0 R]";
    else if (anotacoes == u"indireta" || anotacoes == u"compartilhada")
        anotacoesDaPagina = " /Annots 13 0 R";
    const bool compartilhada = anotacoes == u"compartilhada";

    // The order of the appends fixes the object numbers used in the references: 1 catalog, 2 page
    // tree, 3 to 5 pages, 6 to 8 contents, 9 font, 10 certification signature, 11 text field, 12
    // form, 13 annotation array. An object put in between would break the references after it.
    // Objects 10 to 13 are written even when nothing refers to them.
    QList<QByteArray> objetos{catalogo,
                              "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 595 842] >>"};
    for (int i = 0; i < 3; ++i) {
        // Page i uses content object 6 + i, so pages 3, 4 and 5 get contents 6, 7 and 8. The
        // annotations go on the first page alone unless the array is shared, in which case all
        // three pages point to the same object 13.
        objetos.append("<< /Type /Page /Parent 2 0 R /Contents " + QByteArray::number(6 + i)
                       + " 0 R /Resources << /Font << /F1 9 0 R >> >>" + (i == 0 || compartilhada ? anotacoesDaPagina : QByteArray())
                       + " >>");
    }
    for (int i = 0; i < 3; ++i) {
        const QByteArray conteudo = "BT /F1 24 Tf 72 700 Td (Pagina de teste " + QByteArray::number(i + 1) + ") Tj ET";
        objetos.append("<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo
                       + "\nendstream");
    }
    objetos.append("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    // Object 10 comes into play only when the caller links it from the catalog with /Perms. Its /P
    // 1 is the DocMDP level that allows no changes; a test turns it into level 2 by replacing the
    // text "/P 1 ", so that text must stay unique in the document.
    objetos.append("<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /ETSI.CAdES.detached /ByteRange [0 0 0 0] "
                   "/Contents <00> /Reference [<< /Type /SigRef /TransformMethod /DocMDP /TransformParams "
                   "<< /Type /TransformParams /P 1 /V /1.2 >> >>] >>");
    // Field and widget are one merged dictionary. Its /P names page 1 even when the shared array
    // makes the same widget appear on every page.
    objetos.append("<< /Type /Annot /Subtype /Widget /FT /Tx /T (Assinatura1) /Rect [72 600 300 620] /P 3 0 R /F 4 >>");
    objetos.append("<< /Fields [11 0 R] >>");
    objetos.append("[11 0 R]");
    return Montar(objetos);
}

// One page with a filled text field "Nome" in a form that asks viewers to
// make the fields' appearances (/NeedAppearances true); the field has an
// appearance of its own only when `comAparencia`.
QByteArray DocumentoQuePedeAparencias(bool comAparencia)
{
    const QByteArray conteudo = "BT /F1 24 Tf 72 700 Td (Pagina de teste 1) Tj ET";
    // Numbering here is 1 catalog, 2 page tree, 3 page, 4 font, 5 field, 6 contents and 7 the
    // optional appearance. The appearance has to stay last so that leaving it out moves no other
    // number.
    QList<QByteArray> objetos{
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] /NeedAppearances true /DA (/Helv 0 Tf 0 g) "
        "/DR << /Font << /Helv 4 0 R >> >> >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 595 842] >>",
        "<< /Type /Page /Parent 2 0 R /Contents 6 0 R /Resources << /Font << /F1 4 0 R >> >> /Annots [5 0 R] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Type /Annot /Subtype /Widget /FT /Tx /T (Nome) /V (VALOR DO CAMPO) /DA (/Helv 12 Tf 0 g) "
        "/Rect [72 600 400 620] /P 3 0 R /F 4"
            + QByteArray(comAparencia ? " /AP << /N 7 0 R >>" : "") + " >>",
        "<< /Length " + QByteArray::number(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream"};
    if (comAparencia) {
        const QByteArray aparencia = "/Tx BMC BT /Helv 12 Tf 0 g 2 5 Td (VALOR DO CAMPO) Tj ET EMC";
        // The /BBox matches the field's /Rect: 400 - 72 = 328 wide and 620 - 600 = 20 high, so the
        // appearance is drawn without scaling.
        objetos.append("<< /Type /XObject /Subtype /Form /BBox [0 0 328 20] /Resources << /Font << /Helv 4 0 R >> >> "
                       "/Length "
                       + QByteArray::number(aparencia.size()) + " >>\nstream\n" + aparencia + "\nendstream");
    }
    return Montar(objetos);
}

// A grey image of page 1 as a renderer draws it: width, height and one byte a pixel.
struct Imagem {
    // The zeros are what a missing or unreadable image leaves, so a check on the height also
    // catches a renderer that produced nothing.
    int largura = 0, altura = 0;
    QByteArray pixels;
    // The rows from `y` (from the top) for `linhas` rows.
    QByteArray faixa(int y, int linhas) const { return pixels.mid(qsizetype(y) * largura, qsizetype(linhas) * largura); }
};

// Reads a binary PGM by its first tokens: "P5", width, height and maximum value. Only the first 64
// bytes are tokenized, and raster bytes caught in them do no harm because just the first three
// tokens are used. A header with a comment in it would shift the tokens. Anything not starting
// with P5 gives an empty image.
Imagem LerPgm(const QByteArray &pgm)
{
    Imagem i;
    const QList<QByteArray> partes = pgm.left(64).simplified().split(' ');
    if (partes.size() < 4 || partes[0] != "P5")
        return i;
    i.largura = partes[1].toInt();
    i.altura = partes[2].toInt();
    // The raster is taken from the end, so the exact length of the header need not be known. A 595
    // by 842 page gives the last 500990 bytes.
    i.pixels = pgm.right(qsizetype(i.largura) * i.altura);
    return i;
}

// Cuts pdfsig's output into one piece for each signature, in the order printed. The piece before
// the first heading is dropped; output without any heading is a single piece, so the result is
// then an empty list.
QStringList SecoesDoPdfsig(const QString &saida)
{
    QStringList secoes = saida.split(QRegularExpression(QStringLiteral("Signature #\\d+:")));
    secoes.removeFirst();
    return secoes;
}

// Text of the string stored under `chave`, decoded to Unicode. A missing key or a value that is
// not a string gives a null QString, which compares equal to an empty one; a test that must tell
// absent from empty has to ask hasKey as well.
QString Nome(QPDFObjectHandle o, const char *chave)
{
    QPDFObjectHandle v = o.getKey(chave);
    return v.isString() ? QString::fromStdString(v.getUTF8Value()) : QString();
}

// The signature field named `nome` of the document's form.
QPDFObjectHandle Campo(QPDF &pdf, const QString &nome)
{
    // Looks only at the direct entries of /Fields and does not go down into /Kids, which is enough
    // for the flat forms built here. It matches by name alone, so it finds the text field too.
    for (QPDFObjectHandle c : pdf.getRoot().getKey("/AcroForm").getKey("/Fields").aitems()) {
        if (Nome(c, "/T") == nome)
            return c;
    }
    // The null object makes a later type check on the field fail instead of passing by accident.
    return QPDFObjectHandle::newNull();
}

// Integers and reals both come out as double, so a rectangle compares equal whether a coordinate
// was written as 17 or as 17.0.
QList<double> Numeros(QPDFObjectHandle lista)
{
    QList<double> v;
    for (QPDFObjectHandle n : lista.aitems())
        v.append(n.getNumericValue());
    return v;
}

// getStreamData undoes the stream's filters, so compressed entries come back as the original DER
// bytes. The QByteArray is built as a deep copy because the buffer is released when this function
// returns.
QByteArray DadosDoStream(QPDFObjectHandle s)
{
    const std::shared_ptr<Buffer> b = s.getStreamData();
    return QByteArray(reinterpret_cast<const char *>(b->getBuffer()), qsizetype(b->getSize()));
}

} // namespace

// Holds the tests and the helpers that wrap the command-line tools. The folder and the PKI inside
// it are made once in initTestCase and shared by all tests. Helpers reuse their file names from
// call to call, so results must be read into memory before the next call, and the tests depend on
// running one after another.
class TstPdfEmAssinatura : public QObject {
    Q_OBJECT

private:
    // Declared before pki_, whose files live in a subfolder of it. The folder is deleted when the
    // test object is destroyed.
    QTemporaryDir pasta_;
    // Filled by initTestCase, which Qt Test runs before the data functions and the tests.
    PkiDeTeste::Pki pki_;

    QString arquivo(const QString &nome) const { return pasta_.filePath(nome); }

    // The document rewritten by qpdf with a classic or a stream cross-reference.
    QByteArray reescrito(const QByteArray &pdf, bool emStream, const QStringList &opcoes = {})
    {
        Gravar(arquivo(QStringLiteral("montado.pdf")), pdf);
        // The extra options go between the object-stream switch and the two file names. An
        // --encrypt group therefore has to end with its own "--" inside `opcoes`, or qpdf would
        // take the file names as part of it.
        const ProcessoExecutado s = Executar(QStringLiteral("qpdf"),
                              QStringList{emStream ? QStringLiteral("--object-streams=generate")
                                                   : QStringLiteral("--object-streams=disable")}
                                  + opcoes
                                  + QStringList{arquivo(QStringLiteral("montado.pdf")),
                                                arquivo(QStringLiteral("reescrito.pdf"))});
        if (s.codigo != 0)
            qWarning("qpdf: %s", qPrintable(s.tudo()));
        return Ler(arquivo(QStringLiteral("reescrito.pdf")));
    }

    // Prepares, signs the covered bytes with openssl as ANA PAULA SOUZA and
    // concludes.
    QByteArray assinar(const QByteArray &original, const DadosDaAssinatura &dados)
    {
        // The same prepared object serves for both halves: the CMS is a digest of exactly the
        // bytes it hands out here, so preparing again before concluir could break the match. The
        // key and certificate are ana's whatever `dados.autor` says; only the text in the PDF
        // follows the author.
        const PdfEmAssinatura preparado = PdfEmAssinatura::Preparar(original, dados);
        Gravar(arquivo(QStringLiteral("coberto.bin")), preparado.bytesCobertos());
        // -binary keeps openssl from converting line ends, which would change the digest of the
        // PDF bytes. Without -nodetach the CMS is detached and does not carry the content, as a
        // signature with a /ByteRange needs. -certfile puts the CA chain in the CMS next to the
        // signer's certificate.
        const ProcessoExecutado s = Executar(QStringLiteral("openssl"),
                              {QStringLiteral("cms"), QStringLiteral("-sign"), QStringLiteral("-binary"),
                               QStringLiteral("-outform"), QStringLiteral("DER"), QStringLiteral("-md"),
                               QStringLiteral("sha256"), QStringLiteral("-in"), arquivo(QStringLiteral("coberto.bin")),
                               QStringLiteral("-signer"), pki_.arquivo(QStringLiteral("ana.pem")),
                               QStringLiteral("-inkey"), pki_.arquivo(QStringLiteral("ana.key")),
                               QStringLiteral("-certfile"), pki_.arquivo(QStringLiteral("ca-chain.pem")),
                               QStringLiteral("-out"), arquivo(QStringLiteral("cms.der"))});
        if (s.codigo != 0)
            qWarning("openssl cms: %s", qPrintable(s.tudo()));
        return preparado.concluir(Ler(arquivo(QStringLiteral("cms.der"))));
    }

    // Returns pdfsig's printed report, which the tests search for fixed English phrases. It writes
    // the same verificar.pdf as qpdfCheck.
    QString pdfsig(const QByteArray &pdf)
    {
        Gravar(arquivo(QStringLiteral("verificar.pdf")), pdf);
        return DocumentosDeTeste::Pdfsig(arquivo(QStringLiteral("verificar.pdf")), pki_.nssdb());
    }

    // qpdf --check ends with code 0 only when it found neither errors nor warnings, so comparing
    // with 0 also rejects a file that qpdf had to repair.
    ProcessoExecutado qpdfCheck(const QByteArray &pdf)
    {
        Gravar(arquivo(QStringLiteral("verificar.pdf")), pdf);
        return Executar(QStringLiteral("qpdf"), {QStringLiteral("--check"), arquivo(QStringLiteral("verificar.pdf"))});
    }

    // `pagina` counts from 1. First and last page are set to the same number so that text from
    // other pages cannot satisfy a check, and "-" sends the text to standard output.
    QString textoDaPagina(const QByteArray &pdf, int pagina)
    {
        Gravar(arquivo(QStringLiteral("texto.pdf")), pdf);
        const QString n = QString::number(pagina);
        return Executar(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                                   arquivo(QStringLiteral("texto.pdf")), QStringLiteral("-")})
            .saida;
    }

    // Page 1 drawn at 72 dpi by poppler ("poppler") or mupdf ("mupdf").
    Imagem desenho(const QByteArray &pdf, const QString &renderizador)
    {
        Gravar(arquivo(QStringLiteral("desenho.pdf")), pdf);
        const QString saida = arquivo(QStringLiteral("desenho.pgm"));
        // Removing the earlier image makes a renderer that fails give an empty Imagem; otherwise
        // the previous drawing would be compared again.
        QFile::remove(saida);
        if (renderizador == u"poppler") {
            // pdftoppm adds the extension itself, and -singlefile leaves out the page number, so
            // the root "desenho" becomes the desenho.pgm read below. At 72 dpi one pixel is one
            // point, so the page is 595 by 842 pixels.
            Executar(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("72"),
                                                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                  QStringLiteral("1"), QStringLiteral("-singlefile"),
                                                  arquivo(QStringLiteral("desenho.pdf")),
                                                  arquivo(QStringLiteral("desenho"))});
        } else {
            // Every value other than "poppler" comes here. mutool picks the PGM format from the
            // extension of the output name.
            Executar(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"),
                                                QStringLiteral("72"), QStringLiteral("-c"), QStringLiteral("gray"),
                                                QStringLiteral("-o"), saida, arquivo(QStringLiteral("desenho.pdf")),
                                                QStringLiteral("1")});
        }
        return LerPgm(Ler(saida));
    }

    // Text of page 1 as mupdf extracts it, a second opinion beside pdftotext, since the two
    // libraries treat form appearances independently.
    QString textoDoMupdf(const QByteArray &pdf)
    {
        Gravar(arquivo(QStringLiteral("texto.pdf")), pdf);
        return Executar(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-F"),
                                                   QStringLiteral("txt"), QStringLiteral("-o"), QStringLiteral("-"),
                                                   arquivo(QStringLiteral("texto.pdf")), QStringLiteral("1")})
            .saida;
    }

    // Signature data shared by the tests. The caller's appearance options are copied first and the
    // two text lines are then set over them, so text passed in `aparencia` is lost while its flags
    // are kept.
    static DadosDaAssinatura dadosDe(const QString &autor, const AparenciaDaAssinatura &aparencia = {})
    {
        DadosDaAssinatura d;
        d.autor = autor;
        d.motivo = QStringLiteral("Autor do documento.");
        // A fixed moment in UTC makes the signature's /M predictable: D:20240305140709+00'00'. The
        // tampering test also searches for its beginning, "(D:2024".
        d.momento = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC);
        d.aparencia = aparencia;
        d.aparencia.linha1 = QStringLiteral("Documento assinado por: ") + autor + u'.';
        // The cedilla, parentheses and backslash are there on purpose for the checks: parentheses
        // delimit a PDF string and the backslash escapes in it, so wrong escaping would show in
        // the extracted text.
        d.aparencia.linha2 = QStringLiteral("Assinatura realizada na data de cinco de março (teste) \\ fim");
        // Counted in bytes of CMS, not in characters of the file; each byte takes two hexadecimal
        // digits, so this reserves 32768 characters. It has to hold the signer's certificate and
        // the CA chain too.
        d.reservaDoConteudo = 16384;
        return d;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta_.isValid());
        QTcpServer livre;
        // Port 0 lets the system choose a free port, whose number is then given to the PKI. The
        // listener holds it while the PKI is made and releases it at the end of this function.
        QVERIFY(livre.listen(QHostAddress::LocalHost, 0));
        pki_ = PkiDeTeste::Criar(pasta_.filePath(QStringLiteral("pki")), livre.serverPort());
        QVERIFY(pki_.valida());
    }

    void assinaCadaFormaDeDocumento_data()
    {
        // The values streamed into each row must follow the order and types of these columns.
        // Plain string literals are stored as QString, so they fit the QString columns.
        QTest::addColumn<bool>("emStream");
        QTest::addColumn<bool>("linearizado");
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<QString>("anotacoes");
        QTest::addColumn<bool>("invisivel");
        QTest::addColumn<bool>("todasAsPaginas");
        QTest::addColumn<QString>("autor");
        QTest::addColumn<QString>("motivo"); // empty: none
        // The name the new field is expected to get. It is Assinatura2 wherever the form already
        // holds a field called Assinatura1, even though that one is a text field.
        QTest::addColumn<QString>("campo");

        // The accents, apostrophe and parentheses try both the encoding and the escaping of the
        // author's name.
        const QString jose = QStringLiteral("JOSÉ CONCEIÇÃO D'ÁVILA (SÓCIO)");
        const QString motivo = QStringLiteral("Assinatura para comprovação da autenticidade do documento.");
        QTest::newRow("clássica, visível, sem formulário")
            << false << false << "nenhum" << "nenhuma" << false << false << jose << motivo << "Assinatura1";
        QTest::newRow("stream, visível, sem motivo")
            << true << false << "nenhum" << "nenhuma" << false << false << jose << QString() << "Assinatura1";
        QTest::newRow("clássica, invisível") << false << false << "nenhum" << "nenhuma" << true << false << jose << motivo
                                             << "Assinatura1";
        QTest::newRow("stream, invisível") << true << false << "nenhum" << "nenhuma" << true << false << jose << motivo
                                           << "Assinatura1";
        QTest::newRow("clássica, todas as páginas")
            << false << false << "direto" << "direta" << false << true << jose << motivo << "Assinatura2";
        QTest::newRow("stream, todas as páginas")
            << true << false << "indireto" << "indireta" << false << true << jose << motivo << "Assinatura2";
        QTest::newRow("formulário direto, anotações diretas")
            << false << false << "direto" << "direta" << false << false << jose << motivo << "Assinatura2";
        QTest::newRow("formulário indireto, anotações indiretas")
            << false << false << "indireto" << "indireta" << false << false << jose << motivo << "Assinatura2";
        QTest::newRow("stream, formulário direto, anotações indiretas")
            << true << false << "direto" << "indireta" << false << false << jose << motivo << "Assinatura2";
        // Œ and Š are not in Latin-1, so this name is garbled by code that writes one Latin-1 byte
        // for each character.
        QTest::newRow("stream, formulário indireto, anotações diretas, nome fora do Latin-1")
            << true << false << "indireto" << "direta" << false << false << QStringLiteral("ZOË ŒUVRE ŠIMÕES") << motivo
            << "Assinatura2";
        // All three pages refer to one /Annots object. Adding to that object in place would show
        // every new annotation on every page, which the counts for each page would catch.
        QTest::newRow("anotações compartilhadas pelas páginas, todas as páginas")
            << false << false << "indireto" << "compartilhada" << false << true << jose << motivo << "Assinatura2";
        QTest::newRow("anotações compartilhadas pelas páginas, primeira página")
            << true << false << "indireto" << "compartilhada" << false << false << jose << motivo << "Assinatura2";
        // A linearized file has its first-page cross-reference near the start and another section
        // after it, so the update has to chain to the right one.
        QTest::newRow("linearizado") << false << true << "nenhum" << "nenhuma" << false << false << jose << motivo
                                     << "Assinatura1";
        QTest::newRow("linearizado, stream") << true << true << "indireto" << "direta" << false << true << jose
                                             << motivo << "Assinatura2";
    }

    void assinaCadaFormaDeDocumento()
    {
        QFETCH(bool, emStream);
        QFETCH(bool, linearizado);
        QFETCH(QString, formulario);
        QFETCH(QString, anotacoes);
        QFETCH(bool, invisivel);
        QFETCH(bool, todasAsPaginas);
        QFETCH(QString, autor);
        QFETCH(QString, motivo);
        QFETCH(QString, campo);

        // Rewriting by qpdf gives the wanted cross-reference kind and also drops the objects that
        // nothing refers to, so the input has no stray certification signature.
        const QByteArray original = reescrito(Documento(formulario, anotacoes), emStream,
                                              linearizado ? QStringList{QStringLiteral("--linearize")} : QStringList());
        QVERIFY(!original.isEmpty());
        AparenciaDaAssinatura aparencia;
        aparencia.invisivel = invisivel;
        aparencia.todasAsPaginas = todasAsPaginas;
        DadosDaAssinatura dados = dadosDe(autor, aparencia);
        // An empty column value stands for no reason at all, which is a different case from a
        // reason with empty text.
        dados.motivo = motivo.isEmpty() ? std::nullopt : std::optional<QString>(motivo);
        const QByteArray assinado = assinar(original, dados);

        // Signing may only append: if a byte of the original changed, a signature already in the
        // document would stop matching.
        QVERIFY(assinado.startsWith(original));
        const QByteArray acrescimo = assinado.mid(original.size());
        // The update must use the same kind of cross-reference as the original, a table after a
        // table and a stream after a stream. Only the appended part is searched, because the
        // original contains its own.
        QCOMPARE(acrescimo.contains("/Type /XRef"), emStream);
        QCOMPARE(acrescimo.contains("\nxref\n"), !emStream);
        const ProcessoExecutado check = qpdfCheck(assinado);
        QVERIFY2(check.codigo == 0, qPrintable(check.tudo()));

        const QString verificacao = pdfsig(assinado);
        QCOMPARE(SecoesDoPdfsig(verificacao).size(), 1);
        QVERIFY2(verificacao.contains(u"Signature Type: ETSI.CAdES.detached"), qPrintable(verificacao));
        QVERIFY2(verificacao.contains(u"Signature Validation: Signature is Valid."), qPrintable(verificacao));
        // pdfsig says this only when the byte range reaches the end of the file, so nothing was
        // left outside the signature.
        QVERIFY2(verificacao.contains(u"Total document signed"), qPrintable(verificacao));

        QPDF lido;
        // processMemoryFile reads from the caller's memory without copying it, so the byte array
        // must outlive the QPDF object.
        lido.processMemoryFile("assinado", assinado.constData(), size_t(assinado.size()));
        QPDFObjectHandle form = lido.getRoot().getKey("/AcroForm");
        // 3 is SignaturesExist (1) plus AppendOnly (2).
        QCOMPARE(form.getKey("/SigFlags").getIntValue(), 3);
        // The text field that was already called Assinatura1 must still be there with its own
        // type, not replaced by the signature.
        if (formulario != u"nenhum")
            QVERIFY(Campo(lido, QStringLiteral("Assinatura1")).getKey("/FT").isNameAndEquals("/Tx"));
        QPDFObjectHandle widget = Campo(lido, campo);
        QVERIFY(widget.getKey("/FT").isNameAndEquals("/Sig"));
        // 132 is Print (4) plus Locked (128).
        QCOMPARE(widget.getKey("/F").getIntValue(), 132);
        // The visible box is 570 points wide and 25 high, near the bottom of the page. An
        // invisible signature still has a widget, with an empty rectangle.
        QCOMPARE(Numeros(widget.getKey("/Rect")),
                 invisivel ? QList<double>({0, 0, 0, 0}) : QList<double>({17, 6, 587, 31}));
        QPDFObjectHandle assinatura = widget.getKey("/V");
        QCOMPARE(Nome(assinatura, "/Name"), autor);
        QCOMPARE(Nome(assinatura, "/Reason"), motivo);
        // Nome gives an empty result for a missing reason and for an empty one alike; this line
        // makes sure the key itself is left out.
        QCOMPARE(assinatura.hasKey("/Reason"), !motivo.isEmpty());
        QCOMPARE(Nome(assinatura, "/M"), QStringLiteral("D:20240305140709+00'00'"));
        QVERIFY(assinatura.getKey("/Filter").isNameAndEquals("/Adobe.PPKMS"));

        // Each page keeps the annotations it had and gains at most one of
        // ours (the widget on page 1, a stamp elsewhere) that names it as its
        // page, also where the pages shared one /Annots array.
        QPDF lidoOriginal;
        lidoOriginal.processMemoryFile("original", original.constData(), size_t(original.size()));
        std::vector<QPDFObjectHandle> paginasOriginais = lidoOriginal.getAllPages();
        std::vector<QPDFObjectHandle> paginas = lido.getAllPages();
        QCOMPARE(paginas.size(), size_t(3));
        const auto anotacoesDe = [](QPDFObjectHandle pagina) {
            QList<QPDFObjectHandle> lista;
            if (pagina.getKey("/Annots").isArray()) {
                for (QPDFObjectHandle a : pagina.getKey("/Annots").aitems())
                    lista.append(a);
            }
            return lista;
        };
        // The text field from the builder is a widget of type /Tx, so it matches neither condition
        // and counts as one of the page's earlier annotations.
        const auto nossa = [](QPDFObjectHandle a) {
            return a.getKey("/Subtype").isNameAndEquals("/Stamp") || a.getKey("/FT").isNameAndEquals("/Sig");
        };
        const QString linha1 = QStringLiteral("Documento assinado por: ") + autor;
        for (int p = 1; p <= 3; ++p) {
            QList<QPDFObjGen> antes, depois;
            for (QPDFObjectHandle a : anotacoesDe(paginasOriginais[p - 1]))
                antes.append(a.getObjGen());
            QList<QPDFObjectHandle> nossas;
            for (QPDFObjectHandle a : anotacoesDe(paginas[p - 1])) {
                if (nossa(a))
                    nossas.append(a);
                else
                    depois.append(a.getObjGen());
            }
            // Object numbers can be compared across the two files because an update keeps the
            // numbers of the objects it found. The lists must agree in order as well, so no
            // annotation may be lost, doubled or moved.
            QCOMPARE(depois, antes);
            const bool mostra = !invisivel && (p == 1 || todasAsPaginas);
            // The condition groups as (p == 1 || mostra) ? 1 : 0. An invisible signature gives 1,
            // 0, 0 for the three pages, since page 1 still carries the widget; a visible one gives
            // 1, 0, 0, or 1, 1, 1 when all pages are marked.
            QCOMPARE(nossas.size(), p == 1 || mostra ? 1 : 0);
            for (QPDFObjectHandle a : nossas)
                QCOMPARE(a.getKey("/P").getObjGen(), paginas[p - 1].getObjGen());
            // On page 1 the annotation must be the very object listed in the form, not a copy of
            // it.
            if (p == 1)
                QCOMPARE(nossas.value(0).getObjGen(), widget.getObjGen());

            const QString texto = textoDaPagina(assinado, p);
            QVERIFY2(texto.contains(QStringLiteral("Pagina de teste %1").arg(p)), qPrintable(texto));
            // An exact count is asked for, so a stamp drawn twice on a page fails just like a
            // missing one.
            QVERIFY2(texto.count(linha1) == (mostra ? 1 : 0), qPrintable(texto));
            QVERIFY2(texto.contains(u"cinco de março (teste) \\ fim") == mostra, qPrintable(texto));
        }
    }

    void camposQuePedemAparencia_data()
    {
        QTest::addColumn<bool>("comAparencia");
        QTest::newRow("campo com aparência própria") << true;
        QTest::newRow("campo sem aparência") << false;
    }

    // A form that asks viewers to make its fields' appearances: the signature
    // shows in poppler and mupdf alike, and the text field looks as it did.
    void camposQuePedemAparencia()
    {
        QFETCH(bool, comAparencia);
        const QByteArray original = DocumentoQuePedeAparencias(comAparencia);
        // The document goes to signing as Montar wrote it, without a pass through qpdf, so its
        // form and appearances reach Preparar unchanged.
        const QByteArray assinado = assinar(original, dadosDe(QStringLiteral("ANA PAULA SOUZA")));
        QCOMPARE(qpdfCheck(assinado).codigo, 0);
        QVERIFY(pdfsig(assinado).contains(u"Signature Validation: Signature is Valid."));

        const QString linha1 = QStringLiteral("Documento assinado por: ANA PAULA SOUZA.");
        for (const QString &texto : {textoDaPagina(assinado, 1), textoDoMupdf(assinado)}) {
            QVERIFY2(texto.count(linha1) == 1, qPrintable(texto));
            QVERIFY2(texto.contains(u"VALOR DO CAMPO"), qPrintable(texto));
        }
        // The field's rows (y 222 to 242 from the top at 72 dpi) are drawn as before.
        for (const QString &renderizador : {QStringLiteral("poppler"), QStringLiteral("mupdf")}) {
            const Imagem antes = desenho(original, renderizador), depois = desenho(assinado, renderizador);
            // A drawing that failed has height 0, and two empty images would otherwise pass as
            // equal.
            QVERIFY2(antes.altura == 842 && depois.altura == 842, qPrintable(renderizador));
            // The field spans y 600 to 620 from the bottom, that is 842 - 620 = 222 to 842 - 600 =
            // 242 from the top. Rows 218 to 245 add a margin of four on each side and stay well
            // above the signature's box at the foot of the page.
            QVERIFY2(antes.faixa(218, 28) == depois.faixa(218, 28), qPrintable(renderizador));
            // Makes sure the band shows something in the original: it has a black pixel, or fewer
            // than 28 × 595 = 16660 white ones. Without this, a field drawn in neither file would
            // count as unchanged.
            QVERIFY2(antes.faixa(218, 28).contains(char(0)) || antes.faixa(218, 28).count(char(255)) < 28 * antes.largura,
                     qPrintable(renderizador));
        }
    }

    void segundaAssinaturaMantemAPrimeira_data()
    {
        QTest::addColumn<bool>("emStream");
        QTest::newRow("clássica") << false;
        QTest::newRow("stream") << true;
    }

    void segundaAssinaturaMantemAPrimeira()
    {
        QFETCH(bool, emStream);
        const QByteArray original = reescrito(Documento(QStringLiteral("nenhum"), QStringLiteral("nenhuma")), emStream);
        const QByteArray primeira = assinar(original, dadosDe(QStringLiteral("ANA PAULA SOUZA")));
        AparenciaDaAssinatura segundo;
        segundo.segundoAssinante = true;
        // The first signed file is the input of the second signing. Both are made with ana's key;
        // the second name appears only in the PDF's own entries and text.
        const QByteArray segunda = assinar(primeira, dadosDe(QStringLiteral("BRUNO LIMA"), segundo));

        QVERIFY(segunda.startsWith(primeira));
        QCOMPARE(qpdfCheck(segunda).codigo, 0);
        const QStringList secoes = SecoesDoPdfsig(pdfsig(segunda));
        QCOMPARE(secoes.size(), 2);
        for (const QString &s : secoes)
            QVERIFY2(s.contains(u"Signature Validation: Signature is Valid."), qPrintable(s));
        // The first signature's range ends where the first file ended, so it stays valid but no
        // longer reaches the end of the document. Only the second one does.
        QVERIFY2(!secoes[0].contains(u"Total document signed"), qPrintable(secoes[0]));
        QVERIFY2(secoes[1].contains(u"Total document signed"), qPrintable(secoes[1]));

        QPDF lido;
        lido.processMemoryFile("assinado", segunda.constData(), size_t(segunda.size()));
        QCOMPARE(Nome(Campo(lido, QStringLiteral("Assinatura1")).getKey("/V"), "/Name"), QStringLiteral("ANA PAULA SOUZA"));
        QCOMPARE(Nome(Campo(lido, QStringLiteral("Assinatura2")).getKey("/V"), "/Name"), QStringLiteral("BRUNO LIMA"));
        // The second signer's box starts at y 32, one point above the top of the first at 31, so
        // the two do not overlap.
        QCOMPARE(Numeros(Campo(lido, QStringLiteral("Assinatura2")).getKey("/Rect")), QList<double>({17, 32, 587, 57}));
        const QString texto = textoDaPagina(segunda, 1);
        QVERIFY(texto.contains(u"Documento assinado por: ANA PAULA SOUZA."));
        QVERIFY(texto.contains(u"Documento assinado por: BRUNO LIMA."));
    }

    void byteAlteradoNaFaixaAssinada_data()
    {
        QTest::addColumn<QByteArray>("trecho"); // the byte after its first occurrence is changed
        QTest::newRow("no comentário binário do original") << QByteArray("%PDF-1.7\n%");
        QTest::newRow("na data da assinatura") << QByteArray("(D:2024");
    }

    void byteAlteradoNaFaixaAssinada()
    {
        QFETCH(QByteArray, trecho);
        const QByteArray original = reescrito(Documento(QStringLiteral("nenhum"), QStringLiteral("nenhuma")), false);
        QByteArray assinado = assinar(original, dadosDe(QStringLiteral("ANA PAULA SOUZA")));
        QVERIFY(pdfsig(assinado).contains(u"Signature is Valid."));
        // The first occurrence is used: the header of the original in one row and the signature's
        // date in the other. Both lie inside the signed range.
        const qsizetype onde = assinado.indexOf(trecho);
        QVERIFY(onde >= 0);
        char &byte = assinado[onde + trecho.size()];
        // The new value always differs from the old one and the length stays the same, so offsets
        // still hold and only the digest can go wrong. In the date row the byte is the 0 of month
        // 03, which becomes 1.
        byte = byte == '0' ? '1' : '0';
        const QString verificacao = pdfsig(assinado);
        QVERIFY2(verificacao.contains(u"Signature Validation: Digest Mismatch."), qPrintable(verificacao));
    }

    void recusaOQueNaoPodeAssinar_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::addColumn<int>("tipo"); // -1: accepted
        QTest::addColumn<QString>("mensagem");

        const QByteArray simples = reescrito(Documento(QStringLiteral("nenhum"), QStringLiteral("nenhuma")), false);
        const QString encriptado = QStringLiteral("Não é possível assinar documento encriptado.");
        // The --encrypt arguments are the password for opening, the owner password and the key
        // length, closed by "--".
        QTest::newRow("encriptado, sem senha de abertura")
            << reescrito(Documento(QStringLiteral("nenhum"), QStringLiteral("nenhuma")), false,
                         {QStringLiteral("--encrypt"), QString(), QStringLiteral("dono"), QStringLiteral("256"),
                          QStringLiteral("--")})
            << int(FalhaDoPdf::Tipo::Encriptado) << encriptado;
        QTest::newRow("encriptado, com senha de abertura")
            << reescrito(Documento(QStringLiteral("nenhum"), QStringLiteral("nenhuma")), true,
                         {QStringLiteral("--encrypt"), QStringLiteral("usuario"), QStringLiteral("dono"),
                          QStringLiteral("256"), QStringLiteral("--")})
            << int(FalhaDoPdf::Tipo::Encriptado) << encriptado;
        const QString proibidas = QStringLiteral(
            "O documento tem uma assinatura de certificação que não permite alterações; não é possível assiná-lo.");
        // The catalog's /Perms points at object 10, whose level allows no changes. Both
        // cross-reference kinds are tried because in the stream form the dictionaries may sit
        // inside object streams.
        for (bool emStream : {false, true}) {
            QTest::addRow("certificação sem alterações permitidas, %s", emStream ? "stream" : "clássica")
                << reescrito(Documento(QStringLiteral("nenhum"), QStringLiteral("nenhuma"), " /Perms << /DocMDP 10 0 R >>"),
                             emStream)
                << int(FalhaDoPdf::Tipo::AlteracoesProibidas) << proibidas;
        }
        QByteArray comP2 = Documento(QStringLiteral("nenhum"), QStringLiteral("nenhuma"), " /Perms << /DocMDP 10 0 R >>");
        // The replacement has the same length, so the offsets written by Montar still hold. Level
        // 2 allows filling in forms and signing, hence the row expects acceptance.
        comP2.replace("/P 1 ", "/P 2 ");
        QTest::newRow("certificação com preenchimento e assinaturas permitidos") << reescrito(comP2, false) << -1
                                                                                  << QString();
        const QString ilegivel = QStringLiteral("Não foi possível ler o documento PDF.");
        QTest::newRow("texto que não é PDF") << QByteArray("isto não é um PDF\n") << int(FalhaDoPdf::Tipo::Ilegivel)
                                             << ilegivel;
        // The last 40 bytes include the whole closing block with startxref, its offset and the end
        // marker, so no way to the cross-reference is left at the end.
        QTest::newRow("PDF cortado") << simples.left(simples.size() - 40) << int(FalhaDoPdf::Tipo::Ilegivel)
                                     << ilegivel;
        QByteArray xrefPerdida = simples;
        // 10 is the length of "startxref\n", so `numero` is the first digit of the offset and
        // `fim` the newline after it. An offset of 1500 would become 1493, seven bytes before the
        // table. qpdf can rebuild a lost table by scanning, but the row expects a refusal.
        const qsizetype numero = xrefPerdida.lastIndexOf("startxref\n") + 10;
        const qsizetype fim = xrefPerdida.indexOf('\n', numero);
        xrefPerdida.replace(numero, fim - numero, QByteArray::number(xrefPerdida.mid(numero, fim - numero).toLongLong() - 7));
        QTest::newRow("startxref apontando para o lugar errado")
            << xrefPerdida << int(FalhaDoPdf::Tipo::Ilegivel) << ilegivel;

        const QString semPaginas = QStringLiteral("O documento não tem nenhuma página; não é possível assiná-lo.");
        const QByteArray pagina = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>";
        // Lists of objects from number 2 on, since the catalog is put in front as object 1;
        // `pagina` is therefore object 3. They go straight to Montar, so the odd trees reach
        // Preparar exactly as written here.
        const std::pair<const char *, QList<QByteArray>> arvores[] = {
            {"/Pages sem /Kids", {"<< /Type /Pages /Count 0 >>"}},
            {"/Kids que não é uma lista", {"<< /Type /Pages /Kids 3 0 R /Count 1 >>", pagina}},
            {"/Kids que volta a si mesma", {"<< /Type /Pages /Kids [2 0 R] /Count 1 >>"}},
            {"filho sem /Type", {"<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "<< /MediaBox [0 0 595 842] >>"}},
        };
        for (const auto &[nome, objetos] : arvores) {
            QTest::newRow(nome) << Montar(QList<QByteArray>{"<< /Type /Catalog /Pages 2 0 R >>"} + objetos)
                                << int(FalhaDoPdf::Tipo::Ilegivel) << semPaginas;
        }
        QList<QByteArray> nos{"<< /Type /Catalog /Pages 2 0 R >>"};
        // Objects 2 to 301 are 300 nested nodes, each with the next as its only child, and the
        // page itself is object 302. The tree is well linked but has to be refused for its depth,
        // with the same message as a tree without pages.
        for (int n = 2; n < 302; ++n)
            nos.append("<< /Type /Pages /Kids [" + QByteArray::number(n + 1) + " 0 R] /Count 1 >>");
        nos.append(pagina);
        QTest::newRow("árvore de páginas funda demais")
            << Montar(nos) << int(FalhaDoPdf::Tipo::Ilegivel) << semPaginas;

        // Object numbers: a huge /Size is not taken; an object numbered at
        // the top of what the update can number is refused.
        for (const char *tamanho : {"2147483647", "99999999999"}) {
            // The trailer comes after the table, so a longer number here moves neither the objects
            // nor the table that startxref points to. The first value is the largest signed 32-bit
            // integer and the second does not fit in 32 bits.
            QByteArray enorme = simples;
            const qsizetype onde = enorme.lastIndexOf("/Size ") + 6;
            enorme.replace(onde, enorme.indexOf(' ', onde) - onde, tamanho);
            QTest::addRow("/Size %s", tamanho) << enorme << -1 << QString();
        }
        QByteArray noTopo = simples;
        // The search includes the newline before the word, so it cannot match the end of
        // "startxref"; adding 1 then skips that newline.
        const qsizetype xref = noTopo.lastIndexOf("\nxref\n") + 1;
        const QByteArray objeto = "2147483646 0 obj\n<< /Nada true >>\nendobj\n";
        const qsizetype posicaoDoObjeto = xref;
        // The object takes the place where the table began, so its offset is the old offset of the
        // table, and the table moves down by the object's length. The earlier objects keep their
        // offsets.
        noTopo.insert(xref, objeto);
        const qsizetype trailer = noTopo.indexOf("trailer", xref);
        // Adds a second subsection of one entry at the end of the table, for an object numbered
        // one below the largest signed 32-bit integer. The trailer's /Size is left as it was, so
        // the number shows only in the table.
        noTopo.insert(trailer, "2147483646 1\n" + QByteArray::number(posicaoDoObjeto).rightJustified(10, '0')
                                   + " 00000 n \n");
        const qsizetype startxref = noTopo.lastIndexOf("startxref\n") + 10;
        // The table now begins after the inserted object, so startxref becomes its old offset plus
        // the object's length.
        noTopo.replace(startxref, noTopo.indexOf('\n', startxref) - startxref,
                       QByteArray::number(xref + objeto.size()));
        QTest::newRow("objeto com número no limite")
            << noTopo << int(FalhaDoPdf::Tipo::Ilegivel)
            << QStringLiteral("O documento usa números de objeto grandes demais; não é possível assiná-lo.");
    }

    void recusaOQueNaoPodeAssinar()
    {
        QFETCH(QByteArray, pdf);
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        QVERIFY(!pdf.isEmpty());
        const DadosDaAssinatura dados = dadosDe(QStringLiteral("ANA PAULA SOUZA"));
        // Accepted documents are signed in full and verified, not just prepared, so an update with
        // wrong object numbers would be noticed.
        if (tipo < 0) {
            const QByteArray assinado = assinar(pdf, dados);
            // A space and a minus sign in the appended part would mean that a number overflowed
            // into a negative one; nothing that is written there on purpose contains it.
            QVERIFY(!assinado.mid(pdf.size()).contains(" -"));
            const ProcessoExecutado check = qpdfCheck(assinado);
            QVERIFY2(check.codigo == 0, qPrintable(check.tudo()));
            const QString verificacao = pdfsig(assinado);
            QVERIFY2(verificacao.contains(u"Signature Validation: Signature is Valid."), qPrintable(verificacao));
            return;
        }
        try {
            PdfEmAssinatura::Preparar(pdf, dados);
            // Reached only when Preparar did not throw. An exception of another type is not caught
            // below and fails the test too.
            QFAIL("prepared");
        } catch (const FalhaDoPdf &f) {
            QCOMPARE(int(f.tipo()), tipo);
            QCOMPARE(f.mensagem(), mensagem);
        }
    }

    void conteudoDoTamanhoDaReserva()
    {
        const QByteArray original = reescrito(Documento(QStringLiteral("nenhum"), QStringLiteral("nenhuma")), false);
        DadosDaAssinatura dados = dadosDe(QStringLiteral("ANA PAULA SOUZA"));
        // A tiny reserve lets the test hit the limit exactly. The content need not be a real CMS,
        // because nothing verifies it here.
        dados.reservaDoConteudo = 64;
        const PdfEmAssinatura preparado = PdfEmAssinatura::Preparar(original, dados);
        const QByteArray cheio(64, '\xAB');
        const QByteArray concluido = preparado.concluir(cheio);
        // The covered bytes are the whole file except the content string: two angle brackets and
        // 64 × 2 = 128 digits.
        QCOMPARE(concluido.size(), preparado.bytesCobertos().size() + 2 + 128);
        QVERIFY(concluido.contains('<' + cheio.toHex().toUpper() + '>'));
        try {
            // One byte over the reserve must be refused, since a longer string would move
            // everything after it and spoil the byte range. The same prepared object is used again
            // after a successful call.
            preparado.concluir(cheio + 'x');
            QFAIL("concluded");
        } catch (const FalhaDoPdf &f) {
            QCOMPARE(f.tipo(), FalhaDoPdf::Tipo::ConteudoGrandeDemais);
            QCOMPARE(f.mensagem(),
                     QStringLiteral("A assinatura tem 65 bytes e não cabe nos 64 bytes reservados para ela no documento."));
        }
    }

    void dssMantemAAssinatura_data()
    {
        QTest::addColumn<bool>("emStream");
        QTest::newRow("clássica") << false;
        QTest::newRow("stream") << true;
    }

    void dssMantemAAssinatura()
    {
        QFETCH(bool, emStream);
        // A real OCSP response about ANA from the intermediate CA's responder.
        const QString pedido = arquivo(QStringLiteral("pedido.der")), resposta = arquivo(QStringLiteral("resposta.der"));
        // With -reqout and no address to ask, openssl only writes the request to a file.
        QCOMPARE(Executar(QStringLiteral("openssl"),
                       {QStringLiteral("ocsp"), QStringLiteral("-issuer"), pki_.arquivo(QStringLiteral("intermediaria.pem")),
                        QStringLiteral("-cert"), pki_.arquivo(QStringLiteral("ana.pem")), QStringLiteral("-reqout"),
                        pedido})
                     .codigo,
                 0);
        // Here openssl plays the responder from the CA's index file, reading the request and
        // writing the response as files, so no server or port is needed.
        const ProcessoExecutado ocsp = Executar(
            QStringLiteral("openssl"),
            {QStringLiteral("ocsp"), QStringLiteral("-index"), pki_.arquivo(QStringLiteral("ca/intermediaria/index.txt")),
             QStringLiteral("-CA"), pki_.arquivo(QStringLiteral("intermediaria.pem")), QStringLiteral("-rsigner"),
             pki_.arquivo(QStringLiteral("ocsp-intermediaria.pem")), QStringLiteral("-rkey"),
             pki_.arquivo(QStringLiteral("ocsp-intermediaria.key")), QStringLiteral("-reqin"), pedido,
             QStringLiteral("-respout"), resposta});
        QVERIFY2(ocsp.codigo == 0, qPrintable(ocsp.tudo()));
        const QByteArray respostaOcsp = Ler(resposta);
        const QByteArray crlIntermediaria = Ler(pki_.arquivo(QStringLiteral("crl/intermediaria.crl")));
        const QByteArray crlRaiz = Ler(pki_.arquivo(QStringLiteral("crl/raiz.crl")));
        QVERIFY(!respostaOcsp.isEmpty() && !crlIntermediaria.isEmpty() && !crlRaiz.isEmpty());

        const QByteArray original = reescrito(Documento(QStringLiteral("nenhum"), QStringLiteral("nenhuma")), emStream);
        const QByteArray assinado = assinar(original, dadosDe(QStringLiteral("ANA PAULA SOUZA")));
        const QByteArray comDss = AcrescentarDss(assinado, pki_.cadeia(QStringLiteral("ana")), {respostaOcsp},
                                                 {crlIntermediaria});
        // A second store for another signer: only what is new is added.
        const QByteArray estendido = AcrescentarDss(
            comDss, {pki_.der(QStringLiteral("bruno")), pki_.der(QStringLiteral("intermediaria"))}, {}, {crlRaiz});
        // When all the material is already stored, the result must be the same bytes, without an
        // empty update at the end.
        QCOMPARE(AcrescentarDss(estendido, {pki_.der(QStringLiteral("ana"))}, {respostaOcsp}, {crlRaiz}), estendido);

        QVERIFY(comDss.startsWith(assinado));
        QVERIFY(estendido.startsWith(comDss));
        for (const QByteArray &pdf : {comDss, estendido}) {
            const ProcessoExecutado check = qpdfCheck(pdf);
            QVERIFY2(check.codigo == 0, qPrintable(check.tudo()));
            const QString verificacao = pdfsig(pdf);
            QVERIFY2(verificacao.contains(u"Signature Validation: Signature is Valid."), qPrintable(verificacao));
            // The store is appended after the signature, so the signature stays valid but no
            // longer covers the whole file.
            QVERIFY2(!verificacao.contains(u"Total document signed"), qPrintable(verificacao));
        }

        QPDF lido;
        lido.processMemoryFile("estendido", estendido.constData(), size_t(estendido.size()));
        QPDFObjectHandle dss = lido.getRoot().getKey("/DSS");
        const auto conteudo = [&dss](const char *chave) {
            QList<QByteArray> itens;
            for (QPDFObjectHandle s : dss.getKey(chave).aitems()) {
                // One stream that is not Flate-compressed empties the whole list, so the
                // comparison with the expected contents fails.
                if (!s.getDict().getKey("/Filter").isNameAndEquals("/FlateDecode"))
                    return QList<QByteArray>();
                itens.append(DadosDoStream(s));
            }
            return itens;
        };
        // Order matters in these comparisons: what was stored first stays first, and the second
        // call's new items follow, so bruno's certificate comes after ana's chain and the root's
        // CRL after the intermediate one.
        QCOMPARE(conteudo("/Certs"), pki_.cadeia(QStringLiteral("ana")) << pki_.der(QStringLiteral("bruno")));
        QCOMPARE(conteudo("/OCSPs"), QList<QByteArray>{respostaOcsp});
        QCOMPARE(conteudo("/CRLs"), QList<QByteArray>({crlIntermediaria, crlRaiz}));
    }
};

QTEST_GUILESS_MAIN(TstPdfEmAssinatura)
#include "tst_pdf_em_assinatura.moc"
