/*
 * Checks the letter in which a creditor consents to the cancelling of a protest, from the small
 * helpers up to the finished page. Table-driven slots pin how city and amount are written; the
 * letter slots build their text from exemplo(), turn it into pages with DocumentoDaCarta, write it
 * as PDF in a temporary folder of their own and read it back through pdftotext or mutool. Cases
 * that need other data change a copy of the sample. A tool that fails yields empty text, so the
 * searches that follow fail with it.
 */
#include "cartas/core/anuencia.h"
#include "entry/core/regras_dos_campos.h"
#include "processo.h"
#include "reports/core/saida_pdf.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Cartas;

namespace {

DadosDaAnuencia exemplo()
{
    DadosDaAnuencia d;
    // Typed as bare digits and punctuated by TratarDocumento: the letter is expected to show
    // 11.222.333/0001-81.
    d.documentoDoCredor = TratarDocumento(QStringLiteral("11222333000181")).texto;
    d.credor = QStringLiteral("COMERCIAL EXEMPLO LTDA");
    d.endereco = QStringLiteral("AV BRASIL 1500");
    d.cidade = QStringLiteral("CACOAL");
    d.uf = QStringLiteral("RO");
    d.documentoDoDevedor = TratarDocumento(QStringLiteral("52998224725")).texto;
    d.devedor = QStringLiteral("JOÃO DA SILVA");
    // The kind as one padded text, code first and description after it; the letter must show only
    // the code, hence the "CC 123/A" expected below.
    d.especie = QStringLiteral("CC    CONTRATO DE CÂMBIO ");
    d.numero = QStringLiteral("123/A");
    d.vencimento = QStringLiteral("05/03/2024");
    // The third decimal is cut, not rounded, so the letter must read 1234,56 and not 1234,57.
    d.valor = ValorDaCarta(QStringLiteral("1.234,567")).value_or(QString());
    return d;
}

// The letter written as PDF and read back, laid out as on the page.
QString textoDoPdf(const Relatorio::Documento &documento, const QTemporaryDir &pasta)
{
    // The name is fixed, so a second letter in the same folder replaces the first; whatever still
    // has to be measured on the first must be read before that.
    const QString pdf = pasta.filePath(QStringLiteral("carta.pdf"));
    Relatorio::GerarPdfDoRelatorio(documento, pdf);
    return SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// Lines of text without the blanks of the layout.
QStringList linhas(const QString &texto)
{
    QStringList resultado;
    for (const QString &l : texto.split(u'\n')) {
        // Trims the line and folds its runs of blanks, including the form feed between pages, so
        // that the lines joined by one blank give running text in which a wrapped sentence is
        // found whole.
        const QString limpa = l.simplified();
        if (!limpa.isEmpty())
            resultado.append(limpa);
    }
    return resultado;
}

} // namespace

class TstCartas : public QObject {
    Q_OBJECT

private slots:
    void cidadeParaCarta_data()
    {
        QTest::addColumn<QString>("praca");
        QTest::addColumn<QString>("cidade");
        // A lone D before OESTE takes an apostrophe and accents go; the last row shows that DO is
        // a word of its own and stays as it is.
        QTest::newRow("espigao") << "ESPIGÃO D OESTE" << "ESPIGAO D'OESTE";
        QTest::newRow("espigao com apostrofo") << "Espigão d'oeste" << "ESPIGAO D'OESTE";
        QTest::newRow("minusculas") << "cacoal" << "CACOAL";
        QTest::newRow("acento") << "JI-PARANÁ" << "JI-PARANA";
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
        // The dot only groups thousands and is dropped; decimals past the second are cut.
        QTest::newRow("corta sem arredondar") << "1.234,567" << "1234,56";
        QTest::newRow("inteiro") << "1234" << "1234,00";
        QTest::newRow("um decimal") << "12,5" << "12,50";
        QTest::newRow("com espacos") << " 1 234,50 " << "1234,50";
        // Both ends are normalised at once: leading zeros go and the missing decimal is filled in,
        // 007,1 giving 7,10.
        QTest::newRow("zeros a esquerda") << "007,1" << "7,10";
        QTest::newRow("texto") << "doze" << "-";
        QTest::newRow("vazio") << "" << "-";
        QTest::newRow("duas virgulas") << "1,2,3" << "-";
    }

