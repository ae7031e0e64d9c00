// Composing the consent letter and writing it as PDF, as "Gerar anuência"
// does after the preview.
#include "cartas/core/anuencia.h"
#include "entry/core/regras_dos_campos.h"
#include "mediana.h"
#include "reports/core/saida_pdf.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

// Builds one set of letter data, then composes the letter and writes it as PDF fifteen times,
// printing the median time. Both documents go through TratarDocumento once, before the clock, so
// their treatment is not part of the figure. The letter's date is a fixed argument, which keeps
// the content the same in every round.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir pasta;
    Cartas::DadosDaAnuencia d;
    d.documentoDoCredor = TratarDocumento(QStringLiteral("11222333000181")).texto;
    d.credor = QStringLiteral("COMERCIAL EXEMPLO LTDA");
    d.endereco = QStringLiteral("AV BRASIL 1500");
    d.cidade = QStringLiteral("CACOAL");
    d.uf = QStringLiteral("RO");
    d.documentoDoDevedor = TratarDocumento(QStringLiteral("52998224725")).texto;
    d.devedor = QStringLiteral("JOÃO DA SILVA");
    d.especie = QStringLiteral("DM    DUPLICATA DE VENDA MERCANTIL ");
    d.numero = QStringLiteral("123");
    d.vencimento = QStringLiteral("05/03/2024");
    d.valor = QStringLiteral("1234,56");
    constexpr int Rodadas = 15;
    QList<double> tempos;
    qint64 bytes = 0;
    for (int i = 0; i < Rodadas; ++i) {
        // A new name per round means each write creates a file instead of replacing the previous
        // one.
        const QString pdf = pasta.filePath(QStringLiteral("carta%1.pdf").arg(i));
        QElapsedTimer relogio;
        relogio.start();
        // The clock runs from here through the PDF output, so composing and writing are measured
        // as one figure.
        const Relatorio::Documento documento = Cartas::DocumentoDaCarta(
            QStringLiteral("Carta de Anuência"), Cartas::CartaDeAnuencia(d, QStringLiteral("ESPIGÃO D OESTE"), QDate(2026, 12, 15)));
        Relatorio::GerarPdfDoRelatorio(documento, pdf);
        tempos.append(relogio.nsecsElapsed() / 1e6);
        // Read after the time is taken; the printed size is that of the last round.
        bytes = QFileInfo(pdf).size();
    }
    std::printf("carta_de_anuencia_pdf: %.1f ms (mediana de %d; %lld bytes; meta 100 ms)\n", mediana(tempos), Rodadas,
                qlonglong(bytes));
    return 0;
}
