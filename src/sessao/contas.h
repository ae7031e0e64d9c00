#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <optional>

class BancoDeDados;
class CifraDeCampos;

// The columns of the account table `apres` as the program reads them.
enum class TipoColuna { Inteiro, Texto, Data };
enum class Protecao { Nenhuma, Cifrada, Hash };

struct ColunaConta {
    QString nome;
    TipoColuna tipo;
    int tamanho; // characters of the value in clear; 0 for other kinds
    Protecao protecao;
};

const QList<ColunaConta> &ColunasDaConta();

// The server's day and time, on any connection to it (no field is decrypted).
std::pair<QDate, QTime> DataDoServidor(BancoDeDados &banco);

// One row of `apres`, with its protected columns in clear (the password
// column keeps its hash).
class Conta {
public:
    QVariant valor(const QString &coluna) const;
    QString texto(const QString &coluna) const { return valor(coluna).toString(); }
    void setValor(const QString &coluna, const QVariant &valor);

    qint64 id() const { return valor(QStringLiteral("id")).toLongLong(); }

private:
    QList<QVariant> valores_ = QList<QVariant>(ColunasDaConta().size());
};

// The logged-in presenter's own account row on the central server, through
// the view and routines that reach only the row of the connection's login.
class Contas {
public:
    Contas(BancoDeDados &banco, const CifraDeCampos &cifra);

    // The row of the connection's login (the password column is not in the
    // view); none when the server has no row for it.
    std::optional<Conta> minhaConta();
    // The server's day and time.
    std::pair<QDate, QTime> dataDoServidor();
    // A new server day: the day's file digit and title count start over,
    // unless the row already holds that day (another session started it and
    // may have used a digit since). True when this call reset the row.
    bool iniciarDia(const QDate &dia);

private:
    BancoDeDados &banco_;
    const CifraDeCampos &cifra_;
};
