/*
 * Writes a record's stored line out as file bytes, overwriting with zeros the fields that the
 * layout marks as sempreZeros.
 */
#include "remessa/core/formatador.h"

namespace Remessa {

void AcrescentarRegistro(QByteArray &destino, const Registro &registro)
{
    // The buffer may already hold other records, so field offsets count from here. The replacement
    // below has the field's own width, which keeps later offsets valid.
    const qsizetype inicio = destino.size();
    destino.append(registro.linha());
    const Layout &layout = registro.layout();
    for (int i = 0; i < layout.quantidade(); ++i) {
        const CampoLayout &c = layout.campos[i];
        if (c.sempreZeros)
            destino.replace(inicio + layout.inicio(i), c.largura, QByteArray(c.largura, '0'));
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
