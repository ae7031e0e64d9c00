#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The presenter session filled once at start-up from the account row and the
// server clock. Counters are numbers and days are dates, read once from the
// row; the other fields keep the account's text.
struct Sessao {
    QString usuario;
    // The account row read at login. The server decides which row a login
    // reaches; the password stays with the session's connection, never here.
    qint64 idConta = 0;
    QString apresnm;     // presenter name
    QString aprescod;    // presenter code; equals Codigoprinc when that is set
    QString Codigoprinc; // main presenter code (3 digits) or empty
    int seqarq = 0;      // file digit of the day, 1 to 9 (0: the row holds no digit)
    qint64 seqnum = 0;   // running remittance number
    qint64 maxtit = 0;   // daily title limit, 0 for none
    qint64 Gerados = 0;  // titles already generated today
    QString codpraca;
    QString cidade;
    QString dmidsi;
    QString explica;
    QString convenio;
    QString cidcomp;
    QString apresent;
    QString cnpjapres;
    QString endeapres;
    QString pracaanue;
    QString cidapres;
    QString estapres;
    QString cepcid;
    QDate Dataser; // server day of the session
    QTime Horaser;

    bool fechar = false;
    bool atualiza = false;
    bool semsoli = false;
};