    void valores()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, escrito);
        // An amount that cannot be read comes back without a value; the dash stands in for it, so
        // a refusal cannot be mistaken for an empty text.
        QCOMPARE(ValorDaCarta(digitado).value_or(QStringLiteral("-")), escrito);
    }

    void documentos()
    {
        // Fourteen digits take the CNPJ punctuation and eleven the CPF one; text already
        // punctuated comes back the same, and 1234, which fits neither, is left alone.
        QCOMPARE(TratarDocumento(QStringLiteral("11222333000181")).texto, QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(TratarDocumento(QStringLiteral("529.982.247-25")).texto, QStringLiteral("529.982.247-25"));
        QCOMPARE(TratarDocumento(QStringLiteral("52998224725")).texto, QStringLiteral("529.982.247-25"));
        QCOMPARE(TratarDocumento(QStringLiteral("1234")).texto, QStringLiteral("1234"));
        QVERIFY(::DocumentoValido(QStringLiteral("11.222.333/0001-81")));
        // Only the last check digit differs from the valid number above: the weighted sum is 120,
        // which leaves 10 when divided by 11, and 11 - 10 = 1, so 82 must be refused.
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
        const QDate hoje(2026, 12, 15);
        const DadosDaAnuencia empresa = exemplo();
        const Relatorio::Documento documento =
            DocumentoDaCarta(QStringLiteral("Carta de anuência"), CartaDeAnuencia(empresa, QStringLiteral("ESPIGÃO D OESTE"), hoje));
        QCOMPARE(documento.paginas.size(), 1);
        const QString texto = textoDoPdf(documento, pasta);
        const QString corrido = linhas(texto).join(u' ');
        // Passages in page order, each on one line however the page wraps it. The signature rule
        // is as long as the creditor's name plus five: 22 + 5 = 27 underscores.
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
        // Each search starts where the last match ended, which enforces the order and makes a
        // repeated text count again: the creditor's name and CNPJ already stand in the request
        // paragraph, yet must be found once more under the signature rule.
        qsizetype desde = 0;
        for (const QString &trecho : emOrdem) {
            const qsizetype onde = corrido.indexOf(trecho, desde);
            QVERIFY2(onde >= 0, qPrintable(trecho + QStringLiteral("\n---\n") + corrido));
            desde = onde + trecho.size();
        }
        // The kind's code keeps its blank: two before the number.
        // The kind's code keeps its blank: the gap before the number is two
        // blanks wide (text extraction folds blanks, the page does not).
        const QString caixas = SaidaDe(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-bbox"), pasta.filePath(QStringLiteral("carta.pdf")), QStringLiteral("-")});
        // Left and right edge of the first word on the page that equals the text exactly, taken
        // from the word boxes pdftotext lists.
        const auto palavra = [&caixas](const QString &texto) {
            static const QRegularExpression caixa(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
            for (const QRegularExpressionMatch &m : caixa.globalMatch(caixas)) {
                if (m.captured(3) == texto)
                    return std::pair(m.captured(1).toDouble(), m.captured(2).toDouble());
            }
            // The pattern admits no minus sign, so a negative edge can only mean that the word was
            // not found.
            return std::pair(-1.0, -1.0);
        };
        const auto titulo = palavra(QStringLiteral("Titulo:")), cc = palavra(QStringLiteral("CC")),
                   numero = palavra(QStringLiteral("123/A"));
        QVERIFY(titulo.first >= 0 && cc.first >= 0 && numero.first >= 0);
        // The single blank after "Titulo:" is the yardstick, measured on the page instead of
        // assumed from the font.
        const double umBranco = cc.first - titulo.second;
        // Half a unit of tolerance absorbs rounding: with a blank 3 wide, the gap must lie between
        // 5.5 and 6.5.
        QVERIFY2(qAbs((numero.first - cc.second) - 2 * umBranco) < 0.5,
                 qPrintable(QStringLiteral("%1 %2").arg(numero.first - cc.second).arg(umBranco)));

        // Only the creditor's document changes, so the switch to the person wording can come from
        // nothing but the CPF.
        DadosDaAnuencia pessoa = empresa;
        pessoa.documentoDoCredor = TratarDocumento(QStringLiteral("52998224725")).texto;
        const QString dePessoa = linhas(textoDoPdf(
            DocumentoDaCarta(QString(), CartaDeAnuencia(pessoa, QStringLiteral("CACOAL"), hoje)), pasta)).join(u' ');
        QVERIFY(dePessoa.contains(QStringLiteral("COMERCIAL EXEMPLO LTDA, pessoa fisica, portadora do CPF Nº 529.982.247-25,")));
        QVERIFY(dePessoa.contains(QStringLiteral("CPF: 529.982.247-25")));
    }

    // Bold exactly where the letter puts it: in the request paragraph, the
    // creditor's name and document, not the words around them.
    void negritoDoParagrafo()
    {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("carta.pdf"));
        Relatorio::GerarPdfDoRelatorio(DocumentoDaCarta(QString(), CartaDeAnuencia(exemplo(), QStringLiteral("CACOAL"),
                                                                                   QDate(2026, 12, 15))),
                                       pdf);
        const QString stext = SaidaDe(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-F"),
                                                                 QStringLiteral("stext"), QStringLiteral("-o"),
                                                                 QStringLiteral("-"), pdf});
        // Each run of one font: its name, then its characters.
        QList<std::pair<QString, QString>> trechos;
        static const QRegularExpression fonte(QStringLiteral("<font name=\"([^\"]+)\""));
        static const QRegularExpression caractere(QStringLiteral("<char [^>]*c=\"([^\"]*)\""));
        // Splitting removes the opening of each font element, so it is put back before matching.
        // The piece before the first font has no name to match and is skipped.
        for (const QString &bloco : stext.split(QStringLiteral("<font "))) {
            const QRegularExpressionMatch nome = fonte.match(QStringLiteral("<font ") + bloco);
            if (!nome.hasMatch())
                continue;
            QString texto;
            // The tool writes one element per character, so the run's text is put together again
            // here; a quotation mark arrives escaped and is turned back.
            for (const QRegularExpressionMatch &c : caractere.globalMatch(bloco))
                texto += c.captured(1) == u"&quot;" ? QStringLiteral("\"") : c.captured(1);
            trechos.append({nome.captured(1), texto});
        }
        // Font of the first run holding the text, or empty when none does. The text must fit in
        // one run, so the checks look for short pieces that a line break or a change of font would
        // not split.
        const auto fonteDe = [&trechos](const QString &procurado) {
            for (const auto &[nome, texto] : trechos) {
                if (texto.contains(procurado))
                    return nome;
            }
            return QString();
        };
        QVERIFY2(fonteDe(QStringLiteral("COMERCIAL")).contains(QStringLiteral("Bold")), qPrintable(stext.left(2000)));
        QVERIFY(fonteDe(QStringLiteral("11.222.333/0001-81")).contains(QStringLiteral("Bold")));
        // An empty font name would also lack "Bold", so the text must first be shown to exist.
        QVERIFY(!fonteDe(QStringLiteral("De acordo")).isEmpty());
        QVERIFY(!fonteDe(QStringLiteral("De acordo")).contains(QStringLiteral("Bold")));
        QVERIFY(!fonteDe(QStringLiteral("pessoa")).contains(QStringLiteral("Bold")));
    }

    // Long names and addresses wrap inside the box and flow onto a second
    // page rather than being cut; typed text is never markup.
    void cartaLongaContinua()
    {
        QTemporaryDir pasta;
        DadosDaAnuencia d = exemplo();
        // 1500 letters in groups of 30 become 50 copies of a 13-character piece, 650 characters
        // with blanks to wrap at. The tags and the ampersand would disappear or change if read as
        // markup, and the closing words show that the tail was kept.
        d.endereco = QStringLiteral("RUA <b>DAS</b> & FLORES ") + QString(1500, u'X').replace(QRegularExpression(QStringLiteral("X{30}")), QStringLiteral("PALAVRALONGA ")) + QStringLiteral(" FIM DO ENDERECO");
        const Relatorio::Documento documento =
            DocumentoDaCarta(QString(), CartaDeAnuencia(d, QStringLiteral("CACOAL"), QDate(2026, 12, 15)));
        QVERIFY(documento.paginas.size() >= 2);
        const QString texto = linhas(textoDoPdf(documento, pasta)).join(u' ');
        QVERIFY(texto.contains(QStringLiteral("RUA <b>DAS</b> & FLORES")));
        QVERIFY(texto.contains(QStringLiteral("FIM DO ENDERECO")));
        // Ending on the creditor's document proves that the signature block survived the page
        // break and that nothing follows it.
        QVERIFY2(texto.endsWith(QStringLiteral("CNPJ: 11.222.333/0001-81")), qPrintable(texto.right(200)));
    }

    void nomeDoArquivo()
    {
        // Day, time and milliseconds padded to three digits run together: 15122026, 090507, 042.
        // From the title's number the slash, blank and hyphen are dropped and Á becomes A, leaving
        // 123AB.
        QCOMPARE(NomeDaAnuencia(QStringLiteral("123/ Á-B"), QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7, 42))),
                 QStringLiteral("Anuencia15122026090507042_123AB.PDF"));
        QCOMPARE(PastaDaAnuencia(QStringLiteral("/p"), QDate(2026, 12, 15)), QStringLiteral("/p/Arquivos/Anuencia/15122026"));
    }
};

QTEST_MAIN(TstCartas)
#include "tst_cartas.moc"
