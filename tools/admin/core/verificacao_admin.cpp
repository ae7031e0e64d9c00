/*
 * Checks remittance files one by one and answers with the process's exit code: 0 when none has
 * errors, 1 when some file has, 2 when some file could not be read. A bad file never stops the
 * others, and the worst outcome wins.
 */
#include "admin/core/verificacao_admin.h"

#include "remessa/core/verificacao_do_arquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

int VerificarArquivos(const QStringList &arquivos, QTextStream &saida, QTextStream &erros)
{
    int codigo = 0;
    for (const QString &caminho : arquivos) {
        QFile arquivo(caminho);
        // The isFile test also turns away directories.
        if (!QFileInfo(caminho).isFile() || !arquivo.open(QIODevice::ReadOnly)) {
            erros << QStringLiteral("vortelan-admin: não foi possível ler \"%1\": %2.\n")
                         .arg(QDir::toNativeSeparators(caminho), QFileInfo::exists(caminho)
                                                                     ? QStringLiteral("não é um arquivo que se possa ler")
                                                                     : QStringLiteral("o arquivo não existe"));
            codigo = 2;
            continue;
        }
        const QByteArray bytes = arquivo.readAll();
        const QString nome = QFileInfo(caminho).fileName();
        const QList<Remessa::Problema> problemas = Remessa::VerificarArquivoDeRemessa(nome, bytes);
        if (problemas.isEmpty())
            saida << nome << QStringLiteral(": sem problemas.\n");
        for (const Remessa::Problema &p : problemas)
            saida << nome << QStringLiteral(": ") << p.texto() << u'\n';
        // Problems that are not errors are printed but leave the code alone. The maximum keeps an
        // earlier 2: an unreadable file followed by a faulty one still ends in 2.
        if (Remessa::TemErros(problemas))
            codigo = std::max(codigo, 1);
    }
    return codigo;
}
