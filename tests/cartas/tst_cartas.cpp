/*
 * Builds the consent and authorization letters, writes them as PDF and reads them back with
 * outside tools: pdftotext for text and word positions, mutool for fonts, pdfinfo for the page
 * count. The data go from a filled structure through CartaDeAnuencia or CartaDeAutorizacao to
 * DocumentoDaCarta, and its pages to GerarPdfDoRelatorio. Helpers flatten the extracted text and
 * look for the expected pieces in order. The smaller tests cover the rules for cities, values,
 * document numbers and file names that the letters rely on.
 */
#include "cartas/core/anuencia.h"
#include "cartas/core/autorizacao.h"
#include "entry/core/regras_dos_campos.h"
#include "processo.h"
#include "reports/core/saida_pdf.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Cartas;

namespace {

// The letters take their date as an argument, so a fixed one keeps the date line and the dated
// folder names the same on any day.
const QDate Hoje(2026, 12, 15);

// The shared creditor. Its number is stored already punctuated, 11.222.333/0001-81, which is the
// form the letters are expected to print.
Credor empresa()
{
    return {TratarDocumento(QStringLiteral("11222333000181")).texto, QStringLiteral("COMERCIAL EXEMPLO LTDA"),
            QStringLiteral("AV BRASIL 1500"), QStringLiteral("CACOAL"), QStringLiteral("RO")};
}

// A complete consent letter for a company creditor and a person as debtor. Tests copy it and
// change one field, so a difference in the result comes from that field.
DadosDaAnuencia exemplo()
{
    DadosDaAnuencia d;
    d.credor = empresa();
    d.documentoDoDevedor = TratarDocumento(QStringLiteral("52998224725")).texto;
    d.devedor = QStringLiteral("JOÃO DA SILVA");
    // Code, padding and description share one text; the letter is expected to print the code but
    // not the description.
    d.especie = QStringLiteral("CC    CONTRATO DE CÂMBIO ");
    d.numero = QStringLiteral("123/A");
    d.vencimento = QStringLiteral("05/03/2024");
    // Becomes "1234,56", the value expected in the printed letter. Text that is no number would
    // give an empty value here.
    d.valor = ValorDaCarta(QStringLiteral("1.234,567")).value_or(QString());
    return d;
}

// The letter written as PDF and read back, laid out as on the page.
QString textoDoPdf(const Relatorio::Documento &documento, const QTemporaryDir &pasta)
{
    // The name is the same on each call, so a second letter in the same folder replaces the first.
    // Anything else to be read from the first file has to be read before that.
    const QString pdf = pasta.filePath(QStringLiteral("carta.pdf"));
    Relatorio::GerarPdfDoRelatorio(documento, pdf);
    // The last argument sends the text to standard output. -layout keeps columns and indents as
    // blanks, which is why callers pass the result through linhas().
    return SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// Lines of text without the blanks of the layout.
QStringList linhas(const QString &texto)
{
    QStringList resultado;
    for (const QString &l : texto.split(u'\n')) {
        // simplified() trims the ends and folds each run of white space, form feeds between pages
        // included, into one blank.
        const QString limpa = l.simplified();
        if (!limpa.isEmpty())
            resultado.append(limpa);
    }
    return resultado;
}

// The first of `emOrdem` not found after the one before it, with the text;
// empty when all are there. Blanks do not count: where a justified line
// breaks ("CGJ/" at a line's end) is the layout's choice.
QString foraDeOrdem(const QString &texto, const QStringList &emOrdem)
{
    // Takes its argument by value, so the caller's text stays whole for the message. Only blanks
    // are removed: line breaks remain, and callers join the lines with blanks first.
    const auto semBrancos = [](QString t) { return t.remove(u' '); };
    const QString corrido = semBrancos(texto);
    qsizetype desde = 0;
    for (const QString &procurado : emOrdem) {
        const QString trecho = semBrancos(procurado);
        const qsizetype onde = corrido.indexOf(trecho, desde);
        if (onde < 0)
            return procurado + QStringLiteral("\n---\n") + texto;
        // The next search starts after this match, so a text listed twice has to be there twice:
        // the creditor's name is found in the request paragraph and then again under the signature
        // line.
        desde = onde + trecho.size();
    }
    return QString();
}

// The letter's runs of one font, as mutool reads them from the page: the
// font's name and its characters.
QList<std::pair<QString, QString>> trechosPorFonte(const QString &pdf)
{
    const QString stext = SaidaDe(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-F"),
                                                             QStringLiteral("stext"), QStringLiteral("-o"),
                                                             QStringLiteral("-"), pdf});
    QList<std::pair<QString, QString>> trechos;
    static const QRegularExpression fonte(QStringLiteral("<font name=\"([^\"]+)\""));
    static const QRegularExpression caractere(QStringLiteral("<char [^>]*c=\"([^\"]*)\""));
    // Splitting takes the opening "<font " off each piece, so it is put back before matching. The
    // piece before the first font has no name and is skipped.
    for (const QString &bloco : stext.split(QStringLiteral("<font "))) {
        const QRegularExpressionMatch nome = fonte.match(QStringLiteral("<font ") + bloco);
        if (!nome.hasMatch())
            continue;
        QString texto;
        // The characters come one per element and are XML-escaped. Only the quotation mark is
        // turned back; a search for another escaped sign has to use its entity.
        for (const QRegularExpressionMatch &c : caractere.globalMatch(bloco))
            texto += c.captured(1) == u"&quot;" ? QStringLiteral("\"") : c.captured(1);
        trechos.append({nome.captured(1), texto});
    }
    return trechos;
}

// The font of the first run holding `procurado`; empty when none does.
QString fonteDe(const QList<std::pair<QString, QString>> &trechos, const QString &procurado)
{
    // A text that runs across a change of font is whole in neither run and is not found, so
    // callers look for a word or a few words.
    for (const auto &[nome, texto] : trechos) {
        if (texto.contains(procurado))
            return nome;
    }
    return QString();
}

// Also false when no run has the text, so a check that something is not bold needs the text to be
// known to be there.
bool emNegrito(const QList<std::pair<QString, QString>> &trechos, const QString &procurado)
{
    return fonteDe(trechos, procurado).contains(QStringLiteral("Bold"));
}

} // namespace

