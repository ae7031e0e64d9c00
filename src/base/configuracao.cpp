/*
 * Chooses the configuration file, reads it into a Configuracao and derives logins and web
 * addresses from it. Localizar only picks a path; Ler then opens the file through Leitor, which
 * trims the values and throws Erro for a missing required key or a bad number. Ler stores web
 * addresses without checking them, and enderecoBase checks one when it is asked for. Its messages
 * name the file by the path Ler stored.
 */
#include "base/configuracao.h"

#include "base/erro.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString naoEncontrada(const QString &arquivo, const QString &chave)
{
    // Both values go into one arg call, so a "%2" inside the path is not taken for a placeholder.
    return QStringLiteral("O arquivo de configuração \"%1\" não tem a chave \"%2\". Corrija o arquivo e abra "
                          "o Vortelan novamente.")
        .arg(QDir::toNativeSeparators(arquivo), chave);
}

class Leitor {
public:
    explicit Leitor(const QString &arquivo) : arquivo_(arquivo), ini_(arquivo, QSettings::IniFormat) {}

    QSettings::Status status() const { return ini_.status(); }

    QString obrigatoria(const QString &chave) const
    {
        // A key that is absent, empty or only spaces counts as missing.
        const QString valor = ini_.value(chave).toString().trimmed();
        if (valor.isEmpty())
            throw Erro(naoEncontrada(arquivo_, chave));
        return valor;
    }

    QString opcional(const QString &chave, const QString &padrao = QString()) const
    {
        // The default stands in only for an absent key: one written with nothing after "=" gives
        // an empty string.
        return ini_.value(chave, padrao).toString().trimmed();
    }

    // `oQue` completes "deve ser um número ..." in the message.
    int inteiro(const QString &chave, int padrao, int minimo, int maximo, const QString &oQue) const
    {
        // The default takes the same path as a written value, range check included. For
        // servidor/porta, an absent key gives 3306, 70000 fails the range and an empty value fails
        // the conversion.
        const QString texto = opcional(chave, QString::number(padrao));
        bool ok = false;
        const int valor = texto.toInt(&ok);
        if (!ok || valor < minimo || valor > maximo) {
            throw Erro(QStringLiteral("No arquivo de configuração \"%1\", a chave \"%2\" deve ser um número %3 "
                                      "entre %4 e %5 (está \"%6\").")
                           .arg(QDir::toNativeSeparators(arquivo_), chave, oQue)
                           .arg(minimo)
                           .arg(maximo)
                           .arg(texto));
        }
        return valor;
    }

private:
    QString arquivo_;
    QSettings ini_;
};

} // namespace

