/*
 * Turns a request into transaction records and adds them to the tables of the day's file.
 * ConverterRequerimento picks the complete lines, fills one model record with what the whole
 * request shares, derives a record per debtor from it and copies those for each line.
 * GerarListagensParaArquivo calls it, checks the record limit, totals the old and new titles and
 * builds the header and the trailer, all on local values, and changes the tables as its last step.
 */
#include "remessa/core/conversao.h"

#include "base/erro.h"
#include "funcoes/datas.h"
#include "funcoes/numeros.h"
#include "funcoes/textos.h"
#include "remessa/core/leitura.h"
#include "remessa/core/texto_do_arquivo.h"
#include "remessa/core/totais.h"

namespace Remessa {
namespace {

using namespace Transacao;
using Funcoes::DigitosDoDocumento;
using Funcoes::SemAcentosEndereco;

constexpr int LarguraDoBairro = 20;

// The request fields that describe one debtor, so that preencherDevedor fills the main debtor and
// the co-debtor with the same code.
struct CamposDoDevedor {
    ::Campo nome, documento, endereco, bairro, cidade, uf, cep;
    QString descricaoDoDocumento, descricaoDoCep; // how messages name them
};

const CamposDoDevedor DevedorPrincipal{::Campo::devedor1,
                                       ::Campo::cnpjdev1,
                                       ::Campo::enddev1,
                                       ::Campo::bairodev1,
                                       ::Campo::cidadedev1,
                                       ::Campo::ufdev1,
                                       ::Campo::cepdev1,
                                       QStringLiteral("O CPF/CNPJ do devedor"),
                                       QStringLiteral("O CEP do devedor")};

const CamposDoDevedor DevedorSolidario{::Campo::devedor2,
                                       ::Campo::cnpjdev2,
                                       ::Campo::enddev2,
                                       ::Campo::bairrodev2,
                                       ::Campo::cidadedev2,
                                       ::Campo::ufdev2,
                                       ::Campo::cepdev2,
                                       QStringLiteral("O CPF/CNPJ do devedor solidário"),
                                       QStringLiteral("O CEP do devedor solidário")};

// Complement: blanks, the neighbourhood from position 3 (kept within its 20
// places so it never covers the zeros), 49 zeros, blanks, the bankruptcy
// mark at 81, 11 zeros, blanks.
QString complemento(const QString &bairro, bool falimentar)
{
    // The widths add up to 111, the size of COMPLREG: 22 blanks, 49 zeros up to index 70, 9 blanks
    // up to index 79, the mark's place at index 80, 11 zeros and 19 blanks. A change to one part
    // shifts the ones after it.
    static const QString modelo = QString(2 + LarguraDoBairro, u' ') + QString(49, u'0') + QString(9, u' ')
                                  + u' ' + QString(11, u'0') + QString(19, u' ');
    QString c = modelo;
    const QByteArray b = TextoDoArquivo(bairro, LarguraDoBairro);
    for (qsizetype i = 0; i < b.size(); ++i)
        c[2 + i] = QLatin1Char(b[i]);
    // Index 80 counts from 0, so it is position 81 of the field; without the mark the model's
    // blank stays there.
    if (falimentar)
        c[80] = u'F';
    return c;
}

qint64 centavosDaLinha(const Requerimento &req, CampoLinha qual, int linha, const char *descricao)
{
    // The value is dereferenced without a test, so the line must have passed linhaCompleta, which
    // requires both value fields to be filled.
    const qint64 v = *req.centavos(CampoDaLinha(qual, linha));
    // 14 is the width of VLRTIT and SDOTIT, so the limit is 99999999999999 centavos. Checking
    // here, before setNumero would, lets the message name the line and the column the user typed
    // in.
    const qint64 maior = MaiorNumero(14);
    if (v < 0) {
        throw Erro(QStringLiteral("O %1 da linha %2 não pode ser negativo.")
                       .arg(QString::fromUtf8(descricao))
                       .arg(linha));
    }
    if (v > maior) {
        throw Erro(QStringLiteral("O %1 da linha %2 (%3) passa do maior valor que o arquivo de remessa "
                                  "aceita (%4).")
                       .arg(QString::fromUtf8(descricao))
                       .arg(linha)
                       .arg(Funcoes::MoedaDeCentavos(v), Funcoes::MoedaDeCentavos(maior)));
    }
    return v;
}

void preencherDevedor(Registro &r, const Requerimento &req, const CamposDoDevedor &d, bool falimentar)
{
    const QString documento = DigitosDoDocumento(req.texto(d.documento));
    r.setTexto(NMDEVEDOR, req.texto(d.nome));
    // A CNPJ has 14 digits and a CPF 11, so 12 digits or more give type 1 and fewer give type 2.
    r.setNumero(TIPOIDEV, documento.size() >= 12 ? 1 : 2);
    // LerNumero throws on an empty text, so a debtor without a document, or without a CEP below,
    // stops the whole conversion. As a number, an 11-digit CPF gets three zeros on its left in the
    // 14-digit field.
    r.setNumero(NRIDDEVED, LerNumero(documento, d.descricaoDoDocumento, 14));
    r.setTexto(ENDDEVED, SemAcentosEndereco(req.texto(d.endereco)));
    r.setNumero(CDPDEVED, LerNumero(DigitosDoDocumento(req.texto(d.cep)), d.descricaoDoCep, 8));
    r.setTexto(CIDDEVED, req.texto(d.cidade));
    r.setTexto(UFDEVED, req.texto(d.uf));
    r.setTexto(COMPLREG, complemento(req.texto(d.bairro), falimentar));
}

// A line lacking one of these six fields is left out without an error. Nosso número, endosso,
// aceite and the declaration are not tested, so they may be blank in a line that is converted.
bool linhaCompleta(const Requerimento &req, int linha)
{
    for (CampoLinha c : {CampoLinha::Especie, CampoLinha::Numero, CampoLinha::DataEmissao,
                         CampoLinha::Vencimento, CampoLinha::ValorOriginal, CampoLinha::Valor}) {
        if (!req.preenchido(CampoDaLinha(c, linha)))
            return false;
    }
    return true;
}

// The fields every row of the request shares: the creditors, the payment
// place and the constants.
Registro modeloDoRequerimento(const Requerimento &req, const QString &codigoprinc)
{
    // NROCARTORI and TIPOCO are not set anywhere in the conversion, so they keep the zeros and the
    // blank of the empty record.
    Registro r(LayoutTransacao());
    r.setNumero(IDREGI, 1);
    r.setNumero(NROCODPOR, CodigoDoPortador(codigoprinc));
    r.setTexto(AGCODCED, QStringLiteral("ARQUIVO"));
    r.setTexto(NMCEDFAVO, SemAcentosEndereco(req.texto(::Campo::credendossante)));
    r.setTexto(NMSACVEND, SemAcentosEndereco(req.texto(::Campo::Credoratual)));
    r.setTexto(DOCSACAD, DigitosDoDocumento(req.texto(::Campo::CNPJcred)));
    r.setTexto(ENDSACVEN, SemAcentosEndereco(req.texto(::Campo::Endecred)));
    r.setNumero(CEPSACVEN, LerNumero(DigitosDoDocumento(req.texto(::Campo::cepcred)), u"O CEP do credor", 8));
    r.setTexto(CIDSACVEN, req.texto(::Campo::cidadecred));
    r.setTexto(UFSACVEN, req.texto(::Campo::ufcred));
    r.setNumero(TPMOEDA, 1);
    r.setTexto(PCAPGTO, req.texto(::Campo::pracadepag));
    r.setTexto(DOCDEVED, QStringLiteral("00000000000"));
    r.setTexto(NROPROTCAR, QStringLiteral("0"));
    // The bytes would be zeros anyway, but setting the field also marks it as filled, so that
    // reading it back gives 0 and not an empty value.
    r.setNumero(DTPROTOC, 0);
    r.setNumero(VLCUSTACAR, 0);
    r.setNumero(DTOCORREN, 0);
    return r;
}

} // namespace

QList<Registro> ConverterRequerimento(const Requerimento &req, bool comSolidario, const QString &codigoprinc)
{
    QList<int> linhas;
    for (int k = 1; k <= NumeroDeLinhas; ++k) {
        if (linhaCompleta(req, k))
            linhas.append(k);
    }
    QList<Registro> registros;
    // Returning before the model is built means that a request with no complete line gives an
    // empty list, even when its CEP or documents could not be read.
    if (linhas.isEmpty())
        return registros;

    const bool falimentar = req.texto(::Campo::falimentar) == u"X";
    const Registro modelo = modeloDoRequerimento(req, codigoprinc);
    // The debtor data is the same for all lines, so it is read and checked once here and copied in
    // the loop below. NRCONTDEV tells the records of one title apart: 1 for the main debtor, 2 for
    // the co-debtor.
    QList<Registro> devedores{modelo};
    preencherDevedor(devedores[0], req, DevedorPrincipal, falimentar);
    devedores[0].setNumero(NRCONTDEV, 1);
    if (comSolidario) {
        devedores.append(modelo);
        preencherDevedor(devedores[1], req, DevedorSolidario, falimentar);
        devedores[1].setNumero(NRCONTDEV, 2);
    }

    for (int k : linhas) {
        const auto linha = [k](CampoLinha c) { return CampoDaLinha(c, k); };
        // Both amounts are checked once per line, ahead of the debtor loop, because the debtors of
        // a title carry the same values.
        const qint64 original = centavosDaLinha(req, CampoLinha::ValorOriginal, k, "valor original");
        const qint64 aProtestar = centavosDaLinha(req, CampoLinha::Valor, k, "valor a protestar");
        for (const Registro &devedor : devedores) {
            Registro r = devedor;
            r.setTexto(NOSSONRO, req.texto(linha(CampoLinha::NossoNumero)));
            r.setTexto(ESPECTIT, req.texto(linha(CampoLinha::Especie)));
            r.setTexto(NROTITUL, req.texto(linha(CampoLinha::Numero)));
            r.setNumero(DTEMISS, Funcoes::DataComoNumero(req.data(linha(CampoLinha::DataEmissao))));
            r.setNumero(DTVCTO, Funcoes::DataComoNumero(req.data(linha(CampoLinha::Vencimento))));
            r.setNumero(VLRTIT, original);
            r.setNumero(SDOTIT, aProtestar);
            r.setTexto(TPENDOSSO, req.texto(linha(CampoLinha::Endosso)));
            r.setTexto(INFACEITE, req.texto(linha(CampoLinha::Aceite)));
            r.setTexto(DECLPORTA, req.texto(linha(CampoLinha::Declara)));
            registros.append(r);
        }
    }
    return registros;
}

void GerarListagensParaArquivo(const Requerimento &requerimento, bool comSolidario, const Sessao &sessao,
                               TabelasRemessa &tabelas)
{
    QList<Registro> novos = ConverterRequerimento(requerimento, comSolidario, sessao.Codigoprinc);
    // The limit counts records, not titles, so a request of 2 lines with a co-debtor needs room
    // for 4. The header and the trailer are not part of the count.
    const qsizetype total = tabelas.titulos.quantidade() + novos.size();
    if (total > MaximoDeTitulosNoArquivo) {
        throw Erro(QStringLiteral("O arquivo de remessa comporta no máximo %1 registros de títulos (cada "
                                  "devedor de um título é um registro) e já tem %2; este requerimento "
                                  "acrescentaria %3. Conclua o arquivo antes de lançar mais títulos.")
                       .arg(MaximoDeTitulosNoArquivo)
                       .arg(tabelas.titulos.quantidade())
                       .arg(novos.size()));
    }

    Totais totais;
    // The totals are counted again from all the records instead of being added to the old header,
    // so header and trailer always describe the full table. With no new records the two are still
    // rebuilt.
    for (const Registro &r : tabelas.titulos.registros())
        totais.contar(r);
    for (const Registro &r : novos)
        totais.contar(r);
    const Registro cabecalho = MontarCabecalho(sessao, totais);
    // The trailer is built from the finished header, so this order cannot be swapped.
    const Registro rodape = MontarRodape(cabecalho, totais);

    // The new records are moved away here, so the checks and totals that read them have to come
    // earlier.
    tabelas.titulos.acrescentar(std::move(novos));
    // Numbering starts at 2 because the header is the first record of the file: three titles get
    // 2, 3 and 4.
    tabelas.titulos.numerarEmSequencia(NRSEQARQ, 2);
    tabelas.cabecalho.substituir({cabecalho});
    tabelas.rodape.substituir({rodape});
}

} // namespace Remessa
