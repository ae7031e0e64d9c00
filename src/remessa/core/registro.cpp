/*
 * Keeps a record as the image of its 600 bytes, with a filled flag and a text length per field
 * beside it. The setters write straight into the image at the layout's offsets, so a value is
 * checked when it is stored, and the readers parse it back from there. The flags matter because an
 * empty field and one set to zero or blank have the same bytes.
 */
#include "remessa/core/registro.h"

#include "base/erro.h"
#include "funcoes/textos.h"
#include "remessa/core/texto_do_arquivo.h"

#include <algorithm>
#include <cstring>

namespace Remessa {

namespace {

// Entry i is the largest number of i digits: 0 for 0, 999 for 3, up to 18 nines.
constexpr auto Maiores = [] {
    std::array<qint64, 19> m{};
    qint64 potencia = 1;
    for (std::size_t i = 0; i < m.size(); ++i) {
        m[i] = potencia - 1;
        // The last entry needs no further power, and 10 to the 19th would overflow qint64.
        if (i + 1 < m.size())
            potencia *= 10;
    }
    return m;
}();

} // namespace

qint64 MaiorNumero(int largura)
{
    // A width outside 0 to 18 makes at() throw std::out_of_range.
    return Maiores.at(largura);
}

Registro::Registro(const Layout &layout) : layout_(&layout), d_(new Dados)
{
    Q_ASSERT(layout.quantidade() <= MaximoDeCampos);
    std::memcpy(d_->imagem.data(), layout.registroVazio().constData(), TamanhoDoRegistro);
}

QVariant Registro::valor(int campo) const
{
    // An empty field gives an invalid QVariant, which setValor takes as a request to clear the
    // field.
    if (!d_->preenchidos[campo])
        return {};
    if (layout_->campos[campo].tipo == Tipo::A)
        return texto(campo);
    return QVariant::fromValue(*numero(campo));
}

std::optional<qint64> Registro::numero(int campo) const
{
    if (!d_->preenchidos[campo])
        return std::nullopt;
    const char *p = d_->imagem.data() + layout_->inicio(campo);
    qint64 valor = 0;
    for (int i = 0; i < layout_->campos[campo].largura; ++i)
        valor = valor * 10 + (p[i] - '0');
    return valor;
}

QByteArrayView Registro::bytes(int campo) const
{
    // The view points into this record's image and copies nothing. Its length comes from tamanhos,
    // which setNumero does not set, so it is meant for text fields.
    return {d_->imagem.data() + layout_->inicio(campo), qsizetype(d_->tamanhos[campo])};
}

void Registro::setNumero(int campo, qint64 valor)
{
    const CampoLayout &c = layout_->campos[campo];
    // The digit loop below would drop the high digits of a number that is too wide and could not
    // write a sign, so both cases are refused first.
    if (valor < 0 || valor > Maiores[c.largura]) {
        throw Erro(QStringLiteral("O valor %1 não cabe no campo %2 (%3 dígitos) do registro de %4 "
                                  "do arquivo de remessa.")
                       .arg(valor)
                       .arg(QLatin1StringView(c.nome))
                       .arg(c.largura)
                       .arg(QString::fromUtf8(layout_->descricao)));
    }
    char *p = d_->imagem.data() + layout_->inicio(campo);
    // Filled from the right, which also writes the leading zeros: 25 in a field of 4 gives "0025".
    for (int i = c.largura - 1; i >= 0; --i) {
        p[i] = char('0' + valor % 10);
        valor /= 10;
    }
    d_->preenchidos[campo] = true;
}

void Registro::setTexto(int campo, const QString &valor)
{
    const int largura = layout_->campos[campo].largura;
    char *p = d_->imagem.data() + layout_->inicio(campo);
    const int n = GravarTextoDoArquivo(p, largura, valor);
    // Blanks cover what a longer earlier text may have left in the field.
    std::memset(p + n, ' ', largura - n);
    // The widest text field in the layouts has 254 bytes, so the length fits a quint8.
    d_->tamanhos[campo] = quint8(n);
    d_->preenchidos[campo] = true;
}

void Registro::limpar(int campo)
{
    const int inicio = layout_->inicio(campo);
    // Taking the same stretch of the empty record restores zeros or blanks according to the
    // field's type.
    std::memcpy(d_->imagem.data() + inicio, layout_->registroVazio().constData() + inicio,
                layout_->campos[campo].largura);
    d_->tamanhos[campo] = 0;
    d_->preenchidos[campo] = false;
}

void Registro::setValor(int campo, const QVariant &valor)
{
    if (valor.isNull()) {
        limpar(campo);
        return;
    }
    const CampoLayout &c = layout_->campos[campo];
    const QString nome = QLatin1StringView(c.nome);
    if (c.tipo == Tipo::A) {
        if (valor.typeId() != QMetaType::QString)
            throw Erro(QStringLiteral("O campo %1 deveria conter um texto.").arg(nome));
        const QString texto = valor.toString();
        // A text that cutting to the field's width would change is refused instead of being stored
        // shortened.
        if (Funcoes::CortarTexto(texto, c.largura) != texto)
            throw Erro(QStringLiteral("O texto do campo %1 passa de %2 caracteres.").arg(nome).arg(c.largura));
        setTexto(campo, texto);
        return;
    }
    // Doubles and texts of digits are refused rather than converted.
    if (valor.typeId() != QMetaType::LongLong && valor.typeId() != QMetaType::Int)
        throw Erro(QStringLiteral("O campo %1 deveria conter um número inteiro.").arg(nome));
    setNumero(campo, valor.toLongLong());
}

bool Registro::operator==(const Registro &outro) const
{
    // Shared data settles the comparison early. Otherwise the flags take part too, so a field set
    // to 0 differs from an empty one.
    return layout_ == outro.layout_
           && (d_ == outro.d_
               || (d_->imagem == outro.d_->imagem && d_->tamanhos == outro.d_->tamanhos
                   && d_->preenchidos == outro.d_->preenchidos));
}

} // namespace Remessa
