#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The PDF side of a signature: an incremental update appended to the
// original bytes, which stay an exact prefix of the result.
namespace Assinatura {

struct AparenciaDaAssinatura {
    bool invisivel = false;       // no widget drawn (a zero-size widget on page 1)
    bool todasAsPaginas = false;  // drawn on every page, else on the first
    bool segundoAssinante = false; // at y 32 instead of 6
    QString linha1;               // at x 10, y 17 of the 570 x 25 box
    QString linha2;               // at x 10, y 5
};

struct DadosDaAssinatura {
    QString autor;                 // /Name
    std::optional<QString> motivo; // /Reason; none when nullopt
    QDateTime momento;             // /M, written in UTC
    AparenciaDaAssinatura aparencia;
    int reservaDoConteudo = 0;     // bytes of CMS room in /Contents (hex takes twice as many)
};

// Thrown by the PDF side; `tipo` lets the window pick its message.
class FalhaDoPdf : public std::exception {
public:
    enum class Tipo { Encriptado, AlteracoesProibidas, Ilegivel, ConteudoGrandeDemais };
    FalhaDoPdf(Tipo tipo, const QString &mensagem);
    Tipo tipo() const { return tipo_; }
    const QString &mensagem() const { return mensagem_; }
    const char *what() const noexcept override;

private:
    Tipo tipo_;
    QString mensagem_;
    QByteArray utf8_;
};

class PdfEmAssinatura {
public:
    // Appends the signature field, its widget(s) and appearance, and a
    // signature dictionary with /Filter /Adobe.PPKMS, /SubFilter
    // /ETSI.CAdES.detached, /ByteRange and a zero-filled /Contents. The
    // cross-reference section matches the original's last one (stream or
    // classic). Throws FalhaDoPdf.
    static PdfEmAssinatura Preparar(const QByteArray &original, const DadosDaAssinatura &dados);

    // The bytes /ByteRange covers: everything but the /Contents hex string.
    QByteArray bytesCobertos() const;
    // The whole file with `cms` written into /Contents (zero-padded). Throws
    // FalhaDoPdf(ConteudoGrandeDemais) when it does not fit the reserve.
    QByteArray concluir(const QByteArray &cms) const;

private:
    QByteArray arquivo_;
    qsizetype inicioDoConteudo_ = 0; // offset of '<' of /Contents
    qsizetype fimDoConteudo_ = 0;    // offset just after '>'
};

// A further incremental update adding (or extending) the document security
// store /DSS with the certificates, OCSP responses and CRLs, so the
// signature can be validated later without the network.
QByteArray AcrescentarDss(const QByteArray &assinado, const QList<QByteArray> &certificados,
                          const QList<QByteArray> &respostasOcsp, const QList<QByteArray> &crls);

} // namespace Assinatura