Configuracao Configuracao::Ler(const QString &arquivo)
{
    // QSettings reports no error for a file that does not exist, so without this test the message
    // would blame a missing key.
    const QFileInfo info(arquivo);
    if (!info.isFile() || !info.isReadable()) {
        throw Erro(QStringLiteral("O arquivo de configuração \"%1\" não foi encontrado ou não pode ser lido.")
                       .arg(QDir::toNativeSeparators(arquivo)));
    }
    const Leitor ini(arquivo);
    if (ini.status() != QSettings::NoError) {
        throw Erro(QStringLiteral("O arquivo de configuração \"%1\" está danificado e não pôde ser lido.")
                       .arg(QDir::toNativeSeparators(arquivo)));
    }

    Configuracao c;
    c.arquivo = arquivo;
    c.servidor = ini.obrigatoria(QStringLiteral("servidor/host"));
    c.porta = ini.inteiro(QStringLiteral("servidor/porta"), 3306, 1, 65535, QStringLiteral("de porta"));
    c.esperaPorResposta = ini.inteiro(QStringLiteral("servidor/espera_resposta"), 30, 1, 600, QStringLiteral("de segundos"));
    c.usuarioMysql = ini.opcional(QStringLiteral("servidor/usuario"));
    c.senhaMysql = ini.opcional(QStringLiteral("servidor/senha"));
    c.usuarioPublico = ini.opcional(QStringLiteral("servidor/usuario_publico"), QStringLiteral("vortelan_publico"));
    c.caDoServidor = ini.opcional(QStringLiteral("servidor/ca"));
    // Refused while loading, so a Configuracao returned by Ler never carries such a path.
    if (c.caDoServidor.contains(u';')) {
        throw Erro(QStringLiteral("A chave \"servidor/ca\" do arquivo de configuração \"%1\" indica um caminho com "
                                  "\";\", que não pode ser usado; mova o certificado para outra pasta.")
                       .arg(QDir::toNativeSeparators(arquivo)));
    }
    c.bancoContas = ini.opcional(QStringLiteral("servidor/banco_contas"), QStringLiteral("cartenvioarq"));
    c.bancoVersoes = ini.opcional(QStringLiteral("servidor/banco_versoes"), QStringLiteral("registro_atualizar"));
    c.senhaCamposContas = ini.obrigatoria(QStringLiteral("criptografia/senha_contas"));
    c.senhaCamposRetornos = ini.opcional(QStringLiteral("criptografia/senha_retornos"));
    c.urlAtualizacao = ini.opcional(QStringLiteral("atualizacao/url_base"));
    c.chaveAtualizacao = ini.opcional(QStringLiteral("atualizacao/chave_publica"));
    c.caAtualizacao = ini.opcional(QStringLiteral("atualizacao/ca"));
    c.urlVideos = ini.opcional(QStringLiteral("videos/url_base"));
    // The "sql:" prefix tells NSS to use its SQLite database format. A configured value replaces
    // the whole string, prefix included.
    c.bancoCertificados = ini.opcional(QStringLiteral("assinatura/nssdb"),
                                       QStringLiteral("sql:") + QDir::homePath() + QStringLiteral("/.pki/nssdb"));
    return c;
}

Configuracao Configuracao::comLogin(const QString &usuario, const QString &senha) const
{
    Configuracao c = *this;
    c.usuarioMysql = usuario;
    c.senhaMysql = senha;
    return c;
}

QUrl Configuracao::enderecoBase(const QString &valor, const QString &chave, const QString &oQue) const
{
    if (valor.isEmpty()) {
        throw Erro(QStringLiteral("O endereço %1 não está configurado (chave \"%2\" do arquivo \"%3\").")
                       .arg(oQue, chave, QDir::toNativeSeparators(arquivo)));
    }
    // A value without "://" gets https in front; strict parsing then refuses bad characters
    // instead of repairing them.
    QUrl url(valor.contains(QStringLiteral("://")) ? valor : QStringLiteral("https://") + valor, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != u"https" && esquema != u"http") || url.hasQuery()
        || url.hasFragment()) {
        throw Erro(QStringLiteral("O endereço %1 (chave \"%2\" do arquivo \"%3\") não é um endereço https válido: "
                                  "\"%4\".")
                       .arg(oQue, chave, QDir::toNativeSeparators(arquivo), valor));
    }
    // Resolving a relative name drops whatever follows the last slash: against a path of /v, a.zip
    // would give /a.zip, while against /v/ it gives /v/a.zip.
    if (!url.path().endsWith(u'/'))
        url.setPath(url.path() + u'/');
    return url;
}

QString Configuracao::Localizar(const QString &daLinhaDeComando, const QString &pastaPrograma, const QString &doSistema)
{
    // Returned without a look at the disk, so a wrong path fails in Ler instead of falling back to
    // another file.
    if (!daLinhaDeComando.isEmpty())
        return daLinhaDeComando;
    const QString aoLado = QDir(pastaPrograma).filePath(QStringLiteral("vortelan.ini"));
    if (QFileInfo::exists(aoLado))
        return aoLado;
    const QString doUsuario = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                  .filePath(QStringLiteral("Vortelan/vortelan.ini"));
    // Files are not merged: a user's file hides the system's entirely, even for keys it lacks.
    if (!QFileInfo::exists(doUsuario) && QFileInfo::exists(doSistema))
        return doSistema;
    return doUsuario;
}
