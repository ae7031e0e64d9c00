/*
 * Reads a .csv or .xlsx file into rows of plain text, so that what follows need not know the
 * format. Ler chooses the reader by extension and refuses a result without rows. LerCsv decodes
 * the bytes, guesses the separator and splits cells in one pass; LerXlsx opens the zip through
 * Pacote, loads shared texts, date styles and the date system, and only then walks the first
 * sheet, whose cells refer to them. Both drop blank rows, enforce the row and cell limits and
 * report failure by throwing Erro.
 */
#include "entry/core/planilha.h"

#include "base/erro.h"
#include "base/win_ansi.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <zip.h>

namespace Planilhas {

namespace {

// What any part of an .xlsx may hold once unpacked: a workbook past it is
// not one a presenter exports (and could be made to fill the memory).
constexpr qint64 MaximoDaParte = 512LL << 20;

// Builds the error without throwing it. The column is given in letters, as a spreadsheet shows it:
// 28 becomes "AB".
Erro celulaGrande(qsizetype linha, int coluna)
{
    return Erro(QStringLiteral("A célula da linha %1, coluna %2, tem mais de %3 caracteres; uma planilha não guarda "
                               "tanto numa célula. Corrija a planilha e importe de novo.")
                    .arg(linha)
                    .arg(NomeDaColuna(coluna))
                    .arg(MaximoPorCelula));
}

Erro linhasDemais()
{
    return Erro(QStringLiteral("A planilha tem mais de %1 linhas; divida-a em arquivos menores.").arg(MaximoDeLinhas));
}

QString decodificar(QByteArrayView bytes)
{
    // A byte order mark settles the encoding, and its three bytes must not end up in the first
    // header cell.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    // Without a mark, strict UTF-8 is tried first because text in a one-byte code page rarely
    // passes it: in "São" the byte E3 followed by "o" is invalid. Stateless makes a sequence cut
    // off at the end count as an error too. hasError is meaningful only after the conversion above
    // it has run.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString texto = utf8(bytes);
    if (!utf8.hasError())
        return texto;
    return Pdf::DeWinAnsi(bytes);
}

// The separator is what the header line uses: ";" (Excel in Portuguese) or ",".
QChar separadorDe(const QString &texto)
{
    // Counts only outside quotes and stops at the first unquoted line end, so Nome;"Rua A, 10";UF
    // gives two semicolons and no comma. A doubled quote flips the flag twice and changes nothing.
    qsizetype pontoEVirgula = 0, virgula = 0;
    bool entreAspas = false;
    for (const QChar c : texto) {
        if (c == u'"')
            entreAspas = !entreAspas;
        else if (!entreAspas && (c == u'\n' || c == u'\r'))
            break;
        else if (!entreAspas && c == u';')
            ++pontoEVirgula;
        else if (!entreAspas && c == u',')
            ++virgula;
    }
    // A tie, such as a single-column file with neither mark, falls to ";".
    return virgula > pontoEVirgula ? u',' : u';';
}

bool vazia(const QStringList &linha)
{
    // A row without cells is blank as well, since all_of holds for an empty list.
    return std::all_of(linha.cbegin(), linha.cend(), [](const QString &c) { return c.trimmed().isEmpty(); });
}

// --- xlsx ---

class Pacote {
public:
    // Owns the zip handle for the length of one import. When opening fails the constructor throws,
    // so an existing Pacote always has a valid handle.
    explicit Pacote(const QString &arquivo) : arquivo_(arquivo)
    {
        int erro = 0;
        zip_ = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
        if (!zip_)
            throw naoEPlanilha();
    }
    ~Pacote()
    {
        // zip_discard closes the archive without writing anything back.
        if (zip_)
            zip_discard(zip_);
    }
    // A copy would discard the same handle a second time.
    Pacote(const Pacote &) = delete;
    Pacote &operator=(const Pacote &) = delete;

    bool tem(const QString &nome) const { return zip_name_locate(zip_, nome.toUtf8().constData(), 0) >= 0; }

