#include "remessa/core/conversao.h"

#include "app/core/erro.h"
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

struct Devedor {
    const char *nome, *documento, *endereco, *bairro, *cidade, *uf, *cep;
    const char *descricao; // how messages name this debtor
};

constexpr Devedor Principal{"devedor1", "cnpjdev1", "enddev1", "bairodev1",
                            "cidadedev1", "ufdev1", "cepdev1", "do devedor"};
constexpr Devedor Solidario{"devedor2", "cnpjdev2", "enddev2", "bairrodev2",
                            "cidadedev2", "ufdev2", "cepdev2", "do devedor solidário"};

QString campo(const char *nome)
{
    return QString::fromLatin1(nome);
}

// Complement: blanks, the neighbourhood from position 3 (kept within its 20
// places so it never covers the zeros), 49 zeros, blanks, the bankruptcy
// mark at 81, 11 zeros, blanks.
QString complemento(const QString &bairro, bool falimentar)
{
    QString c = QString(2, u' ') + QString(LarguraDoBairro, u' ') + QString(49, u'0') + QString(9, u' ')
                + QChar(falimentar ? u'F' : u' ') + QString(11, u'0') + QString(19, u' ');
    const QString b = TextoDoArquivo(bairro, LarguraDoBairro);
    c.replace(2, b.size(), b);
    return c;
}

qint64 centavosDaLinha(const Requerimento &req, CampoLinha qual, int linha, const char *descricao)
{
    const qint64 v = *req.centavos(NomeDoCampo(qual, linha));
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

void preencherDevedor(Registro &r, const Requerimento &req, const Devedor &d, bool falimentar)
{
    const QString descricao = QString::fromUtf8(d.descricao);
    const QString documento = DigitosDoDocumento(req.texto(campo(d.documento)));
    r.setTexto(NMDEVEDOR, req.texto(campo(d.nome)));
    r.setNumero(TIPOIDEV, documento.size() >= 12 ? 1 : 2);
    r.setNumero(NRIDDEVED, LerNumero(documento, QStringLiteral("O CPF/CNPJ ") + descricao, 14));
    r.setTexto(ENDDEVED, SemAcentosEndereco(req.texto(campo(d.endereco))));
    r.setNumero(CDPDEVED,
                LerNumero(DigitosDoDocumento(req.texto(campo(d.cep))), QStringLiteral("O CEP ") + descricao, 8));
    r.setTexto(CIDDEVED, req.texto(campo(d.cidade)));
    r.setTexto(UFDEVED, req.texto(campo(d.uf)));
    r.setTexto(COMPLREG, complemento(req.texto(campo(d.bairro)), falimentar));
}

bool linhaCompleta(const Requerimento &req, int linha)
{
    for (CampoLinha c : {CampoLinha::Especie, CampoLinha::Numero, CampoLinha::DataEmissao,
                         CampoLinha::Vencimento, CampoLinha::ValorOriginal, CampoLinha::Valor}) {
        if (!req.preenchido(NomeDoCampo(c, linha)))
            return false;
    }
    return true;
}

// The fields every row of the request shares: the creditors, the payment
// place and the constants.
Registro modeloDoRequerimento(const Requerimento &req, const QString &codigoprinc)
{
    Registro r(LayoutTransacao());
    r.setNumero(IDREGI, 1);
    r.setNumero(NROCODPOR, CodigoDoPortador(codigoprinc));
    r.setTexto(AGCODCED, QStringLiteral("ARQUIVO"));
    r.setTexto(NMCEDFAVO, SemAcentosEndereco(req.texto(QStringLiteral("credendossante"))));
    r.setTexto(NMSACVEND, SemAcentosEndereco(req.texto(QStringLiteral("Credoratual"))));
    r.setTexto(DOCSACAD, DigitosDoDocumento(req.texto(QStringLiteral("CNPJcred"))));
    r.setTexto(ENDSACVEN, SemAcentosEndereco(req.texto(QStringLiteral("Endecred"))));
    r.setTexto(CIDSACVEN, req.texto(QStringLiteral("cidadecred")));
    r.setTexto(UFSACVEN, req.texto(QStringLiteral("ufcred")));
    r.setNumero(TPMOEDA, 1);
    r.setTexto(PCAPGTO, req.texto(QStringLiteral("pracadepag")));
    r.setTexto(DOCDEVED, QStringLiteral("00000000000"));
    r.setTexto(NROPROTCAR, QStringLiteral("0"));
    r.setNumero(DTPROTOC, 0);
    r.setNumero(VLCUSTACAR, 0);
    r.setNumero(DTOCORREN, 0);
    r.setNumero(CEPSACVEN, LerNumero(DigitosDoDocumento(req.texto(QStringLiteral("cepcred"))),
                                     QStringLiteral("O CEP do credor"), 8));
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
    QList<Registro> rows;
    if (linhas.isEmpty())
        return rows;

    const bool falimentar = req.texto(QStringLiteral("falimentar")) == u"X";
    const Registro modelo = modeloDoRequerimento(req, codigoprinc);
    QList<Registro> devedores{modelo};
    preencherDevedor(devedores[0], req, Principal, falimentar);
    devedores[0].setNumero(NRCONTDEV, 1);
    if (comSolidario) {
        devedores.append(modelo);
        preencherDevedor(devedores[1], req, Solidario, falimentar);
        devedores[1].setNumero(NRCONTDEV, 2);
    }

    for (int k : linhas) {
        const auto linha = [k](CampoLinha c) { return NomeDoCampo(c, k); };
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
            rows.append(r);
        }
    }
    return rows;
}

void GerarListagensParaArquivo(const Requerimento &requerimento, bool comSolidario, const Sessao &sessao,
                               TabelasRemessa &tabelas)
{
    const QList<Registro> novos = ConverterRequerimento(requerimento, comSolidario, sessao.Codigoprinc);
    const qsizetype total = tabelas.titulos.quantidade() + novos.size();
    if (total > MaximoDeTitulosNoArquivo) {
        throw Erro(QStringLiteral("O arquivo de remessa comporta no máximo %1 registros de títulos (cada "
                                  "devedor de um título é um registro) e já tem %2; este requerimento "
                                  "acrescentaria %3. Conclua o arquivo antes de lançar mais títulos.")
                       .arg(MaximoDeTitulosNoArquivo)
                       .arg(tabelas.titulos.quantidade())
                       .arg(novos.size()));
    }

    const QList<Registro> todos = tabelas.titulos.registros() + novos;
    Registro cabecalho = MontarCabecalho(sessao, todos);
    Registro rodape = MontarRodape(cabecalho, todos);

    tabelas.titulos.acrescentar(novos);
    tabelas.titulos.numerarEmSequencia(NRSEQARQ, 2);
    tabelas.cabecalho.substituir({cabecalho});
    tabelas.rodape.substituir({rodape});
}

} // namespace Remessa
