#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Names of the PDF files the program writes. Texts that go into a name are
// folded (accents and signs), stripped of blanks and of anything a file
// system refuses, so every name is valid even for odd debtor names.
namespace Relatorio {

// Any text as it may stand in a file name.
QString TextoParaNomeDeArquivo(const QString &texto);

// "Solicita" + ddmmyyyy of the session day + hhmmss + "_" + debtor + ".PDF"
QString NomeDaSolicitacao(const QDate &dataser, const QDateTime &agora, const QString &devedor);
// "Declaracao" / "Explicativo" + ddmmyyyy + hhmmsszzz + "_" + number + "_" + nosso número + ".PDF"
QString NomeDaDeclaracao(const QDate &dataser, const QDateTime &agora, const QString &numero, const QString &nossoNumero);
QString NomeDoExplicativo(const QDate &dataser, const QDateTime &agora, const QString &numero,
                          const QString &nossoNumero);

} // namespace Relatorio