    QByteArray ler(const QString &nome) const
    {
        zip_stat_t estado;
        zip_stat_init(&estado);
        if (zip_stat(zip_, nome.toUtf8().constData(), 0, &estado) != 0)
            throw naoEPlanilha();
        // The size in the archive's directory allows an early refusal, before anything is
        // unpacked; it counts only when its valid bit is set.
        if ((estado.valid & ZIP_STAT_SIZE) && estado.size > quint64(MaximoDaParte))
            throw Erro(QStringLiteral("A planilha \"%1\" é grande demais para ser importada.")
                           .arg(QDir::toNativeSeparators(arquivo_)));
        zip_file_t *parte = zip_fopen(zip_, nome.toUtf8().constData(), 0);
        if (!parte)
            throw naoEPlanilha();
        QByteArray dados;
        char bloco[1 << 16];
        zip_int64_t n = 0;
        while ((n = zip_fread(parte, bloco, sizeof bloco)) > 0) {
            dados.append(bloco, qsizetype(n));
            // The declared size may be absent or wrong, so the limit is applied again to the bytes
            // really unpacked.
            if (dados.size() > MaximoDaParte) {
                zip_fclose(parte);
                throw Erro(QStringLiteral("A planilha \"%1\" é grande demais para ser importada.")
                               .arg(QDir::toNativeSeparators(arquivo_)));
            }
        }
        zip_fclose(parte);
        // A read error ends the loop just as the end of the data does; without this test a damaged
        // part would pass for a shorter one.
        if (n < 0)
            throw naoEPlanilha();
        return dados;
    }

    // Returned rather than thrown, so the functions outside the class can throw the same message
    // with the file's path.
    Erro naoEPlanilha() const
    {
        return Erro(QStringLiteral("O arquivo \"%1\" não é uma planilha .xlsx que se possa ler (ou está danificado).")
                        .arg(QDir::toNativeSeparators(arquivo_)));
    }

private:
    QString arquivo_;
    zip_t *zip_ = nullptr;
};

// The texts of every <t> inside the current element, up to its end.
QString textoDoElemento(QXmlStreamReader &xml, const QString &fim)
{
    QString texto;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == fim)
            break;
        // A text with mixed formatting is split into runs, each with its own <t>; joining them
        // restores it, "Jo" and "ão" giving "João". readElementText also consumes the closing
        // </t>.
        if (xml.isStartElement() && xml.name() == u"t")
            texto += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return texto;
}

QStringList textosCompartilhados(const QByteArray &xmlDosTextos)
{
    QStringList textos;
    QXmlStreamReader xml(xmlDosTextos);
    while (!xml.atEnd()) {
        xml.readNext();
        // Cells refer to these texts by position, so an empty <si> must still add an entry or
        // later indices would shift.
        if (xml.isStartElement() && xml.name() == u"si")
            textos.append(textoDoElemento(xml, QStringLiteral("si")));
    }
    return textos;
}

// Whether a number format shows a date: the built-in date formats, or a
// format of the file's own with day, month or year outside quoted text.
bool formatoDeData(int id, const QString &codigo)
{
    // Built-in formats are known by number alone, without a code in the file. 18 to 21 are left
    // out because they show only a time of day.
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return true;
    if (codigo.isEmpty())
        return false;
    QString semTexto = codigo;
    // Quoted text, bracketed sections and escaped characters go first, as their letters are not
    // date parts: "[Red]0.00" would otherwise count as a date for its "d".
    semTexto.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.")));
    return semTexto.contains(QRegularExpression(QStringLiteral("[dDyY]|(^|[^hH:])[mM]")));
}

// The cell styles (index into cellXfs) whose format shows a date.
QSet<int> estilosDeData(const QByteArray &xmlDosEstilos)
{
    QHash<int, QString> formatos;
    QSet<int> datas;
    QXmlStreamReader xml(xmlDosEstilos);
    bool emCellXfs = false;
    int indice = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // The formats come before cellXfs in the styles part, so the codes are already known when
        // the xf entries below look them up.
        if (xml.isStartElement() && xml.name() == u"numFmt")
            formatos.insert(xml.attributes().value(QLatin1StringView("numFmtId")).toInt(), xml.attributes().value(QLatin1StringView("formatCode")).toString());
        else if (xml.isStartElement() && xml.name() == u"cellXfs")
            emCellXfs = true;
        else if (xml.isEndElement() && xml.name() == u"cellXfs")
            emCellXfs = false;
        else if (emCellXfs && xml.isStartElement() && xml.name() == u"xf") {
            // Only the xf entries inside cellXfs count, as cellStyleXfs holds others that would
            // shift the index. With formats 0 and 14 in that order the result is {1}, matching
            // cells with s="1".
            const int id = xml.attributes().value(QLatin1StringView("numFmtId")).toInt();
            if (formatoDeData(id, formatos.value(id)))
                datas.insert(indice);
            ++indice;
        }
    }
    return datas;
}

