#pragma once

#include <QByteArray>
#include <QList>

// Just enough ASN.1 DER to build and read the structures a signature needs
// (CMS, certificates). Values are whole encodings (tag, length, contents).
namespace Der {

namespace Etiqueta {
constexpr quint8 Inteiro = 0x02;
constexpr quint8 CadeiaDeBits = 0x03;
constexpr quint8 CadeiaDeOctetos = 0x04;
constexpr quint8 Nulo = 0x05;
constexpr quint8 Oid = 0x06;
constexpr quint8 Sequencia = 0x30;
constexpr quint8 Conjunto = 0x31;
} // namespace Etiqueta

// One element with a low tag number (below 31), in definite length.
QByteArray Elemento(quint8 etiqueta, const QByteArray &conteudo);

QByteArray Sequencia(const QList<QByteArray> &elementos);
// SET OF: the elements sorted by their encodings, as DER requires.
QByteArray ConjuntoDe(QList<QByteArray> elementos);
// [numero] constructed, context class: EXPLICIT tagging wraps one element,
// IMPLICIT tagging of a SET OF / SEQUENCE OF carries the elements themselves.
QByteArray Contexto(int numero, const QByteArray &conteudo);

QByteArray Inteiro(quint64 valor);
QByteArray CadeiaDeOctetos(const QByteArray &octetos);
QByteArray Nulo();
// Dotted form, "1.2.840.113549.1.7.2".
QByteArray Oid(const char *pontuado);

// An element read back: its tag, contents and whole encoding.
struct Lido {
    quint8 etiqueta = 0;
    QByteArray conteudo;
    QByteArray inteiro;
};

// `der` must hold exactly one element. Throws Erro when it does not.
Lido Ler(const QByteArray &der);
// The elements concatenated in `conteudo` (the contents of a SEQUENCE or SET).
QList<Lido> Filhos(const QByteArray &conteudo);

} // namespace Der
