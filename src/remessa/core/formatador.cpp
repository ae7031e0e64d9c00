#include "remessa/core/formatador.h"

#include <cstring>

namespace Remessa {
namespace {

// Registro keeps text as printable ASCII within its width (TextoDoArquivo).
void escreverTexto(char *destino, int largura, const QString &texto)
{
    std::memset(destino, ' ', largura);
    const qsizetype n = std::min<qsizetype>(largura, texto.size());
    for (qsizetype i = 0; i < n; ++i)
        destino[i] = char(texto[i].unicode());
}

void escreverNumero(char *destino, int largura, qint64 valor)
{
    for (int i = largura - 1; i >= 0; --i) {
        destino[i] = char('0' + valor % 10);
        valor /= 10;
    }
}

} // namespace

void AcrescentarRegistro(QByteArray &destino, const Registro &registro)
{
    // Registro refuses numbers wider than their field, so every field fits.
    const Layout &layout = registro.layout();
    const qsizetype inicio = destino.size();
    destino.resize(inicio + TamanhoDoRegistro);
    char *p = destino.data() + inicio;
    for (int i = 0; i < layout.quantidade(); ++i) {
        const CampoLayout &c = layout.campos[i];
        if (c.tipo == Tipo::A)
            escreverTexto(p, c.largura, registro.texto(i));
        else
            escreverNumero(p, c.largura, c.sempreZeros ? 0 : registro.numero(i).value_or(0));
        p += c.largura;
    }
}

QByteArray FormatarRegistro(const Registro &registro)
{
    QByteArray linha;
    linha.reserve(TamanhoDoRegistro);
    AcrescentarRegistro(linha, registro);
    return linha;
}

} // namespace Remessa