// A spreadsheet's day number as a date: day 1 is 1 January 1900 (and day 60
// the 29 February 1900 that never was), or 2 January 1904 in the 1904 system.
QString dataDoNumero(double numero, bool sistema1904)
{
    // The fraction is the time of day and is dropped: 45000.75 gives 15/03/2023.
    const qint64 dias = qint64(std::floor(numero));
    QDate d;
    if (sistema1904)
        d = QDate(1904, 1, 1).addDays(dias);
    else
        d = dias >= 61 ? QDate(1899, 12, 30).addDays(dias) : QDate(1899, 12, 31).addDays(dias);
    // A day QDate cannot represent falls back to the number itself.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString::number(numero, 'g', 15);
}

QString textoDoNumero(const QString &valor)
{
    bool ok = false;
    const double n = valor.toDouble(&ok);
    if (!ok)
        return valor;
    // Ten fixed decimals avoid exponents and hide binary rounding: "1.5E3" becomes "1500" and
    // "0.30000000000000004" becomes "0,3". A value that is no number was returned untouched above.
    QString texto = QString::number(n, 'f', 10);
    if (texto.contains(u'.')) {
        while (texto.endsWith(u'0'))
            texto.chop(1);
        if (texto.endsWith(u'.'))
            texto.chop(1);
    }
    return texto.replace(u'.', u',');
}

// Column number (1-based) of a reference such as "AB12".
int colunaDaReferencia(QStringView referencia)
{
    int coluna = 0;
    for (const QChar c : referencia) {
        if (c < u'A' || c > u'Z')
            break;
        // Letters are digits from 1 to 26: "AB12" gives 1, then 1 * 26 + 2 = 28, and stops at the
        // "1".
        coluna = coluna * 26 + (c.unicode() - u'A' + 1);
        // 16384 is the last column of an .xlsx sheet. Testing inside the loop also keeps a long
        // run of letters from overflowing.
        if (coluna > 16384)
            return -1;
    }
    return coluna;
}

QString caminhoDaPrimeiraFolha(const Pacote &pacote)
{
    QString id;
    QXmlStreamReader livro(pacote.ler(QStringLiteral("xl/workbook.xml")));
    while (!livro.atEnd() && id.isEmpty()) {
        livro.readNext();
        if (livro.isStartElement() && livro.name() == u"sheet") {
            for (const QXmlStreamAttribute &a : livro.attributes()) {
                // name() leaves out the prefix, so this matches "r:id", the key into the
                // relationships part, and not "sheetId".
                if (a.name() == u"id")
                    id = a.value().toString();
            }
        }
    }
    if (id.isEmpty())
        throw pacote.naoEPlanilha();
    QXmlStreamReader relacoes(pacote.ler(QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!relacoes.atEnd()) {
        relacoes.readNext();
        if (relacoes.isStartElement() && relacoes.name() == u"Relationship"
            && relacoes.attributes().value(QLatin1StringView("Id")) == id) {
            QString alvo = relacoes.attributes().value(QLatin1StringView("Target")).toString();
            // A target starting with "/" counts from the package root, others from the workbook's
            // folder: "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" name the same entry.
            // Zip entries carry no leading slash.
            if (alvo.startsWith(u'/'))
                return alvo.mid(1);
            return QStringLiteral("xl/") + alvo;
        }
    }
    throw pacote.naoEPlanilha();
}

bool usaSistema1904(const Pacote &pacote)
{
    QXmlStreamReader livro(pacote.ler(QStringLiteral("xl/workbook.xml")));
    while (!livro.atEnd()) {
        livro.readNext();
        if (livro.isStartElement() && livro.name() == u"workbookPr") {
            // A missing attribute gives an empty view and so the 1900 system, as does a workbook
            // without this element.
            const QStringView valor = livro.attributes().value(QLatin1StringView("date1904"));
            return valor == u"1" || valor == u"true";
        }
    }
    return false;
}

} // namespace

