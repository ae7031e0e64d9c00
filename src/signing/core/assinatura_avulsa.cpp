/*
 * Signs one document through its working copy. The copy's bytes pass through a temporary file, are
 * parsed as a PDF, signed in memory and only then written over the target. FalhaDoPdf and Erro
 * raised on the way become outcomes for the caller. The working copy is kept when no temporary
 * file could be made, the document is encrypted or no certificate was chosen; the other outcomes
 * remove it.
 */
#include "signing/core/assinatura_avulsa.h"

#include "base/dialogos.h"
#include "base/erro.h"
#include "base/gravacao.h"
#include "signing/core/atualizacao_incremental.h"
#include "signing/core/copia_de_trabalho.h"
#include "signing/core/pdf_em_assinatura.h"

#include <QFile>
#include <QTemporaryFile>

namespace Assinatura {

std::unique_ptr<RepositorioDeCertificados> AbrirRepositorio(const QString &banco, Dialogos &dialogos)
{
    // The callback holds `dialogos` by reference, so the dialogs must outlive any use the store
    // makes of it.
    auto pedir = [&dialogos](const QString &token) {
        return dialogos.pedirSenha(QStringLiteral("Senha do certificado"),
                                   QStringLiteral("Senha de \"%1\":").arg(token));
    };
    return std::make_unique<RepositorioDeCertificados>(banco, pedir);
}

ResultadoDaAssinaturaAvulsa AssinarCopiaDeTrabalho(const QString &copia, const QString &arquivo,
                                                    const RepositorioDeCertificados *repositorio, int indice,
                                                    const OpcoesDeAssinatura &opcoes)
{
    using enum DesfechoDaAssinatura;
    const std::unique_ptr<QTemporaryFile> temporario = CopiaTemporaria(copia);
    if (!temporario)
        return {SemArquivoTemporario, {}, {}};

    ResultadoDaAssinatura assinado;
    try {
        // Writing left the file position at the end; without the seek, readAll would return
        // nothing.
        temporario->seek(0);
        const QByteArray original = temporario->readAll();
        // Reading it as the signature will tells an encrypted document before any certificate is used.
        [[maybe_unused]] const AtualizacaoIncremental leitura(original);
        if (!repositorio || indice < 0)
            return {SemCertificado, {}, {}};
        assinado = AssinarPdf(original, *repositorio, indice, opcoes, QDateTime::currentDateTime());
    } catch (const FalhaDoPdf &f) {
        if (f.tipo() == FalhaDoPdf::Tipo::Encriptado)
            return {Encriptado, {}, {}};
        QFile::remove(copia);
        return {Falhou, f.mensagem(), {}};
    } catch (const Erro &e) {
        QFile::remove(copia);
        return {Falhou, e.mensagem(), {}};
    }

    // The signed bytes are in memory now, so the copy goes even if the write below fails.
    QFile::remove(copia);
    try {
        GravarArquivoInteiro(arquivo, assinado.pdf);
    } catch (const Erro &e) {
        return {FalhaAoSalvar, e.mensagem(), assinado.avisos};
    }
    return {Assinado, {}, assinado.avisos};
}

} // namespace Assinatura
