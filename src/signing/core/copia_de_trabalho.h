#pragma once

#include <QString>
#include <memory>

class QTemporaryFile;

// A document is signed through a copy beside it, so the original stays
// untouched until the signed bytes replace it.
namespace Assinatura {

// The folder of `arquivo`, its name without extension, "assinar" and its
// extension: /docs/carta.PDF gives /docs/cartaassinar.PDF.
QString NomeDaCopiaDeTrabalho(const QString &arquivo);

// Copies `arquivo` to `copia`, replacing an earlier copy. Throws Erro.
void CriarCopiaDeTrabalho(const QString &arquivo, const QString &copia);

// A new file "sbb..." in the system's temporary folder holding the bytes of
// `copia`, removed when destroyed; nullptr when it cannot be made.
std::unique_ptr<QTemporaryFile> CopiaTemporaria(const QString &copia);

} // namespace Assinatura
