#pragma once

#include <QtGlobal>
#include <array>

// The metrics of the standard PDF fonts the text-only writer names, fixed in
// the program so that a document comes out the same on every machine.
namespace Relatorio {

struct MetricasDaFonte {
    const char *nome; // the PDF's /BaseFont, "Times-Roman"
    // Above and below the baseline, in thousandths of the em.
    qint16 subida;
    qint16 descida;
    // Advance widths in thousandths of the em, by WinAnsi code; 0 for the
    // codes WinAnsiEncoding leaves without a character.
    std::array<quint16, 256> larguras;
};

extern const MetricasDaFonte TimesRoman;
extern const MetricasDaFonte TimesBold;
extern const MetricasDaFonte Helvetica;
extern const MetricasDaFonte HelveticaBold;

} // namespace Relatorio
