/*
 * Turns a spreadsheet of titles into protest requests and produces the template to fill in.
 * Colunas is the shared table: Modelo prints it, and Analisar matches the file's headers against
 * it. Analisar first reads the rows into Linha records, then joins neighbouring rows with the same
 * parties and protest type, then fills one Requerimento per group through LinhaDeTitulo and has
 * Remessa::VerificarRequerimento judge it. Problems are gathered as text on the rows, and a single
 * one holds back the whole request.
 */
#include "app/core/importacao.h"

#include "entry/core/catalogo_de_titulos.h"
#include "entry/core/linha_de_titulo.h"
#include "entry/core/regras_dos_campos.h"
#include "entry/core/requerimento_inicial.h"
#include "funcoes/textos.h"

#include <QHash>
#include <QRegularExpression>

namespace Importacao {

namespace {

// The order is shared with Colunas(), which Analisar indexes by these values, so a column added,
// moved or removed here must change there in the same place. Credor to CepDevedor2 must stay one
// unbroken run, since chaveDoRequerimento walks it to build the grouping key.
enum Col {
    Credor, DocCredor, EndCredor, BairroCredor, CidadeCredor, UfCredor, CepCredor,
    Endossante, DocEndossante,
    Devedor, DocDevedor, EndDevedor, BairroDevedor, CidadeDevedor, UfDevedor, CepDevedor,
    Devedor2, DocDevedor2, EndDevedor2, BairroDevedor2, CidadeDevedor2, UfDevedor2, CepDevedor2,
    Especie, Numero, Emissao, Vencimento, ValorOriginal, Valor, NossoNumero, Aceite, Endosso, Declaracao,
    DescricaoDosJuros, TipoDeProtesto,
    QuantasColunas
};

const QString Apresentante = QStringLiteral("APRESENTANTE");

// A header as typed: no accents, no case, no blanks or signs.
QString chave(const QString &nome)
{
    // Accents are folded before the filter below, which would otherwise drop the accented letter:
    // "Endereço do credor" gives ENDERECODOCREDOR, not ENDEREODOCREDOR.
    const QString semAcentos = Funcoes::SemAcentos(nome).toUpper();
    QString c;
    c.reserve(semAcentos.size());
    for (const QChar ch : semAcentos) {
        if ((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9'))
            c += ch;
    }
    return c;
}

// Typed text as the entry form leaves it: capitals, accents folded for names,
// places and addresses.
QString nome(const QString &texto)
{
    return Funcoes::MaiusculasComAcento(Funcoes::SemAcentos(texto.simplified()));
}

// A CEP typed with or without its signs: its digits.
QString cep(const QString &texto)
{
    QString digitos;
    for (const QChar ch : texto) {
        if (ch >= u'0' && ch <= u'9')
            digitos += ch;
    }
    return digitos;
}

// A day as the spreadsheet holds it: dd/mm/yyyy, or a spreadsheet's day number
// of five digits (from 1927 on): four digits are more likely a year typed alone
// than a day of the 1900s' first decades.
std::optional<QDate> data(const QString &texto)
{
    static const QRegularExpression dia(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression serial(QStringLiteral("^\\d{5}$"));
    const QRegularExpressionMatch m = dia.match(texto);
    if (m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    if (serial.match(texto).hasMatch()) {
        const int n = texto.toInt();
        // Spreadsheets count a 29 February 1900 that never existed, so from 61 (1 March 1900) on
        // the base is 30 December 1899, and below that one day later. 45296 gives 5 January 2024;
        // a number below 61 gets here only with leading zeros, as "00059".
        return QDate(1899, 12, 30).addDays(n >= 61 ? n : n + 1);
    }
    return std::nullopt;
}

// An amount with "," as the decimal separator ("1.234,56" or "1234,5"), cut
// (not rounded) to cents; nullopt when it is no amount.
std::optional<qint64> centavos(const QString &texto)
{
    // Dots are accepted only before full groups of three: "1.234" is 1234 whole units, while
    // "1.23" and "1234.56" do not match. No sign is allowed, so a negative amount is refused.
    static const QRegularExpression valor(QStringLiteral("^(?:R\\$\\s*)?(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?$"));
    const QRegularExpressionMatch m = valor.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    QString inteiro = m.captured(1);
    inteiro.remove(u'.');
    // Twelve digits at most keep the product with 100 far inside qint64; toLongLong would return 0
    // for a number too long for it.
    if (inteiro.size() > 12)
        return std::nullopt;
    // Padding before the cut covers a missing or one-digit fraction: "5" becomes "500" and then
    // 50, an empty one 00, and "569" is cut to 56. So "1234,5" gives 123450 cents.
    const QString decimais = (m.captured(2) + QStringLiteral("00")).left(2);
    return inteiro.toLongLong() * 100 + decimais.toLongLong();
}

// One data row put in Col order, whatever the order in the file. A column the file lacks reads as
// empty text, the same as a blank cell.
struct Linha {
    QStringList celulas; // by Col
    QString texto(Col c) const { return celulas.value(c).trimmed(); }
};

// What groups rows into one request: the parties and the protest type.
QString chaveDoRequerimento(const Linha &l)
{
    // chave makes "529.982.247-25" and "52998224725" group together. It leaves only letters and
    // digits, so the "|" cannot occur inside a part and keeps "AB", "C" apart from "A", "BC". A
    // blank protest type differs from COMUM and starts another request.
    QStringList partes;
    for (int c = Credor; c <= CepDevedor2; ++c)
        partes.append(chave(l.texto(Col(c))));
    partes.append(chave(l.texto(TipoDeProtesto)));
    return partes.join(u'|');
}

} // namespace

// Built once, in the order of Col. Headers are matched by these names, so they must stay distinct
// after chave.
const QList<Coluna> &Colunas()
{
    static const QList<Coluna> colunas{
        {QStringLiteral("Credor"), QStringLiteral("nome, ou APRESENTANTE (ou vazio) para o próprio apresentante"),
         QStringLiteral("APRESENTANTE")},
        {QStringLiteral("CPF/CNPJ do credor"), QStringLiteral("só quando o credor não é o apresentante"), QString()},
        {QStringLiteral("Endereço do credor"), QStringLiteral("texto"), QString()},
        {QStringLiteral("Bairro do credor"), QStringLiteral("texto"), QString()},
        {QStringLiteral("Cidade do credor"), QStringLiteral("texto"), QString()},
        {QStringLiteral("UF do credor"), QStringLiteral("sigla, como RO"), QString()},
        {QStringLiteral("CEP do credor"), QStringLiteral("8 dígitos"), QString()},
        {QStringLiteral("Credor endossante"), QStringLiteral("nome, ou APRESENTANTE (ou vazio)"), QStringLiteral("APRESENTANTE")},
        {QStringLiteral("CPF/CNPJ do endossante"), QStringLiteral("só quando não é o apresentante"), QString()},
        {QStringLiteral("Devedor"), QStringLiteral("nome"), QStringLiteral("JOAO DA SILVA")},
        {QStringLiteral("CPF/CNPJ do devedor"), QStringLiteral("com ou sem pontuação"), QStringLiteral("529.982.247-25")},
        {QStringLiteral("Endereço do devedor"), QStringLiteral("texto"), QStringLiteral("RUA DAS FLORES 10")},
        {QStringLiteral("Bairro do devedor"), QStringLiteral("texto"), QStringLiteral("CENTRO")},
        {QStringLiteral("Cidade do devedor"), QStringLiteral("texto"), QStringLiteral("JI-PARANA")},
        {QStringLiteral("UF do devedor"), QStringLiteral("sigla, como RO"), QStringLiteral("RO")},
        {QStringLiteral("CEP do devedor"), QStringLiteral("8 dígitos"), QStringLiteral("76900000")},
        {QStringLiteral("2º devedor"), QStringLiteral("nome do devedor solidário, ou vazio"), QString()},
        {QStringLiteral("CPF/CNPJ do 2º devedor"), QStringLiteral("com ou sem pontuação"), QString()},
        {QStringLiteral("Endereço do 2º devedor"), QStringLiteral("texto"), QString()},
        {QStringLiteral("Bairro do 2º devedor"), QStringLiteral("texto"), QString()},
        {QStringLiteral("Cidade do 2º devedor"), QStringLiteral("texto"), QString()},
        {QStringLiteral("UF do 2º devedor"), QStringLiteral("sigla, como RO"), QString()},
        {QStringLiteral("CEP do 2º devedor"), QStringLiteral("8 dígitos"), QString()},
        {QStringLiteral("Espécie"), QStringLiteral("código da espécie, como DM, DMI, CH"), QStringLiteral("DM")},
        {QStringLiteral("Número do título"), QStringLiteral("texto"), QStringLiteral("NF1234")},
        {QStringLiteral("Emissão"), QStringLiteral("dd/mm/aaaa"), QStringLiteral("05/01/2024")},
        {QStringLiteral("Vencimento"), QStringLiteral("dd/mm/aaaa"), QStringLiteral("05/02/2024")},
        {QStringLiteral("Valor original"), QStringLiteral("valor com vírgula, como 1234,56"), QStringLiteral("1234,56")},
        {QStringLiteral("Valor a protestar"), QStringLiteral("valor com vírgula, como 1234,56"), QStringLiteral("1234,56")},
        {QStringLiteral("Nosso número"), QStringLiteral("texto"), QStringLiteral("NN1234")},
        {QStringLiteral("Aceite"), QStringLiteral("A (com aceite) ou N (sem aceite)"), QStringLiteral("N")},
        {QStringLiteral("Endosso"), QStringLiteral("M (mandatário), T (translativo) ou vazio (em branco)"),
         QStringLiteral("M")},
        {QStringLiteral("Declaração"), QStringLiteral("letra da declaração, como A"), QStringLiteral("A")},
        {QStringLiteral("Descrição dos juros"),
         QStringLiteral("obrigatória quando a conta pede a explicação e os valores diferem"), QString()},
        {QStringLiteral("Tipo de protesto"), QStringLiteral("COMUM ou FALIMENTAR"), QStringLiteral("COMUM")},
    };
    return colunas;
}

// Three rows: names, expected forms and an example. The example row is ordinary data, so a
// template imported unchanged has that title analysed too.
QByteArray Modelo()
{
    QStringList nomes, formas, exemplos;
    // A separator or quote inside a cell would break the row, so such text is wrapped in quotes
    // and its own quotes are doubled: a;"b" becomes "a;""b""".
    const auto celula = [](QString texto) {
        if (texto.contains(u';') || texto.contains(u'"'))
            texto = u'"' + texto.replace(u'"', QStringLiteral("\"\"")) + u'"';
        return texto;
    };
    for (const Coluna &c : Colunas()) {
        nomes.append(celula(c.nome));
        formas.append(celula(c.forma));
        exemplos.append(celula(c.exemplo));
    }
    // The comment row starts with "#": the import skips it.
    formas[0] = celula(QStringLiteral("# ") + Colunas().first().forma);
    // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding of the accented names. The parentheses keep it out of toUtf8(), which converts the
    // joined rows alone.
    return "\xEF\xBB\xBF" + (nomes.join(u';') + QStringLiteral("\r\n") + formas.join(u';') + QStringLiteral("\r\n")
                             + exemplos.join(u';') + QStringLiteral("\r\n"))
                                .toUtf8();
}

// Meaningful once Analisar has finished: by then each row of a refused request carries at least
// one message, so this counts the rows of the valid requests.
int Resultado::linhasValidas() const
{
    return int(std::count_if(linhas.cbegin(), linhas.cend(), [](const LinhaImportada &l) { return l.problemas.isEmpty(); }));
}

// base is copied into each request, so a field the rows do not set keeps its value from there.
// explica says whether a title whose two amounts differ needs a description of the interest.
Resultado Analisar(const Planilha &planilha, const Requerimento &base, bool explica)
{
    Resultado r;
    if (planilha.linhas.isEmpty()) {
        r.problemasDoArquivo.append(QStringLiteral("A planilha não tem a linha de cabeçalho com os nomes das colunas."));
        return r;
    }
    // Which column of the file holds which field; unknown ones are named and left out.
    QHash<QString, int> conhecidas;
    for (int c = 0; c < QuantasColunas; ++c)
        conhecidas.insert(chave(Colunas()[c].nome), c);
    const QStringList &cabecalho = planilha.linhas.first();
    // Indexed by file column, holding a Col or -1 for none: the headers "Espécie", "Obs",
    // "Devedor" give 23, -1, 9.
    QList<int> campoDaColuna(cabecalho.size(), -1);
    for (int i = 0; i < cabecalho.size(); ++i) {
        if (cabecalho[i].trimmed().isEmpty())
            continue;
        const int c = conhecidas.value(chave(cabecalho[i]), -1);
        if (c < 0)
            r.problemasDoArquivo.append(QStringLiteral("A coluna \"%1\" (coluna %2) não é uma das colunas da importação e "
                                                       "foi deixada de lado.")
                                            .arg(cabecalho[i], Planilhas::NomeDaColuna(i + 1)));
        else
            campoDaColuna[i] = c;
    }
    const auto nomeDaColuna = [&](Col c) {
        const int i = int(campoDaColuna.indexOf(c));
        return i >= 0 ? Planilhas::NomeDaColuna(i + 1) : Colunas()[c].nome;
    };

    // Rows to titles, grouped into requests.
    QList<Linha> linhas;
    for (qsizetype i = 1; i < planilha.linhas.size(); ++i) {
        const QStringList &celulas = planilha.linhas[i];
        if (celulas.value(0).trimmed().startsWith(u'#'))
            continue; // the template's comment row
        Linha l;
        l.celulas = QStringList(QuantasColunas, QString());
        // A row may be shorter or longer than the header: missing cells stay empty and cells past
        // the last header are dropped. If two headers name the same field, the later column's cell
        // is kept.
        for (int j = 0; j < celulas.size() && j < campoDaColuna.size(); ++j) {
            if (campoDaColuna[j] >= 0)
                l.celulas[campoDaColuna[j]] = celulas[j];
        }
        linhas.append(l);
        // linhas and r.linhas grow together, so one index serves both from here on. The header
        // counts as row 1, so the row after it is 2. The request number stays 0 until the grouping
        // sets it, counting from 1.
        r.linhas.append({int(i) + 1, 0, {}});
    }

    QString chaveAnterior;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString k = chaveDoRequerimento(linhas[i]);
        // Only the row just before is compared, so parties in the order A, A, B, A give three
        // requests. A request that already has NumeroDeLinhas titles is followed by a new one with
        // the same parties. isEmpty() must come first, since last() needs an element.
        if (r.requerimentos.isEmpty() || k != chaveAnterior || r.requerimentos.last().titulos() >= NumeroDeLinhas) {
            RequerimentoImportado novo;
            novo.requerimento = base;
            r.requerimentos.append(novo);
        }
        chaveAnterior = k;
        r.requerimentos.last().linhas.append(int(i));
        r.linhas[i].requerimento = int(r.requerimentos.size());
    }

    for (RequerimentoImportado &imp : r.requerimentos) {
        Requerimento &req = imp.requerimento;
        Remessa::EstadoDaEntrada &estado = imp.estado;
        // The first row speaks for the group: the others have the same key, so their party cells
        // differ at most in what chave ignores. A group is never empty, as it is created together
        // with its first row.
        const Linha &primeira = linhas[imp.linhas.first()];
        QStringList problemasDoRequerimento;
        // The treated text is stored even when it is not valid, and the failure is noted in estado
        // for the check at the end. An empty document is not marked invalid.
        const auto documento = [&](Campo campo, const QString &texto) {
            const DocumentoTratado d = TratarDocumento(texto);
            req.setTexto(campo, d.texto);
            estado.documentoInvalido.insert(campo, !texto.isEmpty() && !d.valido);
        };

        // The creditor and the endorser: the presenter, as the session starts, unless named.
        const QString credor = primeira.texto(Credor);
        imp.credorEhApresentante = credor.isEmpty() || chave(credor) == chave(Apresentante);
        // When the presenter is the creditor, the fields copied from base stand and the row's
        // document and address cells are not used, though they still count in the grouping key.
        if (!imp.credorEhApresentante) {
            req.setTexto(Campo::Credoratual, nome(credor));
            documento(Campo::CNPJcred, primeira.texto(DocCredor));
            req.setTexto(Campo::Endecred, nome(primeira.texto(EndCredor)));
            req.setTexto(Campo::Bairrocred, nome(primeira.texto(BairroCredor)));
            req.setTexto(Campo::cidadecred, nome(primeira.texto(CidadeCredor)));
            req.setTexto(Campo::ufcred, primeira.texto(UfCredor).toUpper());
            req.setTexto(Campo::cepcred, cep(primeira.texto(CepCredor)));
        }
        const QString endossante = primeira.texto(Endossante);
        imp.endossanteEhApresentante = endossante.isEmpty() || chave(endossante) == chave(Apresentante);
        if (!imp.endossanteEhApresentante) {
            req.setTexto(Campo::credendossante, nome(endossante));
            documento(Campo::cnpjcredendossante, primeira.texto(DocEndossante));
        }

        req.setTexto(Campo::devedor1, nome(primeira.texto(Devedor)));
        documento(Campo::cnpjdev1, primeira.texto(DocDevedor));
        req.setTexto(Campo::enddev1, nome(primeira.texto(EndDevedor)));
        req.setTexto(Campo::bairodev1, nome(primeira.texto(BairroDevedor)));
        req.setTexto(Campo::cidadedev1, nome(primeira.texto(CidadeDevedor)));
        req.setTexto(Campo::ufdev1, primeira.texto(UfDevedor).toUpper());
        req.setTexto(Campo::cepdev1, cep(primeira.texto(CepDevedor)));
        // The name alone decides: without it the other cells of the second debtor are left unused.
        estado.solidario = !primeira.texto(Devedor2).isEmpty();
        if (estado.solidario) {
            req.setTexto(Campo::devedor2, nome(primeira.texto(Devedor2)));
            documento(Campo::cnpjdev2, primeira.texto(DocDevedor2));
            req.setTexto(Campo::enddev2, nome(primeira.texto(EndDevedor2)));
            req.setTexto(Campo::bairrodev2, nome(primeira.texto(BairroDevedor2)));
            req.setTexto(Campo::cidadedev2, nome(primeira.texto(CidadeDevedor2)));
            req.setTexto(Campo::ufdev2, primeira.texto(UfDevedor2).toUpper());
            req.setTexto(Campo::cepdev2, cep(primeira.texto(CepDevedor2)));
        }

        const QString tipo = chave(primeira.texto(TipoDeProtesto));
        estado.comum = tipo == u"COMUM";
        estado.falimentar = tipo == u"FALIMENTAR";
        // The mark that does not apply is written as empty, so one carried over from base does not
        // remain beside the other.
        req.setTexto(Campo::comun, estado.comum ? QStringLiteral("X") : QString());
        req.setTexto(Campo::falimentar, estado.falimentar ? QStringLiteral("X") : QString());
        if (!tipo.isEmpty() && !estado.comum && !estado.falimentar)
            problemasDoRequerimento.append(QStringLiteral("Coluna %1: \"%2\" não é um tipo de protesto; use COMUM ou "
                                                          "FALIMENTAR.")
                                               .arg(nomeDaColuna(TipoDeProtesto), primeira.texto(TipoDeProtesto)));

        // The title lines, each through the line rules of the entry form.
        for (int n = 1; n <= imp.titulos(); ++n) {
            const int indice = imp.linhas[n - 1];
            const Linha &l = linhas[indice];
            QStringList &problemas = r.linhas[indice].problemas;
            const auto campo = [n](CampoLinha c) { return CampoDaLinha(c, n); };
            // Works on req itself: the species is chosen first, then linha is asked which of the
            // other choices are open, and values already set are read back from req.
            LinhaDeTitulo linha(n, req);
            const QString codigo = l.texto(Especie).toUpper();
            // The whole code must match, so DM does not find DMI. The "::" is needed because
            // Especie alone is the Col enumerator here.
            const auto especie = std::find_if(Especies().cbegin(), Especies().cend(),
                                              [&codigo](const ::Especie &e) { return e.codigo == codigo; });
            if (especie != Especies().cend()) {
                linha.escolherEspecie(int(especie - Especies().cbegin()));
                estado.especieEscolhida[n - 1] = true;
            } else if (!codigo.isEmpty()) {
                problemas.append(QStringLiteral("Coluna %1: \"%2\" não é o código de uma espécie de título.")
                                     .arg(nomeDaColuna(Especie), l.texto(Especie)));
            }
            // A filled cell other than A or N is a problem. An open field takes choice 0 for A or
            // 1 for N; a closed one accepts the cell only if it repeats what the field already
            // holds. An empty cell changes nothing.
            const QString aceite = l.texto(Aceite).toUpper();
            if (!aceite.isEmpty() && aceite != u"A" && aceite != u"N")
                problemas.append(QStringLiteral("Coluna %1: \"%2\" não é um aceite; use A ou N.").arg(nomeDaColuna(Aceite), l.texto(Aceite)));
            else if (!aceite.isEmpty() && linha.aceiteAberto())
                linha.escolherAceite(aceite == u"A" ? 0 : 1);
            else if (!aceite.isEmpty() && req.texto(campo(CampoLinha::Aceite)) != aceite)
                problemas.append(QStringLiteral("Coluna %1: a espécie %2 não aceita o aceite \"%3\".")
                                     .arg(nomeDaColuna(Aceite), codigo, aceite));
            // Unlike the aceite, an empty cell is a choice of its own: on an open field M picks 1,
            // T picks 2 and empty picks 0.
            const QString endosso = l.texto(Endosso).toUpper();
            if (!endosso.isEmpty() && endosso != u"M" && endosso != u"T")
                problemas.append(QStringLiteral("Coluna %1: \"%2\" não é um endosso; use M, T ou deixe vazio.")
                                     .arg(nomeDaColuna(Endosso), l.texto(Endosso)));
            else if (linha.endossoAberto())
                linha.escolherEndosso(endosso == u"M" ? 1 : endosso == u"T" ? 2 : 0);
            const QString declaracao = l.texto(Declaracao).toUpper();
            if (!declaracao.isEmpty()) {
                // The cell is compared with the first letter of each item, so it must hold that
                // letter alone. With the field closed, or no such item, it passes only when it
                // agrees with the value already in req.
                const QStringList &itens = linha.declaracoes();
                const auto item = std::find_if(itens.cbegin(), itens.cend(),
                                               [&declaracao](const QString &i) { return i.left(1) == declaracao; });
                if (item != itens.cend() && linha.declaracaoAberta())
                    linha.escolherDeclaracao(int(item - itens.cbegin()));
                else if (req.texto(campo(CampoLinha::Declara)) != declaracao)
                    problemas.append(QStringLiteral("Coluna %1: a espécie %2 não tem a declaração \"%3\".")
                                         .arg(nomeDaColuna(Declaracao), codigo, l.texto(Declaracao)));
            }
            // These two are written even when empty, unlike the dates and amounts below, where an
            // empty cell leaves the field alone.
            req.setTexto(campo(CampoLinha::Numero), l.texto(Numero).toUpper());
            req.setTexto(campo(CampoLinha::NossoNumero), l.texto(NossoNumero).toUpper());
            for (const auto &[coluna, campoDaData] : {std::pair(Emissao, CampoLinha::DataEmissao),
                                                      std::pair(Vencimento, CampoLinha::Vencimento)}) {
                if (l.texto(coluna).isEmpty())
                    continue;
                if (const std::optional<QDate> d = data(l.texto(coluna)))
                    req.setData(campo(campoDaData), *d);
                else
                    problemas.append(QStringLiteral("Coluna %1: \"%2\" não é uma data no formato dd/mm/aaaa.")
                                         .arg(nomeDaColuna(coluna), l.texto(coluna)));
            }
            for (const auto &[coluna, campoDoValor] : {std::pair(ValorOriginal, CampoLinha::ValorOriginal),
                                                       std::pair(Valor, CampoLinha::Valor)}) {
                if (l.texto(coluna).isEmpty())
                    continue;
                if (const std::optional<qint64> v = centavos(l.texto(coluna)))
                    req.setCentavos(campo(campoDoValor), *v);
                else
                    problemas.append(QStringLiteral("Coluna %1: \"%2\" não é um valor; escreva como 1234,56.")
                                         .arg(nomeDaColuna(coluna), l.texto(coluna)));
            }
            const QString descricao = l.texto(DescricaoDosJuros).toUpper();
            if (!descricao.isEmpty())
                imp.descricoes.guardar(n, descricao);
            // Read back from req after the amounts were stored, so "1.234,5" and "1234,50" are
            // equal. A missing original asks for nothing, while a missing Valor counts as
            // different: 1234,56 against 1300,00 or against no amount needs the description when
            // explica is set.
            const std::optional<qint64> original = req.centavos(campo(CampoLinha::ValorOriginal));
            if (explica && original && original != req.centavos(campo(CampoLinha::Valor)) && descricao.isEmpty())
                problemas.append(QStringLiteral("Coluna %1: o valor a protestar difere do valor original e a conta pede "
                                                "a descrição dos juros e acréscimos.")
                                     .arg(nomeDaColuna(DescricaoDosJuros)));
        }

        // The add action's own checks, in their order and words.
        if (const std::optional<QString> recusa = Remessa::VerificarRequerimento(req, estado))
            problemasDoRequerimento.append(*recusa);
        // The check above had to wait for the title loop, since it judges the filled req and
        // estado; it adds at most one refusal.
        bool algum = !problemasDoRequerimento.isEmpty();
        for (int indice : imp.linhas) {
            r.linhas[indice].problemas += problemasDoRequerimento;
            algum = algum || !r.linhas[indice].problemas.isEmpty();
        }
        // A request enters whole or not at all: one row's problem holds back all its rows.
        if (algum) {
            // Rows with no message of their own get this one, so a bad date in the second of three
            // rows marks the first and third too.
            for (int indice : imp.linhas) {
                if (r.linhas[indice].problemas.isEmpty())
                    r.linhas[indice].problemas.append(
                        QStringLiteral("Outra linha do mesmo requerimento tem problema: o requerimento entra inteiro "
                                       "ou não entra."));
            }
        }
        imp.valido = !algum;
    }
    return r;
}

} // namespace Importacao
