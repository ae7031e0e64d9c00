#include "entry/core/campos_requerimento.h"

#include <QHash>
#include <stdexcept>

namespace {

constexpr int CamposPorLinha = int(CampoLinha::Declara) + 1;

QString montarNome(CampoLinha campo, int linha)
{
    const QString n = QString::number(linha);
    switch (campo) {
    case CampoLinha::Especie: return QStringLiteral("especie") + n;
    case CampoLinha::Numero: return QStringLiteral("numero") + n;
    case CampoLinha::DataEmissao: return QStringLiteral("dataemi") + n;
    case CampoLinha::Vencimento: return QStringLiteral("vencimento") + n;
    case CampoLinha::ValorOriginal:
        return (linha <= 2 ? QStringLiteral("valororig") : QStringLiteral("valororgi")) + n;
    case CampoLinha::Valor: return QStringLiteral("valor") + n;
    case CampoLinha::Juros: return QStringLiteral("juros") + n;
    case CampoLinha::NossoNumero: return QStringLiteral("nossnun") + n;
    case CampoLinha::Aceite: return QStringLiteral("aceite") + n;
    case CampoLinha::Endosso: return QStringLiteral("endosso") + n;
    case CampoLinha::Declara: return QStringLiteral("declara") + n;
    }
    throw std::invalid_argument("unknown title line field");
}

DefinicaoCampo texto(const char *nome, int tamanho, int limite = 0, Mascara mascara = Mascara::Nenhuma)
{
    return {QString::fromLatin1(nome), TipoCampo::Texto, tamanho, limite, mascara};
}

DefinicaoCampo cep(const char *nome, int tamanho)
{
    return texto(nome, tamanho, 8, Mascara::Cep);
}

QList<DefinicaoCampo> montarCampos()
{
    QList<DefinicaoCampo> c{
        {QStringLiteral("Cbu"), TipoCampo::Inteiro, 0, 0, Mascara::Nenhuma},
        // Presenter
        texto("Apresentante", 45),
        texto("CNPJapre", 20, 18),
        texto("enderecoapre", 50, 45),
        texto("Bairroapre", 45, 28),
        texto("Cidadeapre", 52),
        texto("UFapre", 55, 2),
        cep("CEPapre", 45),
        texto("EmailApre", 45, 50),
        texto("Foneapre", 45, 30),
        texto("rgapres", 45, 30),
        texto("nacioapre", 45, 20),
        texto("estcivapre", 45, 20),
        texto("profapre", 45, 30),
        texto("maeapre", 45),
        texto("paiapre", 45),
        // Legal representative of a presenting company
        texto("Representante", 58, 45),
        texto("cpfrepresentante", 45, 18),
        texto("endrepresentante", 55, 45),
        texto("Bairrorep", 20, 28),
        texto("rgrepresentatnte", 45, 30),
        texto("naciorep", 45, 20),
        texto("estcivrep", 45, 20),
        texto("profrep", 45, 30),
        texto("maerep", 45),
        texto("pairep", 45),
        // Bank data for payment
        texto("banco", 45, 17),
        texto("agencia", 45, 31),
        texto("conta", 45, 20),
        texto("favorecido", 87, 45),
        // Current creditor
        texto("Credoratual", 45),
        texto("CNPJcred", 43, 18),
        texto("Endecred", 50),
        texto("Bairrocred", 45, 27),
        texto("cidadecred", 52),
        texto("ufcred", 45, 2),
        cep("cepcred", 45),
        texto("emailcred", 52),
        texto("fonecred", 45, 30),
        texto("naciocred", 45, 20),
        texto("estcivcred", 45, 20),
        texto("profcred", 45, 30),
        texto("maecred", 45),
        texto("paicred", 45),
        // Endorsing creditor
        texto("credendossante", 65),
        texto("cnpjcredendossante", 45, 18),
        // Bearer
        texto("portador", 48),
        texto("endport", 55),
        texto("cpfport", 45, 18),
        // Main debtor
        texto("devedor1", 49, 45),
        texto("cnpjdev1", 45, 18),
        texto("enddev1", 86, 45),
        texto("bairodev1", 45, 20),
        texto("cidadedev1", 45, 20),
        texto("ufdev1", 45, 2),
        cep("cepdev1", 45),
        texto("telefonedev1", 45, 21),
        texto("pracadepag", 45, 30),
        // Second, jointly liable debtor
        texto("devedor2", 49, 45),
        texto("cnpjdev2", 45, 18),
        texto("enddev2", 84, 45),
        texto("bairrodev2", 51, 20),
        texto("cidadedev2", 45, 20),
        texto("ufdev2", 45, 2),
        cep("cepdev2", 45),
        texto("telefonedev2", 45, 21),
        // Guarantor
        texto("Fiadoravalista", 52, 45),
        texto("cnpjfiadoravalista", 45, 18),
        // Protest type
        texto("comun", 45),
        texto("falimentar", 45),
        texto("falidonome", 36),
        texto("falidoend", 40),
    };
    for (int linha = 1; linha <= NumeroDeLinhas; ++linha) {
        c.append({montarNome(CampoLinha::Especie, linha), TipoCampo::Texto, 45, 0, Mascara::Nenhuma});
        c.append({montarNome(CampoLinha::Numero, linha), TipoCampo::Texto, 45, 11, Mascara::Nenhuma});
        c.append({montarNome(CampoLinha::DataEmissao, linha), TipoCampo::Data, 0, 0, Mascara::Data});
        c.append({montarNome(CampoLinha::Vencimento, linha), TipoCampo::Data, 0, 0, Mascara::Data});
        c.append({montarNome(CampoLinha::ValorOriginal, linha), TipoCampo::Dinheiro, 0, 0, Mascara::Nenhuma});
        c.append({montarNome(CampoLinha::Valor, linha), TipoCampo::Dinheiro, 0, 0, Mascara::Nenhuma});
        c.append({montarNome(CampoLinha::Juros, linha), TipoCampo::Dinheiro, 0, 0, Mascara::Nenhuma});
        c.append({montarNome(CampoLinha::NossoNumero, linha), TipoCampo::Texto, 15, 0, Mascara::Nenhuma});
        c.append({montarNome(CampoLinha::Aceite, linha), TipoCampo::Texto, 1, 0, Mascara::Nenhuma});
        c.append({montarNome(CampoLinha::Endosso, linha), TipoCampo::Texto, 1, 0, Mascara::Nenhuma});
        c.append({montarNome(CampoLinha::Declara, linha), TipoCampo::Texto, 1, 0, Mascara::Nenhuma});
    }
    return c;
}

} // namespace

