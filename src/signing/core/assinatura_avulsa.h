#pragma once

#include "signing/core/assinador_pdf.h"

#include <QString>
#include <QStringList>
#include <memory>

class Dialogos;

// One document signed through its working copy, and put in place of the
// original only when the whole signature is done.
namespace Assinatura {

// Opens the store `banco`, asking a token's password through `dialogos`
// (hidden typing). Throws Erro when the store cannot be opened.
std::unique_ptr<RepositorioDeCertificados> AbrirRepositorio(const QString &banco, Dialogos &dialogos);

enum class DesfechoDaAssinatura {
    SemArquivoTemporario, // the working copy could not be copied to a temporary file
    Encriptado,           // nothing changed
    SemCertificado,       // nothing changed
    Assinado,             // the document was replaced, the working copy removed
    FalhaAoSalvar,        // signed, but the document keeps its old content; working copy removed
    Falhou,               // the signature failed; working copy removed
};

struct ResultadoDaAssinaturaAvulsa {
    DesfechoDaAssinatura desfecho;
    QString mensagem;   // FalhaAoSalvar, Falhou: why
    QStringList avisos; // Assinado, FalhaAoSalvar: revocation addresses that did not answer
};

// Signs the working copy `copia` with certificate `indice` of `repositorio`
// (-1 or no store: none chosen) and writes the result over `arquivo`. Reads
// and writes files and asks the revocation servers: for a worker thread, once
// the store's password was asked (RepositorioDeCertificados::entrar).
ResultadoDaAssinaturaAvulsa AssinarCopiaDeTrabalho(const QString &copia, const QString &arquivo,
                                                    const RepositorioDeCertificados *repositorio, int indice,
                                                    const OpcoesDeAssinatura &opcoes);

} // namespace Assinatura
