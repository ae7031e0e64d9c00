#pragma once

#include <QUrl>

struct Configuracao;

// Where the update server publishes the program: below the configured base
// address, "db/Vortelan.zip" (one zlib stream of the executable), its
// signature "db/Vortelan.zip.sig", and the executable itself for a download
// by hand. A base without a scheme is https; http only when the file says so.
struct EnderecosDaAtualizacao {
    QUrl pacote;
    QUrl assinatura;
    QUrl manual;

    // Throws Erro naming the key when the base address is missing or not an
    // http(s) address.
    static EnderecosDaAtualizacao De(const Configuracao &configuracao);
};
