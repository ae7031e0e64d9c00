#include "sessao/login.h"

#include "base/cifra.h"

TentativaDeLogin AvaliarLogin(const QList<Conta> &encontradas, const QString &usuario, const QString &senha)
{
    const Conta *atual = encontradas.isEmpty() ? nullptr : &encontradas.first();
    bool senhaConfere = false;
    for (const Conta &c : encontradas) {
        if (SenhaConfere(senha, c.texto(QStringLiteral("Senha")))) {
            atual = &c;
            senhaConfere = true;
            break;
        }
    }
    const bool ativa = atual && atual->texto(QStringLiteral("ativo")) == u"S";
    if (atual && senhaConfere && ativa && atual->texto(QStringLiteral("Usuario")) == usuario)
        return {ResultadoLogin::Aceito, *atual};
    if (!ativa)
        return {ResultadoLogin::ContaDesativada, std::nullopt};
    return {ResultadoLogin::Recusado, std::nullopt};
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
