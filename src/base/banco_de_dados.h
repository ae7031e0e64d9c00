#pragma once

#include "base/configuracao.h"
#include "base/erro.h"
#include "base/modo_desenvolvedor.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class RegistroDeLogs;

// A database failure. `perdaDeConexao` marks the three cases that end the
// program: the connection lost during a statement (a server that stopped
// answering included), an unknown server host and a connection attempt that
// timed out. A refused connection is not one of them. The message is what a
// user may read: it never holds the statement, which goes to the SQL log of
// developer mode.
class ErroDeBanco : public Erro {
public:
    ErroDeBanco(const QString &mensagem, int codigo, bool perdaDeConexao);
    int codigo() const { return codigo_; }
    bool perdaDeConexao() const { return perdaDeConexao_; }

private:
    int codigo_;
    bool perdaDeConexao_;
};

// The server refused the login: wrong password, or no such account (the
// server does not tell which).
constexpr int ErroLoginRecusado = 1045;

// Classifies a MySQL client failure by its error code and, failing that, by
// the texts the client library uses for the three fatal cases.
bool EhPerdaDeConexao(int codigo, const QString &mensagem, const QString &servidor);

// The one way the program talks SQL, to the central MySQL server and to the
// local SQLite address book. Values are always bound as parameters; in
// developer mode each statement text (never its values) goes to the SQL log.
class BancoDeDados {
public:
    // A connection to `banco` on the configured server, with protocol
    // compression and timeouts on connecting, reading and writing (a server
    // that stops answering counts as a lost connection). A statement that
    // finds the connection gone reconnects once and runs again. With
    // `servidor/ca` the connection uses TLS and the server's certificate must
    // be signed by that authority; without it only 127.0.0.1 (or localhost)
    // is reached, in the clear, and the error log says so.
    static BancoDeDados Servidor(const Configuracao &configuracao, const QString &banco, RegistroDeLogs *logs,
                                 const ModoDesenvolvedor *modo);
    // A SQLite file; connecting creates it when it is missing.
    static BancoDeDados Local(const QString &arquivo, RegistroDeLogs *logs, const ModoDesenvolvedor *modo);

    BancoDeDados(BancoDeDados &&outro) noexcept;
    BancoDeDados &operator=(BancoDeDados &&) = delete;
    BancoDeDados(const BancoDeDados &) = delete;
    ~BancoDeDados();

    void conectar();
    void desconectar();
    bool conectado() const;

    // Runs one statement with its values bound in order. Throws ErroDeBanco.
    // Inside a transaction a lost connection is never reopened: the
    // statements before it and their locks went with it.
    QSqlQuery executar(const QString &sql, const QVariantList &valores = {});

    // `texto` as a quoted string literal escaped by the server's client
    // library, for the few statements that take no bound values (account
    // administration). Needs an open connection.
    QString literal(const QString &texto) const;

    // One transaction at a time. Starting one may reopen a connection found
    // closed, as a statement does. Throws ErroDeBanco.
    void iniciarTransacao();
    void confirmar();
    // Never throws: when the server cannot be told, the connection is closed,
    // which ends the transaction there all the same.
    void desfazer() noexcept;

private:
    BancoDeDados(const QString &driver, RegistroDeLogs *logs, const ModoDesenvolvedor *modo);
    void registrar(const QString &texto) const;
    ErroDeBanco erroDe(const class QSqlError &erro, const QString &instrucao) const;
    bool reabrirUmaVez(int tentativa, const class QSqlError &erro);

    QString nomeConexao_;
    QString servidor_;
    // Set when the configuration would send the login in the clear to another computer.
    QString recusaSemTls_;
    RegistroDeLogs *logs_;
    const ModoDesenvolvedor *modo_;
    bool emTransacao_ = false;
};

// What a worker needs to open a server connection of its own: a connection
// belongs to the thread that opened it.
struct ConexaoAoServidor {
    Configuracao configuracao;
    QString banco;
    RegistroDeLogs *logs = nullptr;
    ModoDesenvolvedor modo;

    // Connected. Throws ErroDeBanco.
    BancoDeDados abrir() const;
};
