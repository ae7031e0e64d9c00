#include "sessao/login.h"

#include "base/banco_de_dados.h"
#include "base/cifra.h"

#include <algorithm>

namespace {

// An empty name would make the client library log in as the operating
// system's user, a control character would cut the name short, and the
// server compares names ignoring trailing blanks while the account row is
// found byte for byte: no account name starts or ends with a blank.
bool nomeAceitavel(const QString &usuario)
{
    return !usuario.isEmpty() && usuario == usuario.trimmed()
           && std::none_of(usuario.cbegin(), usuario.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The server refused the login, or let it in but not into the accounts
// database (a login that is no presenter's).
bool recusado(int codigo)
{
    constexpr int AcessoAoBancoNegado = 1044;
    return codigo == ErroLoginRecusado || codigo == AcessoAoBancoNegado;
}

} // namespace

TentativaDeLogin AvaliarConta(const std::optional<Conta> &conta)
{
    if (!conta || conta->texto(QStringLiteral("ativo")) != u"S")
        return {ResultadoLogin::ContaDesativada, std::nullopt};
    return {ResultadoLogin::Aceito, conta};
}

TentativaDeLogin EntrarNoServidor(const ConexaoAoServidor &servidor, const QString &usuario, const QString &senha)
{
    if (!nomeAceitavel(usuario) || senha.isEmpty())
        return {ResultadoLogin::Recusado, std::nullopt};
    ConexaoAoServidor daSessao = servidor;
    daSessao.configuracao = servidor.configuracao.comLogin(usuario, senha);
    std::optional<BancoDeDados> banco;
    try {
        banco.emplace(daSessao.abrir());
    } catch (const ErroDeBanco &e) {
        if (recusado(e.codigo()))
            return {ResultadoLogin::Recusado, std::nullopt};
        throw;
    }
    const CifraDeCampos cifra(daSessao.configuracao.senhaCamposContas);
    return AvaliarConta(Contas(*banco, cifra).minhaConta());
}

QString MensagemContaDesativada()
{
    return QStringLiteral("Seu cadastro encontra-se desativado para envio por arquivo, por favor entre em contato "
                          "com o Tabelionato para maiores explicações.");
}

QString MensagemSemConexao()
{
    return QStringLiteral("Antes de iniciar este programa verifique sua conexão de internet, pois é necessário "
                          "estar conectado para usar o programa.");
}

QString MensagemFalhaDeConexao()
{
    return QStringLiteral("Falha na conexão com o servidor, o programa será finalizado.");
}