class TstCartas : public QObject {
    Q_OBJECT

private slots:
    void cidadeParaCarta_data()
    {
        QTest::addColumn<QString>("praca");
        QTest::addColumn<QString>("cidade");
        // A D standing alone gets its apostrophe and joins the next word, and the accent goes. The
        // row below shows that a name already written with the apostrophe ends the same.
        QTest::newRow("espigao") << "ESPIGÃO D OESTE" << "ESPIGAO D'OESTE";
        QTest::newRow("espigao com apostrofo") << "Espigão d'oeste" << "ESPIGAO D'OESTE";
        QTest::newRow("minusculas") << "cacoal" << "CACOAL";
        QTest::newRow("acento") << "JI-PARANÁ" << "JI-PARANA";
        // "DO" is a word of its own and stays: only the single letter D is joined.
        QTest::newRow("palavras pequenas") << "ALTA FLORESTA DO OESTE" << "ALTA FLORESTA DO OESTE";
    }

    void cidadeParaCarta()
    {
        QFETCH(QString, praca);
        QFETCH(QString, cidade);
        QCOMPARE(CidadeParaCarta(praca), cidade);
    }

    void valores_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("escrito"); // "-": no number
        // The point only groups thousands and is dropped, the comma is the decimal mark, and the
        // third decimal is cut: 1234,56, where rounding would give 1234,57.
        QTest::newRow("corta sem arredondar") << "1.234,567" << "1234,56";
        QTest::newRow("inteiro") << "1234" << "1234,00";
        QTest::newRow("um decimal") << "12,5" << "12,50";
        // Blanks are dropped inside the number as well as around it.
        QTest::newRow("com espacos") << " 1 234,50 " << "1234,50";
        QTest::newRow("zeros a esquerda") << "007,1" << "7,10";
        QTest::newRow("texto") << "doze" << "-";
        QTest::newRow("vazio") << "" << "-";
        // A second comma makes the text no number at all; no part of it is kept.
        QTest::newRow("duas virgulas") << "1,2,3" << "-";
    }

    void valores()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, escrito);
        // An absent result becomes "-", which no accepted value can look like, so one column
        // serves both outcomes.
        QCOMPARE(ValorDaCarta(digitado).value_or(QStringLiteral("-")), escrito);
    }

    void documentos()
    {
        // The count of digits picks the punctuation: 14 give the form of a CNPJ and 11 that of a
        // CPF. A number already punctuated comes back the same, and one of another length, such as
        // "1234", is left as typed.
        QCOMPARE(TratarDocumento(QStringLiteral("11222333000181")).texto, QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(TratarDocumento(QStringLiteral("529.982.247-25")).texto, QStringLiteral("529.982.247-25"));
        QCOMPARE(TratarDocumento(QStringLiteral("52998224725")).texto, QStringLiteral("529.982.247-25"));
        QCOMPARE(TratarDocumento(QStringLiteral("1234")).texto, QStringLiteral("1234"));
        QVERIFY(::DocumentoValido(QStringLiteral("11.222.333/0001-81")));
        // Differs from the valid number above in its last check digit only, so the digits are
        // computed and not just counted.
        QVERIFY(!::DocumentoValido(QStringLiteral("11.222.333/0001-82")));
        QVERIFY(::DocumentoValido(QStringLiteral("529.982.247-25")));
        QVERIFY(!EhCpf(QStringLiteral("11.222.333/0001-81")));
        QVERIFY(EhCpf(QStringLiteral("529.982.247-25")));
    }

    // The consent letter read back from its PDF: every paragraph in order,
    // the company wording for a CNPJ and the person wording for a CPF.
    void cartaDeAnuencia()
    {
        QTemporaryDir pasta;
        const DadosDaAnuencia deEmpresa = exemplo();
        // The city goes in as "ESPIGÃO D OESTE" and is expected as "ESPIGAO D'OESTE" in both the
        // heading and the date line, so the letter itself applies CidadeParaCarta.
        const Relatorio::Documento documento =
            DocumentoDaCarta(QStringLiteral("Carta de anuência"), CartaDeAnuencia(deEmpresa, QStringLiteral("ESPIGÃO D OESTE"), Hoje));
        QCOMPARE(documento.paginas.size(), 1);
        const QString texto = textoDoPdf(documento, pasta);
        // With the lines joined, a paragraph compares as one text wherever the page happened to
        // break it.
        const QString corrido = linhas(texto).join(u' ');
        const QStringList emOrdem{
            QStringLiteral("ILUSTRÍSSIMO(A) SENHOR(A). TABELIÃ(O) DE PROTESTO DE TÍTULOS"),
            QStringLiteral("TABELIONATO DE PROTESTO DE ESPIGAO D'OESTE-RO"),
            QStringLiteral("CARTA DE ANUÊNCIA"),
            QStringLiteral("De acordo com o art. 26 da Lei nº. 9.492 de 10/09/1997, COMERCIAL EXEMPLO LTDA, pessoa "
                           "jurídica de direito privado, devidamente inscrita no CNPJ Nº 11.222.333/0001-81, com "
                           "endereço a AV BRASIL 1500, CACOAL-RO, vem à presença de Vossa Senhoria, requerer o "
                           "cancelamento do protesto do título, em nome de:"),
            QStringLiteral("Devedor: JOÃO DA SILVA"),
            QStringLiteral("CPF: 529.982.247-25"),
            QStringLiteral("Pela presente informamos que o título abaixo descrito, encontra-se devidamente quitado."),
            QStringLiteral("Titulo: CC 123/A"), // blanks folded by the extraction; see below
            QStringLiteral("Vencimento: 05/03/2024"),
            QStringLiteral("Valor: 1234,56"),
            QStringLiteral("Sendo assim, não nos opomos ao cancelamento do mesmo."),
            QStringLiteral("ESPIGAO D'OESTE-RO, 15 de Dezembro de 2026."),
            QString(QStringLiteral("COMERCIAL EXEMPLO LTDA").size() + 5, u'_'),
            QStringLiteral("COMERCIAL EXEMPLO LTDA"),
            QStringLiteral("CNPJ: 11.222.333/0001-81"),
        };
        const QString falta = foraDeOrdem(corrido, emOrdem);
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        // The kind's code keeps its blank: the gap before the number is two
        // blanks wide (text extraction folds blanks, the page does not).
        const QString caixas = SaidaDe(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-bbox"), pasta.filePath(QStringLiteral("carta.pdf")), QStringLiteral("-")});
        // Gives the left and right edges of the first word equal to the text, or -1 for both when
        // there is none. No real edge can be negative, since the pattern reads only digits and
        // points.
        const auto palavra = [&caixas](const QString &texto) {
            static const QRegularExpression caixa(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
            for (const QRegularExpressionMatch &m : caixa.globalMatch(caixas)) {
                if (m.captured(3) == texto)
                    return std::pair(m.captured(1).toDouble(), m.captured(2).toDouble());
            }
            return std::pair(-1.0, -1.0);
        };
        const auto titulo = palavra(QStringLiteral("Titulo:")), cc = palavra(QStringLiteral("CC")),
                   numero = palavra(QStringLiteral("123/A"));
        QVERIFY(titulo.first >= 0 && cc.first >= 0 && numero.first >= 0);
        // One blank lies between the label and the code, so this gap measures a blank on the page
        // without knowing the font.
        const double umBranco = cc.first - titulo.second;
        // The gap before the number has to be two of those, give or take half a point: with a
        // blank 3 points wide, between 5.5 and 6.5.
        QVERIFY2(qAbs((numero.first - cc.second) - 2 * umBranco) < 0.5,
                 qPrintable(QStringLiteral("%1 %2").arg(numero.first - cc.second).arg(umBranco)));

        // Only the document changes and the company's name stays, so the wording is seen to follow
        // the kind of document and not the name.
        DadosDaAnuencia pessoa = deEmpresa;
        pessoa.credor.documento = TratarDocumento(QStringLiteral("52998224725")).texto;
        // This writes over carta.pdf, so it has to come after the word positions of the company's
        // letter were read.
        const QString dePessoa = linhas(textoDoPdf(
            DocumentoDaCarta(QString(), CartaDeAnuencia(pessoa, QStringLiteral("CACOAL"), Hoje)), pasta)).join(u' ');
        QVERIFY(dePessoa.contains(QStringLiteral("COMERCIAL EXEMPLO LTDA, pessoa fisica, portadora do CPF Nº 529.982.247-25,")));
        QVERIFY(dePessoa.contains(QStringLiteral("CPF: 529.982.247-25")));
    }

    // Bold exactly where the letter puts it: in the request paragraph, the
    // creditor's name and document, not the words around them.
    void negritoDoParagrafo()
    {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("carta.pdf"));
        Relatorio::GerarPdfDoRelatorio(DocumentoDaCarta(QString(), CartaDeAnuencia(exemplo(), QStringLiteral("CACOAL"), Hoje)),
                                       pdf);
        const auto trechos = trechosPorFonte(pdf);
        // One word of the name is enough, and it is found even if the name breaks over two lines.
        QVERIFY(emNegrito(trechos, QStringLiteral("COMERCIAL")));
        QVERIFY(emNegrito(trechos, QStringLiteral("11.222.333/0001-81")));
        // Shows first that the words were found at all, since the check after it would also pass
        // for a text that is missing.
        QVERIFY(!fonteDe(trechos, QStringLiteral("De acordo")).isEmpty());
        QVERIFY(!emNegrito(trechos, QStringLiteral("De acordo")));
        QVERIFY(!emNegrito(trechos, QStringLiteral("pessoa")));
    }

    // Long names and addresses wrap inside the box and flow onto a second
    // page rather than being cut; typed text is never markup.
    void cartaLongaContinua()
    {
        QTemporaryDir pasta;
        DadosDaAnuencia d = exemplo();
        // The 1500 letters become 50 words of 12 letters, each with a blank after it, 650
        // characters in all, so the address can break between words. The tags and the ampersand
        // around them must be printed as typed.
        d.credor.endereco = QStringLiteral("RUA <b>DAS</b> & FLORES ") + QString(1500, u'X').replace(QRegularExpression(QStringLiteral("X{30}")), QStringLiteral("PALAVRALONGA ")) + QStringLiteral(" FIM DO ENDERECO");
        const Relatorio::Documento documento =
            DocumentoDaCarta(QString(), CartaDeAnuencia(d, QStringLiteral("CACOAL"), Hoje));
        QVERIFY(documento.paginas.size() >= 2);
        const QString texto = linhas(textoDoPdf(documento, pasta)).join(u' ');
        QVERIFY(texto.contains(QStringLiteral("RUA <b>DAS</b> & FLORES")));
        QVERIFY(texto.contains(QStringLiteral("FIM DO ENDERECO")));
        // The signer's document closes the letter, so finding it at the very end shows that the
        // last page was not cut.
        QVERIFY2(texto.endsWith(QStringLiteral("CNPJ: 11.222.333/0001-81")), qPrintable(texto.right(200)));
    }

    // The authorization read back from its PDF: each paragraph in order, the
    // labels of a company or of a person, and the bank block only for payment
    // at the office, with empty bank fields printed as empty values.
    void cartaDeAutorizacao_data()
    {
        QTest::addColumn<QString>("documento");
        // Index into FormasDePagamento(). 0 is payment at the office, the one form that brings the
        // bank block.
        QTest::addColumn<int>("formaDePagamento");
        QTest::addColumn<QString>("banco"); // empty: no bank fields typed
        QTest::addColumn<QStringList>("credor");
        QTest::newRow("empresa a vista") << "11222333000181" << 0 << "BANCO DO BRASIL"
                                         << QStringList{"RAZÃO SOCIAL: COMERCIAL EXEMPLO LTDA",
                                                        "CNPJ Nº: 11.222.333/0001-81"};
        // Bank fields are filled in here but must not be printed, because the form of payment is
        // not 0.
        QTest::newRow("pessoa em 6 vezes") << "52998224725" << 3 << "BANCO DO BRASIL"
                                           << QStringList{"NOME: COMERCIAL EXEMPLO LTDA", "CPF Nº: 529.982.247-25"};
        QTest::newRow("a vista sem banco") << "52998224725" << 0 << ""
                                           << QStringList{"NOME: COMERCIAL EXEMPLO LTDA", "CPF Nº: 529.982.247-25"};
    }

    void cartaDeAutorizacao()
    {
        QFETCH(QString, documento);
        QFETCH(int, formaDePagamento);
        QFETCH(QString, banco);
        QFETCH(QStringList, credor);
        QTemporaryDir pasta;
        DadosDaAutorizacao d;
        d.credor = empresa();
        d.credor.documento = TratarDocumento(documento).texto;
        // The same in each row, which is why the expected VALOR line below does not vary.
        d.comoCobrar = 1;
        d.formaDePagamento = formaDePagamento;
        // Without a bank all four fields keep their initial empty values, and the letter still
        // prints the labels with nothing after them.
        if (!banco.isEmpty()) {
            d.banco = banco;
            d.agencia = QStringLiteral("1234-5");
            d.conta = QStringLiteral("98765-0");
            d.favorecido = QStringLiteral("COMERCIAL EXEMPLO LTDA");
        }
        const Relatorio::Documento carta =
            DocumentoDaCarta(QString(), CartaDeAutorizacao(d, QStringLiteral("ESPIGÃO D OESTE"), Hoje));
        QCOMPARE(carta.paginas.size(), 1);
        const QString corrido = linhas(textoDoPdf(carta, pasta)).join(u' ');
        // Restates the letter's rule for the bank block, so that the expected list and the checks
        // for absence both follow from it.
        const bool noTabelionato = formaDePagamento == 0;
        QStringList emOrdem{QStringLiteral("AO SENHOR(A) TABELIÃ(O) DO TABELIONATO DE PROTESTOS"),
                            QStringLiteral("DA COMARCA DE ESPIGAO D'OESTE-RO"),
                            QStringLiteral("AUTORIZAÇÃO DE QUITAÇÃO/RENEGOCIAÇÃO E CANCELAMENTO DE PROTESTO")};
        emOrdem << credor << QStringLiteral("ENDEREÇO: AV BRASIL 1500") << QStringLiteral("CIDADE: CACOAL-RO");
        // The block belongs between the creditor's address and the authorizing paragraph, so it is
        // added to the list at this point and not at the end.
        if (noTabelionato) {
            emOrdem << QStringLiteral("DADOS BANCÁRIOS PARA RECEBIMENTO DOS PAGAMENTOS")
                    << (banco.isEmpty() ? QStringLiteral("BANCO: , AGÊNCIA: , CONTA: FAVORECIDO:")
                                        : QStringLiteral("BANCO: BANCO DO BRASIL, AGÊNCIA: 1234-5, CONTA: 98765-0 "
                                                         "FAVORECIDO:COMERCIAL EXEMPLO LTDA"));
        }
        emOrdem << QStringLiteral("AUTORIZA, a este Tabelionato de protesto, com fundamento no provimento nº 11/2020 "
                                  "da CGJ/TJRO, e, no provimento nº. 72/2018, do CNJ; a promover a quitação ou "
                                  "renegociação, com o consequente cancelamento do protesto, referente ao(s) título(s) "
                                  "protestados da qual figure como credor e esteja sob a responsabilidade desta serventia")
                << QStringLiteral("NAS SEGUINTES CONDIÇÕES")
                << QStringLiteral("VALOR: Pelo valor protestado apenas sem atualização de qualquer natureza.")
                << QStringLiteral("FORMA DE PAGAMENTO: ") + FormasDePagamento()[formaDePagamento]
                << QStringLiteral("Declaro ter sido cientificado pelo tabelionato de protesto que segundo o artigo 14, "
                                  "§1º, do provimento nº 11, da CGJ/TJRO, o valor recebido para quitação da dívida, de "
                                  "forma total ou parcial, nos termos da autorização do credor, será creditado na conta "
                                  "bancária indicada pelo credor ou será colocado a sua disposição no primeiro dia útil "
                                  "subsequente ao do recebimento, com comunicação por meio eletrônico ou outro "
                                  "equivalente.")
                << QStringLiteral("ESPIGAO D'OESTE-RO, 15 de Dezembro de 2026.")
                << QString(QStringLiteral("COMERCIAL EXEMPLO LTDA").size() + 5, u'_')
                << QStringLiteral("COMERCIAL EXEMPLO LTDA")
                << (EhCpf(d.credor.documento) ? QStringLiteral("CPF: 529.982.247-25")
                                              : QStringLiteral("CNPJ: 11.222.333/0001-81"));
        const QString falta = foraDeOrdem(corrido, emOrdem);
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        // The search in order shows only that the expected pieces are there. These two comparisons
        // also fail when the bank block appears in a letter that should not have it.
        QCOMPARE(corrido.contains(QStringLiteral("DADOS BANCÁRIOS")), noTabelionato);
        QCOMPARE(corrido.contains(QStringLiteral("BANCO:")), noTabelionato);
        // Nothing may follow the signer's document, not even a stray label.
        QVERIFY(corrido.endsWith(emOrdem.last()));
    }

    // Bold from the conditions on stays on through the declaration, the date
    // and the signature, up to the signer's document; in the authorizing
    // paragraph only its first words are bold.
    void negritoDaAutorizacao()
    {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("autorizacao.pdf"));
        DadosDaAutorizacao d;
        d.credor = empresa();
        const Relatorio::Documento documento =
            DocumentoDaCarta(QString(), CartaDeAutorizacao(d, QStringLiteral("CACOAL"), Hoje));
        // It fills its page to the bottom, and the spacing below its last
        // line must not open a blank second page.
        QCOMPARE(documento.paginas.size(), 1);
        Relatorio::GerarPdfDoRelatorio(documento, pdf);
        // The count above is of the pages laid out; this one is of the pages in the written file.
        // The line break in the pattern keeps 1 from matching the start of 10.
        QCOMPARE(SaidaDe(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), true);
        const auto trechos = trechosPorFonte(pdf);
        // One short piece from each part that has to be bold, in the order of the letter. They are
        // kept short so that each lies within a single run, and a failure prints the piece with
        // the font found.
        for (const char *negrito : {"SOCIAL:", "AUTORIZA,", "SEGUINTES", "PAGAMENTO:", "cientificado",
                                    "equivalente.", "Dezembro", "_____"})
            QVERIFY2(emNegrito(trechos, QString::fromUtf8(negrito)),
                     qPrintable(QString::fromUtf8(negrito) + u' ' + fonteDe(trechos, QString::fromUtf8(negrito))));
        QVERIFY(!fonteDe(trechos, QStringLiteral("com fundamento")).isEmpty());
        QVERIFY(!emNegrito(trechos, QStringLiteral("com fundamento")));
        // This wording, with the colon right after CNPJ, is that of the signature; the creditor's
        // block writes "CNPJ Nº:". So the line found is the signer's, where the bold has ended.
        QVERIFY(!emNegrito(trechos, QStringLiteral("CNPJ: 11.222.333/0001-81")));
    }

    void nomeDoArquivo()
    {
        // Single digits and a short millisecond count, so that missing zeros would show: 9:05:07
        // and 42 ms have to give 090507042.
        const QDateTime agora(QDate(2026, 12, 15), QTime(9, 5, 7, 42));
        // The name is the type, the date, the time down to milliseconds, an underscore and the
        // number. Of "123/ Á-B" the slash, the blank and the hyphen are dropped and the accent is
        // removed, which leaves 123AB.
        QCOMPARE(NomeDaCarta(TipoAnuencia, QStringLiteral("123/ Á-B"), agora),
                 QStringLiteral("Anuencia15122026090507042_123AB.PDF"));
        QCOMPARE(PastaDaCarta(QStringLiteral("/p"), TipoAnuencia, Hoje), QStringLiteral("/p/Arquivos/Anuencia/15122026"));
        // Without a number the underscore stays, directly before the extension.
        QCOMPARE(NomeDaCarta(TipoAutorizacao, QString(), agora), QStringLiteral("MedidasInc15122026090507042_.PDF"));
        QCOMPARE(PastaDaCarta(QStringLiteral("/p"), TipoAutorizacao, Hoje),
                 QStringLiteral("/p/Arquivos/MedidasInc/15122026"));
    }
};

QTEST_MAIN(TstCartas)
#include "tst_cartas.moc"
