#pragma once

#include "base/configuracao.h"
#include "processo.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QTcpServer>
#include <QTest>
#include <algorithm>

// The throwaway MariaDB that test.sh starts for the whole run, and the
// account tool that fills it.
namespace ServidorDeTeste {

inline QString arquivoDeConfiguracao()
{
    return qEnvironmentVariable("VORTELAN_TESTE_INI");
}

// Fails the test when the run was not started by test.sh: these tests need
// the real server and never pass without it.
inline bool disponivel()
{
    if (arquivoDeConfiguracao().isEmpty()) {
        qWarning("VORTELAN_TESTE_INI is not set: run the tests through ./test.sh, which starts the test server");
        return false;
    }
    return true;
}

// vortelan-admin's own configuration, which servidor-local.sh writes beside
// the program's `iniDoPrograma`: an administrator's login, not a presenter's.
inline QString IniDoAdmin(const QString &iniDoPrograma)
{
    return QFileInfo(iniDoPrograma).dir().filePath(QStringLiteral("admin.ini"));
}

inline Configuracao configuracao()
{
    return Configuracao::Ler(arquivoDeConfiguracao());
}

// A login name no other test uses.
inline QString usuarioUnico(const QString &prefixo)
{
    return prefixo + u'_' + QString::number(QRandomGenerator::global()->bounded(100000000));
}

// Runs vortelan-admin with the configuration `ini`.
inline ProcessoExecutado Admin(const QString &ini, const QStringList &argumentos, const QByteArray &entrada = {})
{
    return Executar(QStringLiteral(VORTELAN_ADMIN), QStringList{QStringLiteral("--config"), ini} + argumentos,
                    entrada);
}

// A port of 127.0.0.1 that nobody listens on right now.
inline quint16 PortaLivre()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();
}

// The presenter of the tests: an active account of code 0308 in JI-PARANÁ,
// on today's counters. `extras` replace or add columns.
inline QList<std::pair<QString, QString>> DadosDoApresentante(const QList<std::pair<QString, QString>> &extras = {})
{
    QList<std::pair<QString, QString>> dados{
        {QStringLiteral("ativo"), QStringLiteral("S")},
        {QStringLiteral("NomeApres"), QStringLiteral("ESCRITORIO MODELO")},
        {QStringLiteral("Cpfcnpj"), QStringLiteral("11.222.333/0001-81")},
        {QStringLiteral("End"), QStringLiteral("AV BRASIL 1500")},
        {QStringLiteral("Bairro"), QStringLiteral("CENTRO")},
        {QStringLiteral("Cidade"), QStringLiteral("JI-PARANA")},
        {QStringLiteral("Uf"), QStringLiteral("RO")},
        {QStringLiteral("Cep"), QStringLiteral("76900000")},
        {QStringLiteral("Codigo"), QStringLiteral("0308")},
        {QStringLiteral("Praca"), QStringLiteral("JI-PARANÁ")},
        {QStringLiteral("CodPraca"), QStringLiteral("1100122")},
        {QStringLiteral("SecArq"), QStringLiteral("1")},
        {QStringLiteral("Sequencial"), QStringLiteral("1")},
        {QStringLiteral("maxtit"), QStringLiteral("0")},
        {QStringLiteral("DtMov"), QDate::currentDate().toString(Qt::ISODate)},
    };
    for (const auto &extra : extras) {
        const auto existente =
            std::find_if(dados.begin(), dados.end(), [&extra](const auto &d) { return d.first == extra.first; });
        if (existente != dados.end())
            existente->second = extra.second;
        else
            dados.append(extra);
    }
    return dados;
}

// Creates an account; `colunas` are pairs of column name and value.
inline bool criarConta(const QString &usuario, const QString &senha, const QList<std::pair<QString, QString>> &colunas)
{
    QStringList args{QStringLiteral("conta"), QStringLiteral("criar"), QStringLiteral("--Usuario"), usuario,
                     QStringLiteral("--Senha"), senha};
    for (const auto &[coluna, valor] : colunas)
        args << QStringLiteral("--") + coluna << valor;
    const ProcessoExecutado e = Admin(IniDoAdmin(arquivoDeConfiguracao()), args);
    if (e.codigo != 0)
        qWarning("vortelan-admin failed (%d): %s", e.codigo, qPrintable(e.tudo()));
    return e.codigo == 0;
}

} // namespace ServidorDeTeste
