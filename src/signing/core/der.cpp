/*
 * Encodes and decodes the DER elements used by certificates and signatures. The builders all end
 * in Elemento, which puts tag and length before contents that are already encoded, so structures
 * are built from the inside out. Reading goes through LerEm, which checks every length against the
 * bytes left and throws Erro on malformed input; Ler takes a single element and Filhos splits
 * contents one level deep.
 */
#include "signing/core/der.h"

#include "base/erro.h"

#include <QList>
#include <algorithm>

namespace Der {

namespace {

QByteArray Comprimento(qsizetype n)
{
    // Lengths up to 127 take one byte. Longer ones get a count byte first: 300 gives 82 01 2C.
    if (n < 0x80)
        return QByteArray(1, char(n));
    QByteArray octetos;
    for (; n > 0; n >>= 8)
        octetos.prepend(char(n & 0xFF));
    return char(0x80 | octetos.size()) + octetos;
}

// Base-128 digits, high bit set on all but the last.
void AcrescentarBase128(QByteArray &saida, quint64 valor)
{
    // The last digit goes in first, without the high bit; the others are put before it. 840 = 6 *
    // 128 + 72 gives 86 48.
    QByteArray digitos(1, char(valor & 0x7F));
    while (valor >>= 7)
        digitos.prepend(char(0x80 | (valor & 0x7F)));
    saida += digitos;
}

[[noreturn]] void MalFormado()
{
    throw Erro(QStringLiteral("Estrutura DER mal formada em um certificado ou assinatura."));
}

// Reads the element starting at `pos`; moves `pos` past it.
Lido LerEm(const QByteArray &der, qsizetype &pos)
{
    const auto octeto = [&](qsizetype i) -> quint8 {
        if (i >= der.size())
            MalFormado();
        return quint8(der.at(i));
    };
    const qsizetype inicio = pos;
    Lido lido;
    lido.etiqueta = octeto(pos++);
    if ((lido.etiqueta & 0x1F) == 0x1F) // high tag numbers appear in nothing we read
        MalFormado();
    qsizetype n = octeto(pos++);
    if (n & 0x80) {
        const int octetos = n & 0x7F;
        if (octetos == 0 || octetos > 4) // indefinite length is not DER
            MalFormado();
        n = 0;
        for (int i = 0; i < octetos; ++i)
            n = (n << 8) | octeto(pos++);
    }
    // Compared with what remains instead of adding to `pos`; mid() would otherwise silently return
    // fewer bytes than declared.
    if (n > der.size() - pos)
        MalFormado();
    lido.conteudo = der.mid(pos, n);
    pos += n;
    lido.inteiro = der.mid(inicio, pos - inicio);
    return lido;
}

} // namespace

QByteArray Elemento(quint8 etiqueta, const QByteArray &conteudo)
{
    return char(etiqueta) + Comprimento(conteudo.size()) + conteudo;
}

QByteArray Sequencia(const QList<QByteArray> &elementos)
{
    return Elemento(Etiqueta::Sequencia, elementos.join());
}

QByteArray ConjuntoDe(QList<QByteArray> elementos)
{
    // X.690 11.6: compared as octet strings, the shorter one padded with
    // zeros; a proper prefix therefore sorts first.
    std::sort(elementos.begin(), elementos.end(), [](const QByteArray &a, const QByteArray &b) {
        // Bytes are compared unsigned, since where char is signed 0x80 and above would sort before
        // 0x00.
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return quint8(x) < quint8(y); });
    });
    return Elemento(Etiqueta::Conjunto, elementos.join());
}

QByteArray Contexto(int numero, const QByteArray &conteudo)
{
    return Elemento(quint8(0xA0 | numero), conteudo);
}

QByteArray Inteiro(quint64 valor)
{
    QByteArray octetos;
    // Runs at least once, so zero still gets its one content byte.
    do {
        octetos.prepend(char(valor & 0xFF));
        valor >>= 8;
    } while (valor);
    // 128 would read back as negative, so it is written 02 02 00 80.
    if (quint8(octetos.at(0)) & 0x80) // keep it positive
        octetos.prepend('\0');
    return Elemento(Etiqueta::Inteiro, octetos);
}

QByteArray CadeiaDeOctetos(const QByteArray &octetos)
{
    return Elemento(Etiqueta::CadeiaDeOctetos, octetos);
}

QByteArray Nulo()
{
    return Elemento(Etiqueta::Nulo, {});
}

QByteArray Oid(const char *pontuado)
{
    const QList<QByteArray> arcos = QByteArray(pontuado).split('.');
    QByteArray conteudo;
    // The first two arcs share one number: 1.2 gives 1 * 40 + 2 = 42. At least two arcs are
    // required.
    AcrescentarBase128(conteudo, arcos.at(0).toULongLong() * 40 + arcos.at(1).toULongLong());
    for (qsizetype i = 2; i < arcos.size(); ++i)
        AcrescentarBase128(conteudo, arcos.at(i).toULongLong());
    return Elemento(Etiqueta::Oid, conteudo);
}

Lido Ler(const QByteArray &der)
{
    qsizetype pos = 0;
    Lido lido = LerEm(der, pos);
    if (pos != der.size())
        MalFormado();
    return lido;
}

QList<Lido> Filhos(const QByteArray &conteudo)
{
    QList<Lido> filhos;
    // Each LerEm moves `pos` past at least a tag and a length, so the loop ends; empty contents
    // give an empty list.
    for (qsizetype pos = 0; pos < conteudo.size();)
        filhos.append(LerEm(conteudo, pos));
    return filhos;
}

} // namespace Der