QString NomeDaColuna(int coluna)
{
    QString nome;
    // The inverse of colunaDaReferencia. There is no zero digit, hence the n - 1: 26 gives "Z" and
    // 27 gives "AA". Zero or less gives an empty name.
    for (int n = coluna; n > 0; n = (n - 1) / 26)
        nome.prepend(QChar(u'A' + (n - 1) % 26));
    return nome;
}

Planilha LerCsv(QByteArrayView bytes)
{
    const QString texto = decodificar(bytes);
    const QChar separador = separadorDe(texto);
    Planilha p;
    QStringList linha;
    QString celula;
    bool entreAspas = false;
    bool celulaComAspas = false;
    const auto fecharCelula = [&] {
        // Spaces inside quotes were put there on purpose and stay; an unquoted cell is trimmed.
        linha.append(celulaComAspas ? celula : celula.trimmed());
        celula.clear();
        celulaComAspas = false;
    };
    const auto fecharLinha = [&] {
        fecharCelula();
        if (!vazia(linha)) {
            // One row more than the limit is admitted, which leaves room for the header. Blank
            // rows are dropped before the count.
            if (p.linhas.size() >= MaximoDeLinhas + 1)
                throw linhasDemais();
            p.linhas.append(linha);
        }
        linha.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (entreAspas) {
            // Inside quotes a doubled quote stands for one: "a ""b""" is read as a "b". Separators
            // and line breaks there are plain text.
            if (c == u'"' && i + 1 < texto.size() && texto[i + 1] == u'"') {
                celula += u'"';
                ++i;
            } else if (c == u'"') {
                entreAspas = false;
            } else {
                celula += c;
            }
        } else if (c == u'"' && celula.trimmed().isEmpty()) {
            // A quote opens a quoted cell only when nothing but blanks precedes it, and those
            // blanks are discarded. In 5" tubo it stays an ordinary character.
            entreAspas = true;
            celulaComAspas = true;
            celula.clear();
        } else if (c == separador) {
            fecharCelula();
        } else if (c == u'\n' || c == u'\r') {
            // CR LF is one line end; a lone CR or LF also counts.
            if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
                ++i;
            fecharLinha();
        } else {
            celula += c;
        }
        if (celula.size() > MaximoPorCelula)
            throw celulaGrande(p.linhas.size() + 1, int(linha.size()) + 1);
    }
    // Keeps a last line that has no line break. After a final break both are empty and no row is
    // added.
    if (!celula.isEmpty() || !linha.isEmpty())
        fecharLinha();
    return p;
}

