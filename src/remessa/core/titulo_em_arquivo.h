#pragma once

#include "remessa/core/registro.h"

#include <QDate>
#include <QString>
#include <QStringList>

// A transaction record waiting for the day's file, decoded for reading: the
// numeric fields as documents, dates and money, and the warnings about a
// debtor document the file does not really carry.
namespace Remessa {

struct DocumentoDoDevedor {
    QString texto;
    QString mensagem; // empty when the document is fine
};

// By TIPOIDEV: 1 a CNPJ, 2 a CPF, 0 none. Any other kind, or a number too
// long for its pattern, gives an empty text and no message.
DocumentoDoDevedor DocumentoDoDevedorNoArquivo(qint64 tipo, qint64 numero);
// The due date as dd/mm/yyyy; a number that is no date falls back to hoje + 3 days.
QString VencimentoNoArquivo(qint64 numero, const QDate &hoje);
// DOCSACAD punctuated as a CPF (11 characters) or a CNPJ (14), else as stored.
QString DocumentoDoSacador(const QString &documento);
// The debtor's neighbourhood sits at characters 3 to 22 of COMPLREG.
QString BairroDoComplemento(const QString &complemento);

struct TituloEmArquivo {
    QString devedor;
    QString documentoDoDevedor;
    QString endereco;
    QString bairro;
    QString cep;
    QString cidade;
    QString uf;
    QString especie;
    QString aceite;
    QString emissao;
    QString numero;
    QString vencimento;
    QString valor;
    QString nossoNumero;
    QString agencia;
    QString declaracao;
    QString endosso;
    QString cedente;
    QString sacador;
    QString documentoDoSacador;
    QString pracaDePagamento;
    QStringList mensagens; // in the order they are shown
};

TituloEmArquivo LerTituloEmArquivo(const Remessa::Registro &registro, const QDate &hoje);

} // namespace Remessa
