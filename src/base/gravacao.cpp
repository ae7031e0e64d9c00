#include "base/gravacao.h"

#include "base/erro.h"

#include <QDir>
#include <QSaveFile>

void GravarArquivoInteiro(const QString &caminho, const QByteArray &dados)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        throw Erro(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    }
    if (arquivo.write(dados) != dados.size() || !arquivo.commit()) {
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                       .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
    }
}

void CriarPasta(const QString &caminho)
{
    if (!QDir().mkpath(caminho)) {
        throw Erro(QStringLiteral("Não foi possível criar a pasta \"%1\".")
                       .arg(QDir::toNativeSeparators(caminho)));
    }
}
