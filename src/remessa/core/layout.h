#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <span>

// The three record layouts of the remittance file as data: every record is the
// concatenation of its fields, 600 bytes in all.
namespace Remessa {

constexpr int TamanhoDoRegistro = 600;

// N: digits right-aligned, zero-filled. A: text left-aligned, blank-filled.
enum class Tipo { N, A };

struct CampoLayout {
    const char *nome;
    int largura;
    Tipo tipo;
    bool sempreZeros = false; // written as zeros whatever the table holds
};

class Layout {
public:
    Layout(const char *descricao, std::span<const CampoLayout> campos);

    const char *descricao; // how a message names this record
    std::span<const CampoLayout> campos;

    int quantidade() const { return int(campos.size()); }
    // Offset of the field in the record, counting from 0.
    int inicio(int campo) const { return inicios_[campo]; }
    // The record with every field empty: numbers as zeros, texts as blanks.
    const QByteArray &registroVazio() const { return vazio_; }
    // Index of the field, -1 when the layout has none of that name.
    int indiceDe(const QString &nome) const;

private:
    QList<int> inicios_;
    QByteArray vazio_;
};

namespace Cabecalho {
enum Campo : int {
    IDREGI, NROCODPOR, NMPORT, DTMOV, IDTRRE, IDTRDE, IDTRTP, NRSEQREM, QTREGREM,
    QTTITREM, QTINDREM, QTORIREM, IDAGCENT, VERLAY, COMPLREG1, COMPLREG2, NRSEQARQ,
};
}

namespace Transacao {
enum Campo : int {
    IDREGI, NROCODPOR, AGCODCED, NMCEDFAVO, NMSACVEND, DOCSACAD, ENDSACVEN, CEPSACVEN,
    CIDSACVEN, UFSACVEN, NOSSONRO, ESPECTIT, NROTITUL, DTEMISS, DTVCTO, TPMOEDA, VLRTIT,
    SDOTIT, PCAPGTO, TPENDOSSO, INFACEITE, NRCONTDEV, NMDEVEDOR, TIPOIDEV, NRIDDEVED,
    DOCDEVED, ENDDEVED, CDPDEVED, CIDDEVED, UFDEVED, NROCARTORI, NROPROTCAR, TIPOCO,
    DTPROTOC, VLCUSTACAR, DECLPORTA, DTOCORREN, COMPLREG, NRSEQARQ,
};
}

namespace Rodape {
enum Campo : int {
    IDREGI, NROCODPOR, NOMEPORT, DTMOVIM, SOMAQTD, SOMAVAL, COMPLREG1, COMPLREG2,
    COMPLREG3, NRSEQARQ,
};
}

const Layout &LayoutCabecalho();
const Layout &LayoutTransacao();
const Layout &LayoutRodape();

} // namespace Remessa
