/*
 * Joins the header, the titles and the trailer into the bytes of the remittance file. It first
 * checks that the tables are ready, then lets AcrescentarRegistro write each record straight into
 * one buffer and adds the line end itself.
 */
#include "remessa/core/escritor_remessa.h"

#include "base/erro.h"
#include "remessa/core/formatador.h"
#include "remessa/core/totais.h"

namespace Remessa {

QByteArray GerarArquivoRemessa(const TabelasRemessa &tabelas)
{
    if (tabelas.cabecalho.quantidade() != 1 || tabelas.rodape.quantidade() != 1)
        throw Erro(QStringLiteral("O cabeçalho e o rodapé do arquivo de remessa ainda não foram montados."));
    if (tabelas.titulos.quantidade() > MaximoDeTitulosNoArquivo) {
        throw Erro(QStringLiteral("O arquivo de remessa comporta no máximo %1 registros de títulos; há %2.")
                       .arg(MaximoDeTitulosNoArquivo)
                       .arg(tabelas.titulos.quantidade()));
    }

    static const QByteArray fimDeLinha("\r\n");
    QByteArray arquivo;
    // A record takes 602 bytes with its line end, and the 2 stands for header and trailer: three
    // titles reserve 5 x 602 = 3010 bytes.
    arquivo.reserve((TamanhoDoRegistro + fimDeLinha.size()) * (tabelas.titulos.quantidade() + 2));
    AcrescentarRegistro(arquivo, tabelas.cabecalho.registro(0));
    arquivo.append(fimDeLinha);
    for (const Registro &titulo : tabelas.titulos.registros()) {
        AcrescentarRegistro(arquivo, titulo);
        arquivo.append(fimDeLinha);
    }
    AcrescentarRegistro(arquivo, tabelas.rodape.registro(0));
    arquivo.append(fimDeLinha);
    return arquivo;
}

} // namespace Remessa