const QList<DefinicaoCampo> &CamposDoRequerimento()
{
    static const QList<DefinicaoCampo> campos = montarCampos();
    return campos;
}

int IndiceDoCampo(const QString &nome)
{
    static const QHash<QString, int> indices = [] {
        QHash<QString, int> h;
        const auto &campos = CamposDoRequerimento();
        for (int i = 0; i < campos.size(); ++i)
            h.insert(campos[i].nome, i);
        return h;
    }();
    return indices.value(nome, -1);
}

namespace {

int posicao(CampoLinha campo, int linha)
{
    if (linha < 1 || linha > NumeroDeLinhas)
        throw std::out_of_range("title line out of range");
    return (linha - 1) * CamposPorLinha + int(campo);
}

// Line fields are read for every title converted: names and indices are
// worked out once.
struct CamposDasLinhas {
    QList<QString> nomes;
    QList<int> indices;
};

const CamposDasLinhas &camposDasLinhas()
{
    static const CamposDasLinhas c = [] {
        CamposDasLinhas t;
        for (int linha = 1; linha <= NumeroDeLinhas; ++linha) {
            for (int campo = 0; campo < CamposPorLinha; ++campo)
                t.nomes.append(montarNome(CampoLinha(campo), linha));
        }
        for (const QString &nome : t.nomes)
            t.indices.append(IndiceDoCampo(nome));
        return t;
    }();
    return c;
}

} // namespace

const QString &NomeDoCampo(CampoLinha campo, int linha)
{
    return camposDasLinhas().nomes[posicao(campo, linha)];
}

int IndiceDoCampo(CampoLinha campo, int linha)
{
    return camposDasLinhas().indices[posicao(campo, linha)];
}
