// Composing each letter and writing it as PDF, as "Gerar anuência" and
// "Gerar autorização" do after the preview.
#include "cartas/core/anuencia.h"
#include "cartas/core/autorizacao.h"
#include "entry/core/regras_dos_campos.h"
#include "mediana.h"
#include "reports/core/saida_pdf.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// With 15 rounds the median is the eighth time in sorted order, index 15 / 2 = 7.
constexpr int Rodadas = 15;
const QString Praca = QStringLiteral("ESPIGÃO D OESTE");
// A fixed day instead of today's, so that the letters have the same input whenever the benchmark
// runs.
const QDate Hoje(2026, 12, 15);

// Takes the composing as a function instead of a finished letter, so that each round composes it
// again inside the timed stretch.
void medir(const char *nome, const QTemporaryDir &pasta, const std::function<QList<Cartas::Paragrafo>()> &compor)
{
    QList<double> tempos;
    qint64 bytes = 0;
    for (int i = 0; i < Rodadas; ++i) {
        // The round number in the name gives each round a file of its own, such as
        // autorizacao_de_medidas_pdf0.pdf, so no round overwrites an earlier PDF.
        const QString pdf = pasta.filePath(QStringLiteral("%1%2.pdf").arg(QLatin1String(nome)).arg(i));
        QElapsedTimer relogio;
        relogio.start();
        // The arguments are evaluated before the call, so the time covers compor, the building of
        // the document and the PDF written to disk.
        Relatorio::GerarPdfDoRelatorio(Cartas::DocumentoDaCarta(QString::fromLatin1(nome), compor()), pdf);
        tempos.append(relogio.nsecsElapsed() / 1e6);
        // Read after the time is taken. Only the last round's size is kept for the printed line.
        bytes = QFileInfo(pdf).size();
    }
    std::printf("%s: %.1f ms (mediana de %d; %lld bytes; meta 100 ms)\n", nome, mediana(tempos), Rodadas,
                qlonglong(bytes));
}

} // namespace

int main(int argc, char **argv)
{
    // Qt's fonts need a QGuiApplication; a QCoreApplication would not do for laying out text.
    QGuiApplication app(argc, argv);
    QTemporaryDir pasta;
    const Cartas::Credor credor{TratarDocumento(QStringLiteral("11222333000181")).texto,
                                QStringLiteral("COMERCIAL EXEMPLO LTDA"), QStringLiteral("AV BRASIL 1500"),
                                QStringLiteral("CACOAL"), QStringLiteral("RO")};

    Cartas::DadosDaAnuencia anuencia;
    anuencia.credor = credor;
    anuencia.documentoDoDevedor = TratarDocumento(QStringLiteral("52998224725")).texto;
    anuencia.devedor = QStringLiteral("JOÃO DA SILVA");
    anuencia.especie = QStringLiteral("DM    DUPLICATA DE VENDA MERCANTIL ");
    anuencia.numero = QStringLiteral("123");
    anuencia.vencimento = QStringLiteral("05/03/2024");
    anuencia.valor = QStringLiteral("1234,56");
    // The lambda holds anuencia by reference, which is enough because medir calls it only before
    // returning.
    medir("carta_de_anuencia_pdf", pasta, [&] { return Cartas::CartaDeAnuencia(anuencia, Praca, Hoje); });

    Cartas::DadosDaAutorizacao autorizacao;
    autorizacao.credor = credor;
    autorizacao.banco = QStringLiteral("BANCO DO BRASIL");
    autorizacao.agencia = QStringLiteral("1234-5");
    autorizacao.conta = QStringLiteral("98765-0");
    autorizacao.favorecido = credor.nome;
    medir("autorizacao_de_medidas_pdf", pasta, [&] { return Cartas::CartaDeAutorizacao(autorizacao, Praca, Hoje); });
    return 0;
}