Planilha LerXlsx(const QString &arquivo)
{
    const Pacote pacote(arquivo);
    // The shared texts and the styles are optional parts, so their absence is no error; a missing
    // workbook or sheet makes ler throw.
    const QStringList textos = pacote.tem(QStringLiteral("xl/sharedStrings.xml"))
                                   ? textosCompartilhados(pacote.ler(QStringLiteral("xl/sharedStrings.xml")))
                                   : QStringList();
    const QSet<int> datas = pacote.tem(QStringLiteral("xl/styles.xml"))
                                ? estilosDeData(pacote.ler(QStringLiteral("xl/styles.xml")))
                                : QSet<int>();
    const bool sistema1904 = usaSistema1904(pacote);
    QXmlStreamReader xml(pacote.ler(caminhoDaPrimeiraFolha(pacote)));

    Planilha p;
    QStringList linha;
    qsizetype numeroDaLinha = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"row") {
            bool ok = false;
            const qsizetype r = xml.attributes().value(QLatin1StringView("r")).toLongLong(&ok);
            // The row number is optional in the format; without it the row follows the previous
            // one.
            numeroDaLinha = ok ? r : numeroDaLinha + 1;
            // Tests the row's number in the sheet, so unlike in LerCsv the blank rows above it
            // count towards the limit.
            if (numeroDaLinha > MaximoDeLinhas + 1)
                throw linhasDemais();
            linha.clear();
        } else if (xml.isEndElement() && xml.name() == u"row") {
            if (!vazia(linha)) {
                // Rows the file leaves out are empty: they are not rows of the import.
                p.linhas.append(linha);
            }
        } else if (xml.isStartElement() && xml.name() == u"c") {
            const QXmlStreamAttributes a = xml.attributes();
            int coluna = colunaDaReferencia(a.value(QLatin1StringView("r")));
            // A cell without a usable reference goes just after the last one read.
            if (coluna <= 0)
                coluna = int(linha.size()) + 1;
            const QString tipo = a.value(QLatin1StringView("t")).toString();
            const int estilo = a.value(QLatin1StringView("s")).toInt();
            QString valor;
            QString emLinha;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == u"c")
                    break;
                if (xml.isStartElement() && xml.name() == u"v")
                    valor = xml.readElementText();
                else if (xml.isStartElement() && xml.name() == u"is")
                    emLinha = textoDoElemento(xml, QStringLiteral("is"));
            }
            QString texto;
            if (tipo == u"s") {
                bool ok = false;
                const int i = valor.toInt(&ok);
                // value() gives an empty text for an index outside the shared list.
                texto = ok ? textos.value(i) : QString();
            } else if (tipo == u"inlineStr") {
                texto = emLinha;
            } else if (tipo == u"str" || tipo == u"e" || tipo == u"d") {
                texto = valor; // a formula's cached text, an error code, an ISO date
            } else if (tipo == u"b") {
                texto = valor == u"1" ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
            } else if (!valor.isEmpty()) {
                bool ok = false;
                const double numero = valor.toDouble(&ok);
                // No type, or "n", means a number, and only the cell's style tells a date from an
                // amount.
                texto = ok && datas.contains(estilo) ? dataDoNumero(numero, sistema1904) : textoDoNumero(valor);
            }
            if (texto.size() > MaximoPorCelula)
                throw celulaGrande(numeroDaLinha, coluna);
            // The file may leave out empty cells: with only A1 and D1 present, the row grows to
            // four and B and C stay empty, so columns keep their positions.
            while (linha.size() < coluna)
                linha.append(QString());
            linha[coluna - 1] = texto.trimmed();
        }
    }
    // Malformed XML also ends the loop; without this test a truncated sheet would be imported as a
    // shorter one.
    if (xml.hasError())
        throw pacote.naoEPlanilha();
    return p;
}

Planilha Ler(const QString &arquivo)
{
    const QString sufixo = QFileInfo(arquivo).suffix().toLower();
    if (sufixo != u"csv" && sufixo != u"xlsx") {
        throw Erro(QStringLiteral("O arquivo \"%1\" não é uma planilha .csv nem .xlsx.")
                       .arg(QDir::toNativeSeparators(arquivo)));
    }
    Planilha p;
    if (sufixo == u"xlsx") {
        p = LerXlsx(arquivo);
    } else {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("Não foi possível ler \"%1\": %2").arg(QDir::toNativeSeparators(arquivo), f.errorString()));
        // Checked before readAll brings the whole file into memory.
        if (f.size() > MaximoDaParte)
            throw Erro(QStringLiteral("A planilha \"%1\" é grande demais para ser importada.")
                           .arg(QDir::toNativeSeparators(arquivo)));
        p = LerCsv(f.readAll());
    }
    // Covers both formats, and also a file whose rows are all blank, since the readers drop those.
    if (p.linhas.isEmpty())
        throw Erro(QStringLiteral("A planilha \"%1\" está vazia.").arg(QDir::toNativeSeparators(arquivo)));
    return p;
}

} // namespace Planilhas
