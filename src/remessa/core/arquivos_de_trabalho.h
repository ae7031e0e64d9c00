#pragma once

#include "remessa/core/conversao.h"

#include <QByteArray>
#include <QString>

namespace Remessa {

// The work files a remittance file is joined from, in the program folder:
// HEAD1.TXT (the header), TRAN1.TXT (the titles in table order) and TRAI1.TXT
// (the trailer), one record per line ended by CR LF. They exist only while a
// file is concluded: the destructor removes them, after a failure too.
class ArquivosDeTrabalho {
public:
    explicit ArquivosDeTrabalho(const QString &pastaPrograma);
    ~ArquivosDeTrabalho();
    ArquivosDeTrabalho(const ArquivosDeTrabalho &) = delete;
    ArquivosDeTrabalho &operator=(const ArquivosDeTrabalho &) = delete;

    // Writes the three files, each replacing what it held. Throws Erro.
    void gravar(const TabelasRemessa &tabelas);
    // The header, the titles and the trailer as read back from the files.
    // Throws Erro.
    QByteArray juntar() const;

private:
    QString caminho(const char *nome) const;

    QString pasta_;
};

} // namespace Remessa
