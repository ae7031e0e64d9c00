#pragma once

#include <QString>
#include <QUrl>

// Everything the program needs to reach its servers, read from vortelan.ini.
// Secrets live only here, never in code or logs.
struct Configuracao {
    QString arquivo; // where it was read from, for messages

    QString servidor;
    int porta = 3306;
    // Seconds a statement may wait for the server's answer before the
    // connection counts as lost.
    int esperaPorResposta = 30;
    // The login of a connection. A presenter's file holds none: the program
    // connects as the read-only public account until the presenter logs in
    // with their own, and only vortelan-admin's file names an administrator.
    QString usuarioMysql;
    QString senhaMysql;
    QString usuarioPublico;
    // The certificate (PEM) of the authority that signed the server's: the
    // connection uses TLS and refuses a server it does not vouch for. Empty:
    // no TLS, allowed only towards this computer (the local demo server).
    QString caDoServidor;
    QString bancoContas;  // accounts, returns, manuals
    QString bancoVersoes; // published versions

    QString senhaCamposContas;   // field encryption of the account table
    QString senhaCamposRetornos; // field encryption of the return table

    // Where updates are published (https unless the file says http), the
    // public key their signatures are checked with, and the certificate
    // (PEM) of the authority the update server's certificate must come from
    // (empty: the authorities the system trusts).
    QString urlAtualizacao;
    QString chaveAtualizacao;
    QString caAtualizacao;
    QString urlVideos;
    QString bancoCertificados; // NSS database

    // This configuration with another login (kept in memory only).
    Configuracao comLogin(const QString &usuario, const QString &senha) const;
    // This configuration with the public account's login.
    Configuracao publica() const { return comLogin(usuarioPublico, QString()); }

    // Reads and checks the file. Throws Erro naming the file and the key when
    // the file is missing or unreadable or a required key is absent or wrong.
    static Configuracao Ler(const QString &arquivo);

    // A base web address of the file (`valor`, read from `chave`): https
    // unless it says http, a host, no query nor fragment; its path ends in
    // "/". Throws Erro naming `oQue`, the key and the file when it is missing
    // or not such an address.
    QUrl enderecoBase(const QString &valor, const QString &chave, const QString &oQue) const;

    // The configuration an administrator installs for every user of the computer.
    static inline const QString ArquivoDoSistema = QStringLiteral("/etc/vortelan/vortelan.ini");
    // The file to read: the one given on the command line, else vortelan.ini in
    // the program folder when it exists, else the user's configuration folder's
    // when it exists, else the system's (`doSistema`) when it exists, else the
    // user's again, which the message of a missing file then names.
    static QString Localizar(const QString &daLinhaDeComando, const QString &pastaPrograma,
                             const QString &doSistema = ArquivoDoSistema);
};
