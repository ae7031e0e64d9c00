/*
 * Checks the bytes of a remittance file against the three record layouts, against themselves and
 * against the file's name, collecting every problem found instead of stopping at the first. The
 * steps run in a fixed order: the content is cut into lines, the record types give the header and
 * trailer, then fields and totals are compared, and last the name. Each step leans on what the
 * earlier ones left in the shared line list, the two record pointers and the flag that says the
 * order was right. Nothing is thrown for a bad file; the caller gets the list and can ask whether
 * it holds errors or turn it into text.
 */
#include "remessa/core/verificacao_do_arquivo.h"

#include "entry/core/catalogo_de_titulos.h"
#include "funcoes/documentos.h"
#include "remessa/core/layout.h"

#include <QDate>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

namespace Remessa {

namespace {

// An empty view answers false, so a true answer means there is at least one digit to convert.
bool digitos(QByteArrayView v)
{
    return !v.isEmpty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Precondition: digits only, since nothing is checked here; callers test with digitos first.
// "0042" goes 0, 0, 4, 42. Up to 18 digits fit in qint64.
qint64 numero(QByteArrayView v)
{
    qint64 n = 0;
    for (char c : v)
        n = n * 10 + (c - '0');
    return n;
}

// Gives a null date for anything but eight digits, and QDate itself is invalid for an impossible
// day: "31022023" becomes QDate(2023, 2, 31), so isValid() is the one test callers need.
QDate data(QByteArrayView ddmmaaaa)
{
    if (!digitos(ddmmaaaa) || ddmmaaaa.size() != 8)
        return {};
    return QDate(int(numero(ddmmaaaa.sliced(4, 4))), int(numero(ddmmaaaa.sliced(2, 2))),
                 int(numero(ddmmaaaa.sliced(0, 2))));
}

// Latin-1 maps every byte to one character, so bytes outside ASCII still appear in the message.
// The fill blanks are trimmed, and a blank field shows as "".
QString entreAspas(QByteArrayView v)
{
    return u'"' + QString::fromLatin1(v.data(), v.size()).trimmed() + u'"';
}

const QSet<QByteArray> &Ufs()
{
    static const QSet<QByteArray> ufs{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                      "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return ufs;
}

// Built from the catalogue on the first call and kept, so a kind added there is accepted here
// without another list to update.
const QSet<QByteArray> &CodigosDeEspecie()
{
    static const QSet<QByteArray> codigos = [] {
        QSet<QByteArray> c;
        for (const Especie &e : Especies())
            c.insert(e.codigo.toLatin1());
        return c;
    }();
    return codigos;
}

// The view points into the content given to the checker and owns nothing. Lines count from 1, as
// the sequence fields do.
struct Linha {
    int numero = 0;
    QByteArrayView bytes;
    bool inteira = false; // exactly 600 bytes, so every field can be read
};

// Good for one run: the lines and problems pile up in members, so a second verificar() on the same
// object would repeat them. The content is held as a view and must outlive the object.
class Verificador {
public:
    Verificador(const QString &nome, QByteArrayView conteudo) : nome_(nome), conteudo_(conteudo) {}

    QList<Problema> verificar()
    {
        if (conteudo_.isEmpty()) {
            erro(0, 0, 0, QStringLiteral("conteúdo"), QStringLiteral("arquivo vazio"),
                 QStringLiteral("um cabeçalho, os títulos e um rodapé"));
            // With no header to compare, just the shape of the name is checked.
            verificarNome(nullptr);
            return problemas_;
        }
        separarLinhas();
        // Both point into linhas_, so nothing may be appended to that list once verificarOrdem has
        // set them. Either stays null when its line has the wrong type, and its field checks are
        // then skipped.
        const Linha *cabecalho = nullptr;
        const Linha *rodape = nullptr;
        verificarOrdem(cabecalho, rodape);
        verificarCampos(cabecalho, rodape);
        verificarNome(cabecalho);
        return problemas_;
    }

private:
    void problema(Gravidade g, int linha, int inicio, int fim, const QString &campo, const QString &encontrado,
                  const QString &esperado)
    {
        problemas_.append({g, linha, inicio, fim, campo, encontrado, esperado});
    }
    void erro(int linha, int inicio, int fim, const QString &campo, const QString &encontrado, const QString &esperado)
    {
        problema(Gravidade::Erro, linha, inicio, fim, campo, encontrado, esperado);
    }

    // A field's bytes, its 1-based columns and its name.
    struct Campo {
        QByteArrayView v;
        int inicio, fim;
        const char *nome;
    };
    // Needs a line with inteira set, because slicing a shorter one would run past its end. Offset
    // 10 and width 3 give columns 11 to 13.
    static Campo campo(const Linha &l, const Layout &layout, int c)
    {
        const int largura = layout.campos[c].largura;
        return {l.bytes.sliced(layout.inicio(c), largura), layout.inicio(c) + 1, layout.inicio(c) + largura,
                layout.campos[c].nome};
    }
    void erroNoCampo(const Linha &l, const Campo &c, const QString &esperado)
    {
        erro(l.numero, c.inicio, c.fim, QString::fromLatin1(c.nome), entreAspas(c.v), esperado);
    }

    // Cuts at LF rather than at CR LF, so a line that lacks its CR is still one line and the
    // numbers of those after it stay right. Content that ends in CR LF leaves no empty line
    // behind.
    void separarLinhas()
    {
        qsizetype pos = 0;
        int numeroDaLinha = 0;
        while (pos < conteudo_.size()) {
            ++numeroDaLinha;
            const qsizetype lf = conteudo_.indexOf('\n', pos);
            QByteArrayView l;
            // Leftover bytes that are not 600 long get this one problem and stay out of linhas_,
            // so the line before them is still taken as the last and judged as the trailer.
            if (lf < 0) {
                l = conteudo_.sliced(pos);
                erro(0, 0, 0, QStringLiteral("fim do arquivo"),
                     QStringLiteral("%1 bytes sem CR LF depois do último CR LF").arg(l.size()),
                     QStringLiteral("cada registro seguido de CR LF, e nada depois do último"));
                pos = conteudo_.size();
                // A last record that only lacks its line end is still read; other bytes are not a record.
                if (l.size() != TamanhoDoRegistro)
                    break;
            } else {
                l = conteudo_.sliced(pos, lf - pos);
                pos = lf + 1;
                // The CR goes before the length is measured, so 600 counts the record alone. When
                // it is missing, the problem points one column past the text: 601 for a full
                // record.
                if (l.endsWith('\r')) {
                    l.chop(1);
                } else {
                    erro(numeroDaLinha, int(l.size()) + 1, int(l.size()) + 1, QStringLiteral("fim de linha"),
                         QStringLiteral("LF sem CR"), QStringLiteral("CR LF"));
                }
            }
            if (l.size() != TamanhoDoRegistro) {
                erro(numeroDaLinha, 1, int(l.size()), QStringLiteral("tamanho da linha"),
                     QStringLiteral("%1 bytes").arg(l.size()), QStringLiteral("600 bytes"));
            }
            // One problem per line, at the first such byte. A byte from 0x80 up is caught whether
            // char is signed (negative, below 0x20) or unsigned (above 0x7e).
            const auto fora = std::find_if(l.begin(), l.end(), [](char c) { return c < 0x20 || c > 0x7e; });
            if (fora != l.end()) {
                const int coluna = int(fora - l.begin()) + 1;
                // The cast to quint8 keeps a high byte from printing as a negative number; the
                // padding turns a tab into 0x09.
                erro(numeroDaLinha, coluna, coluna, QStringLiteral("caracteres"),
                     QStringLiteral("o byte 0x%1").arg(QString::number(quint8(*fora), 16).rightJustified(2, u'0')),
                     QStringLiteral("só ASCII imprimível (letras sem acento, dígitos, espaço e sinais)"));
            }
            // A line of the wrong length is kept too: dropping it would shift the positions on
            // which the order and sequence checks rest.
            linhas_.append({numeroDaLinha, l, l.size() == TamanhoDoRegistro});
        }
    }

    void verificarOrdem(const Linha *&cabecalho, const Linha *&rodape)
    {
        const qsizetype antes = problemas_.size();
        // Runs on every way out, the early returns included. It compares the problem count with
        // the one at entry, so problems from separarLinhas do not count against the order.
        const auto fim = qScopeGuard([this, antes] { ordemCerta_ = problemas_.size() == antes; });
        // An empty line answers '\0', which matches no record type, instead of reading a byte that
        // is not there.
        const auto tipo = [](const Linha &l) { return l.bytes.isEmpty() ? '\0' : l.bytes.front(); };
        const auto tipoErrado = [this](const Linha &l, const QString &esperado) {
            erro(l.numero, 1, 1, QStringLiteral("IDREGI"), entreAspas(l.bytes.first(std::min<qsizetype>(1, l.bytes.size()))),
                 esperado);
        };
        if (linhas_.isEmpty())
            return;
        const Linha &primeira = linhas_.first();
        if (tipo(primeira) == '0')
            cabecalho = &primeira;
        else
            tipoErrado(primeira, QStringLiteral("\"0\": a primeira linha é o cabeçalho"));
        // A single line is judged as the header and not as the trailer as well, which would add a
        // second complaint about the same byte.
        if (linhas_.size() < 2) {
            erro(0, 0, 0, QStringLiteral("rodapé"), QStringLiteral("o arquivo tem uma linha só"),
                 QStringLiteral("o rodapé (registro 9) na última linha"));
            return;
        }
        const Linha &ultima = linhas_.last();
        if (tipo(ultima) == '9')
            rodape = &ultima;
        else
            tipoErrado(ultima, QStringLiteral("\"9\": a última linha é o rodapé"));
        // Starts after the header and stops before the last line. With two lines it does not run,
        // so a file without titles passes this step.
        for (qsizetype i = 1; i + 1 < linhas_.size(); ++i) {
            if (tipo(linhas_[i]) != '1')
                tipoErrado(linhas_[i], QStringLiteral("\"1\": entre o cabeçalho e o rodapé só há títulos"));
        }
    }

    // Every numeric field made of digits; answers whether all were.
    bool numericos(const Linha &l, const Layout &layout)
    {
        // Goes on after a bad field, so one pass reports each of them. The later checks stay quiet
        // about a numeric field without digits because this ran first.
        bool todos = true;
        for (int c = 0; c < layout.quantidade(); ++c) {
            if (layout.campos[c].tipo != Tipo::N)
                continue;
            const Campo f = campo(l, layout, c);
            if (!digitos(f.v)) {
                erroNoCampo(l, f, QStringLiteral("só dígitos"));
                todos = false;
            }
        }
        return todos;
    }

    // A numeric field that is no number was reported already.
    void constante(const Linha &l, const Layout &layout, int c, QByteArrayView esperado)
    {
        // Compares the whole field byte by byte, so the expected text must have the field's full
        // width, zeros included: "43" would not match "043".
        const Campo f = campo(l, layout, c);
        if (f.v == esperado || (layout.campos[c].tipo == Tipo::N && !digitos(f.v)))
            return;
        erroNoCampo(l, f, u'"' + QString::fromLatin1(esperado.data(), esperado.size()) + u'"');
    }

    void dataValida(const Linha &l, const Layout &layout, int c)
    {
        // A date of eight zeros is made of digits but is no valid date, so it is reported rather
        // than taken as empty.
        const Campo f = campo(l, layout, c);
        if (digitos(f.v) && !data(f.v).isValid())
            erroNoCampo(l, f, QStringLiteral("uma data válida (ddmmaaaa)"));
    }

    void quantidade(const Linha &l, const Layout &layout, int c, qint64 esperada, const QString &oQue)
    {
        // Compares as numbers, so the zero fill does not matter: "0012" equals 12.
        const Campo f = campo(l, layout, c);
        if (digitos(f.v) && numero(f.v) != esperada)
            erroNoCampo(l, f, QStringLiteral("%1 (%2)").arg(esperada).arg(oQue));
    }

    void verificarCampos(const Linha *cabecalho, const Linha *rodape)
    {
        const Layout &h = LayoutCabecalho();
        const Layout &t = LayoutTransacao();
        const Layout &r = LayoutRodape();
        // Left empty when the header is missing, cut short or has no usable value there. The
        // comparisons in the titles and the trailer are then skipped, so one bad header does not
        // yield a problem for every title.
        QByteArrayView codigo, dataDoArquivo;
        if (cabecalho && cabecalho->inteira) {
            numericos(*cabecalho, h);
            if (digitos(campo(*cabecalho, h, Cabecalho::NROCODPOR).v))
                codigo = campo(*cabecalho, h, Cabecalho::NROCODPOR).v;
            // A wrong date is the header's fault, not the trailer's for differing.
            if (data(campo(*cabecalho, h, Cabecalho::DTMOV).v).isValid())
                dataDoArquivo = campo(*cabecalho, h, Cabecalho::DTMOV).v;
            dataValida(*cabecalho, h, Cabecalho::DTMOV);
            constante(*cabecalho, h, Cabecalho::IDTRRE, "BFO");
            constante(*cabecalho, h, Cabecalho::IDTRDE, "SDT");
            constante(*cabecalho, h, Cabecalho::IDTRTP, "TPR");
            constante(*cabecalho, h, Cabecalho::VERLAY, "043");
            constante(*cabecalho, h, Cabecalho::NRSEQARQ, "0001");
        }

        qint64 registros = 0, titulos = 0, indicacoes = 0, originais = 0, soma = 0;
        bool todasInteiras = true;
        // The lines between the first and the last: the last is the trailer's place.
        for (qsizetype i = 1; i + 1 < linhas_.size(); ++i) {
            const Linha &l = linhas_[i];
            // A line of another type was reported by verificarOrdem, which also cleared
            // ordemCerta_, so the totals are not compared.
            if (l.bytes.isEmpty() || l.bytes.front() != '1')
                continue;
            ++registros;
            if (!l.inteira) {
                // The kind and value of this record cannot be read, so one such line is enough to
                // put the totals in doubt.
                todasInteiras = false;
                continue;
            }
            numericos(l, t);
            verificarTitulo(l, codigo);
            if (campo(l, t, Transacao::NRCONTDEV).v == "1")
                ++titulos;
            // Every whole record falls in one of the two groups, co-debtors included, so for a
            // file of whole records indicacoes + originais equals registros.
            const QByteArrayView especie = campo(l, t, Transacao::ESPECTIT).v;
            if (especie == "DMI" || especie == "DRI" || especie == "CBI")
                ++indicacoes;
            else
                ++originais;
            // Co-debtor records add their value too. One without digits is passed over, since
            // numero needs digits.
            const QByteArrayView valor = campo(l, t, Transacao::SDOTIT).v;
            if (digitos(valor))
                soma += numero(valor);
        }

        // Counts and sums only when every record could be read where it belongs.
        const bool contagemConfiavel = ordemCerta_ && todasInteiras;
        if (cabecalho && cabecalho->inteira && contagemConfiavel) {
            quantidade(*cabecalho, h, Cabecalho::QTREGREM, registros, QStringLiteral("registros de títulos no arquivo"));
            quantidade(*cabecalho, h, Cabecalho::QTTITREM, titulos, QStringLiteral("títulos, sem os codevedores"));
            quantidade(*cabecalho, h, Cabecalho::QTINDREM, indicacoes, QStringLiteral("registros de DMI, DRI e CBI"));
            quantidade(*cabecalho, h, Cabecalho::QTORIREM, originais, QStringLiteral("os demais registros"));
        }
        if (rodape && rodape->inteira) {
            numericos(*rodape, r);
            if (!codigo.isEmpty())
                constante(*rodape, r, Rodape::NROCODPOR, codigo);
            if (!dataDoArquivo.isEmpty())
                constante(*rodape, r, Rodape::DTMOVIM, dataDoArquivo);
            if (contagemConfiavel) {
                // Three records, one of them a co-debtor, two of kind DMI and one of another kind:
                // 3 + 2 + 2 + 1 = 8.
                quantidade(*rodape, r, Rodape::SOMAQTD, registros + titulos + indicacoes + originais,
                           QStringLiteral("a soma das quantidades do arquivo"));
                quantidade(*rodape, r, Rodape::SOMAVAL, soma,
                           QStringLiteral("a soma dos valores a protestar, em centavos"));
            }
            quantidade(*rodape, r, Rodape::NRSEQARQ, rodape->numero, QStringLiteral("o número desta linha"));
        }
    }

    // Expects a whole line on which numericos has run; fields without digits are passed over here
    // on that account.
    void verificarTitulo(const Linha &l, QByteArrayView codigo)
    {
        const Layout &t = LayoutTransacao();
        if (!codigo.isEmpty())
            constante(l, t, Transacao::NROCODPOR, codigo);
        dataValida(l, t, Transacao::DTEMISS);
        dataValida(l, t, Transacao::DTVCTO);
        const QDate emissao = data(campo(l, t, Transacao::DTEMISS).v);
        const QDate vencimento = data(campo(l, t, Transacao::DTVCTO).v);
        // Both dates must be valid to be compared, and the same day passes. The reported columns
        // run from the start of the issue date to the end of the due date.
        if (emissao.isValid() && vencimento.isValid() && emissao > vencimento) {
            const Campo e = campo(l, t, Transacao::DTEMISS);
            erro(l.numero, e.inicio, campo(l, t, Transacao::DTVCTO).fim, QStringLiteral("DTEMISS/DTVCTO"),
                 QStringLiteral("emissão %1 depois do vencimento %2")
                     .arg(emissao.toString(QStringLiteral("dd/MM/yyyy")), vencimento.toString(QStringLiteral("dd/MM/yyyy"))),
                 QStringLiteral("a emissão no dia do vencimento ou antes"));
        }
        const Campo contagem = campo(l, t, Transacao::NRCONTDEV);
        if (digitos(contagem.v) && contagem.v != "1" && contagem.v != "2")
            erroNoCampo(l, contagem, QStringLiteral("1 (devedor) ou 2 (codevedor)"));

        const Campo tipo = campo(l, t, Transacao::TIPOIDEV);
        const Campo documento = campo(l, t, Transacao::NRIDDEVED);
        // The document is checked only under a known type, since the type decides which rule
        // applies.
        if (digitos(tipo.v) && tipo.v != "001" && tipo.v != "002") {
            erroNoCampo(l, tipo, QStringLiteral("001 (CNPJ) ou 002 (CPF)"));
        } else if (digitos(tipo.v) && digitos(documento.v)) {
            const bool cpf = tipo.v == "002";
            // Numbers are right-aligned, so a CPF sits behind three zeros: 00011122233344 gives
            // 11122233344 for the check digits. Anything else in those three places means the
            // number is too long for a CPF.
            if (cpf && !documento.v.startsWith("000")) {
                erro(l.numero, tipo.inicio, documento.fim, QStringLiteral("TIPOIDEV/NRIDDEVED"),
                     QStringLiteral("tipo 002 (CPF) com o documento %1").arg(entreAspas(documento.v)),
                     QStringLiteral("um CPF de 11 dígitos, ou o tipo 001 para um CNPJ"));
            } else {
                const QString digitosDoDocumento =
                    QString::fromLatin1(cpf ? documento.v.sliced(3) : documento.v);
                if (!(cpf ? Funcoes::CpfValido(digitosDoDocumento) : Funcoes::CnpjValido(digitosDoDocumento))) {
                    // The one problem raised as a warning: wrong check digits alone do not make
                    // TemErros answer true.
                    problema(Gravidade::Aviso, l.numero, documento.inicio, documento.fim,
                             QString::fromLatin1(documento.nome),
                             entreAspas(documento.v),
                             cpf ? QStringLiteral("um CPF com os dígitos verificadores certos")
                                 : QStringLiteral("um CNPJ com os dígitos verificadores certos"));
                }
            }
        }
        const Campo uf = campo(l, t, Transacao::UFDEVED);
        if (!Ufs().contains(uf.v.toByteArray()))
            erroNoCampo(l, uf, QStringLiteral("a sigla de um estado brasileiro"));
        const Campo ufDoCredor = campo(l, t, Transacao::UFSACVEN);
        // Two blanks are accepted for the creditor's state, while the debtor's must be filled.
        if (ufDoCredor.v != "  " && !Ufs().contains(ufDoCredor.v.toByteArray()))
            erroNoCampo(l, ufDoCredor, QStringLiteral("a sigla de um estado brasileiro"));
        const Campo cep = campo(l, t, Transacao::CDPDEVED);
        // Zeros are how an empty numeric field is written, so this means that no CEP was given.
        if (cep.v == "00000000")
            erroNoCampo(l, cep, QStringLiteral("o CEP do devedor, 8 dígitos"));
        const Campo especie = campo(l, t, Transacao::ESPECTIT);
        // Text fields are blank-filled on the right, so the blanks must go before the lookup; a
        // shorter code would not be found otherwise.
        if (!CodigosDeEspecie().contains(especie.v.trimmed().toByteArray()))
            erroNoCampo(l, especie, QStringLiteral("o código de uma das 41 espécies de título"));
        quantidade(l, t, Transacao::NRSEQARQ, l.numero, QStringLiteral("o número desta linha"));
    }

    void verificarNome(const Linha *cabecalho)
    {
        // B0000503.231 splits into code 000, day 05, month 03, year 23 and file digit 1; a file
        // digit of 0 is refused. The anchors require the bare name, without a folder.
        static const QRegularExpression forma(QStringLiteral("^B(\\d{3})(\\d{2})(\\d{2})\\.(\\d{2})([1-9])$"));
        const QRegularExpressionMatch m = forma.match(nome_);
        if (!m.hasMatch()) {
            erro(0, 0, 0, QStringLiteral("nome do arquivo"), u'"' + nome_ + u'"',
                 QStringLiteral("\"B\", o código de 3 dígitos, o dia e o mês, \".\", o ano com 2 dígitos e o número do "
                                "arquivo do dia, como B0000503.231"));
            return;
        }
        if (!cabecalho || !cabecalho->inteira)
            return;
        const Layout &h = LayoutCabecalho();
        const Campo codigo = campo(*cabecalho, h, Cabecalho::NROCODPOR);
        if (codigo.v != m.captured(1).toLatin1())
            erroNoCampo(*cabecalho, codigo, QStringLiteral("%1, o código do nome do arquivo").arg(m.captured(1)));
        const Campo dia = campo(*cabecalho, h, Cabecalho::DTMOV);
        const QByteArray doNome = (m.captured(2) + m.captured(3)).toLatin1();
        // From 05032023 it takes 0503 and 23 to set against the name, which carries no century.
        // The validity test comes first: it guarantees the eight bytes sliced here and leaves a
        // bad date to the problem it already has.
        if (data(dia.v).isValid() && (dia.v.first(4) != doNome || dia.v.sliced(6) != m.captured(4).toLatin1()))
            erroNoCampo(*cabecalho, dia,
                        QStringLiteral("o dia %1/%2 de 20%3, a data do nome do arquivo")
                            .arg(m.captured(2), m.captured(3), m.captured(4)));
    }

    QString nome_;
    QByteArrayView conteudo_;
    QList<Linha> linhas_;
    QList<Problema> problemas_;
    // Set by verificarOrdem and read by verificarCampos, which therefore has to run after it.
    bool ordemCerta_ = false;
};

} // namespace

QString Problema::texto() const
{
    QString onde;
    if (linha == 0)
        onde = QStringLiteral("arquivo");
    else if (colunaInicial == 0)
        onde = QStringLiteral("linha %1").arg(linha);
    else if (colunaInicial == colunaFinal)
        onde = QStringLiteral("linha %1, coluna %2").arg(linha).arg(colunaInicial);
    else
        onde = QStringLiteral("linha %1, colunas %2-%3").arg(linha).arg(colunaInicial).arg(colunaFinal);
    // The five texts go in through one arg() call, which replaces them in a single pass; chained
    // calls could take a "%1" found in the file's own bytes for a placeholder.
    return QStringLiteral("%1: %2 (%3): encontrado %4; esperado %5")
        .arg(gravidade == Gravidade::Erro ? QStringLiteral("erro") : QStringLiteral("aviso"), onde, campo, encontrado,
             esperado);
}

// The content need only live for this call: the problems returned hold their own strings, not
// views into it.
QList<Problema> VerificarArquivoDeRemessa(const QString &nomeDoArquivo, QByteArrayView conteudo)
{
    return Verificador(nomeDoArquivo, conteudo).verificar();
}

// False for an empty list and for one with nothing but warnings.
bool TemErros(const QList<Problema> &problemas)
{
    return std::any_of(problemas.cbegin(), problemas.cend(),
                       [](const Problema &p) { return p.gravidade == Gravidade::Erro; });
}

QString TextoDosProblemas(const QList<Problema> &problemas)
{
    QString texto;
    for (const Problema &p : problemas)
        texto += p.texto() + u'\n';
    return texto;
}

} // namespace Remessa
