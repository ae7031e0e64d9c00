#pragma once

#include <QString>

// The files of an update. The work folder "Atualiza" is in the program
// folder; the swap works on the running executable's own path and keeps the
// previous one beside it as "OLD-" + its name until the next start.
struct ArquivosDaAtualizacao {
    QString pasta;       // <program folder>/Atualiza
    QString pacote;      // Atualiza/Vortelan.zip, as downloaded
    QString assinatura;  // Atualiza/Vortelan.zip.sig, as downloaded
    QString novo;        // Atualiza/Vortelan, unpacked
    QString executavel;  // the running program
    QString antigo;      // OLD-<name> beside it

    ArquivosDaAtualizacao(const QString &pastaPrograma, const QString &executavel);

    // Whether this copy can replace itself: it is not an installed copy (whose
    // files the system's package owns and updates, even where root may write)
    // and the folders of the work files and of the executable are writable.
    bool podeSeAtualizar() const;

    // Before a download: what an earlier attempt left in the work folder.
    void apagarDownload() const;

    // The swap, when the program ends after a complete update: if the
    // unpacked executable is there and newer than the running one, the
    // running one is kept as OLD-<name> and the new one takes its path in one
    // step (at no moment is the path without a whole executable). The work
    // files go in any case. Throws Erro; the running executable then stays.
    // Answers whether it swapped.
    bool trocar() const;

    // At the next start: the previous executable, the work files and the
    // temporary files of an update cut short go, and the work folder too
    // when nothing else is in it. Failures are left for the next start.
    void limparRestos() const;
};
