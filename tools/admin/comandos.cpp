#include "comandos.h"

#include "senha_da_entrada.h"

#include "admin/core/conexao.h"
#include "admin/core/contas_admin.h"
#include "admin/core/demonstracao.h"
#include "admin/core/esquema.h"
#include "admin/core/versoes.h"
#include "base/cifra.h"
#include "base/configuracao.h"
#include "sessao/contas.h"
#include "funcoes/versao.h"

#include <QTextStream>

namespace {

QList<Opcao> comSenhaDaEntrada(QList<Opcao> opcoes)
{
    for (Opcao &o : opcoes) {
        if (o.nome.compare(QStringLiteral("Senha"), Qt::CaseInsensitive) == 0 && o.valor == u"-")
            o.valor = LerSenhaDaEntrada();
    }
    return opcoes;
}

void criarEsquema(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {});
    CriarEsquema(c);
    saida << QStringLiteral("Bancos \"%1\" e \"%2\" e suas tabelas prontos no servidor %3.\n")
                 .arg(c.bancoContas, c.bancoVersoes, c.servidor);
}

void criarConta(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    const QList<Opcao> opcoes = comSenhaDaEntrada(pedido.opcoes);
    BancoDeDados banco = Conectar(c, c.bancoContas);
    const qint64 id = CriarConta(banco, CifraDeCampos(c.senhaCamposContas), opcoes);
    saida << QStringLiteral("Conta criada (id %1).\n").arg(id);
}

void atualizarConta(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    const QList<Opcao> opcoes = comSenhaDaEntrada(pedido.opcoes);
    BancoDeDados banco = Conectar(c, c.bancoContas);
    AtualizarConta(banco, CifraDeCampos(c.senhaCamposContas), opcoes);
    saida << QStringLiteral("Conta atualizada.\n");
}

void removerConta(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    BancoDeDados banco = Conectar(c, c.bancoContas);
    RemoverConta(banco, pedido.opcoes);
    saida << QStringLiteral("Conta removida, com a sua conta no servidor.\n");
}

void migrarContas(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {});
    BancoDeDados banco = Conectar(c, c.bancoContas);
    const QStringList senhas = MigrarContas(banco, CifraDeCampos(c.senhaCamposContas));
    if (senhas.isEmpty()) {
        saida << QStringLiteral("Todas as contas já têm a sua conta no servidor.\n");
        return;
    }
    saida << QStringLiteral("Contas no servidor criadas, com senhas de uso único (entregue cada uma ao "
                            "apresentante; a senha antiga deixa de valer):\n");
    for (const QString &s : senhas)
        saida << QStringLiteral("  ") << s << u'\n';
}

void publicarVersao(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {QStringLiteral("programa"), QStringLiteral("versao")});
    const QString programa = ValorDe(pedido.opcoes, QStringLiteral("programa"));
    const QString versao = ValorDe(pedido.opcoes, QStringLiteral("versao"));
    BancoDeDados banco = Conectar(c, c.bancoVersoes);
    const bool nova = RegistrarVersao(banco, programa, versao);
    saida << QStringLiteral("Versão %1 do %2 %3.\n").arg(versao, programa, nova ? u"cadastrada" : u"atualizada");
}

void semearDemonstracao(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {});
    BancoDeDados contas = Conectar(c, c.bancoContas);
    BancoDeDados versoes = Conectar(c, c.bancoVersoes);
    const QStringList logins =
        SemearDemonstracao(contas, versoes, CifraDeCampos(c.senhaCamposContas), Funcoes::VersaoDoPrograma());
    if (logins.isEmpty()) {
        saida << QStringLiteral("A tabela de contas já tem cadastros: os dados de demonstração não foram criados e "
                                "nada foi alterado.\n");
        return;
    }
    saida << QStringLiteral("Apresentantes de demonstração criados (usuário / senha):\n");
    for (const QString &login : logins)
        saida << QStringLiteral("  ") << login << u'\n';
    saida << QStringLiteral("Versão publicada do Vortelan: %1.\n").arg(Funcoes::VersaoDoPrograma());
}

} // namespace

void ExecutarComando(const Pedido &pedido, const Configuracao &configuracao, QTextStream &saida)
{
    using Comando = void (*)(const Pedido &, const Configuracao &, QTextStream &);
    const QList<std::pair<QStringList, Comando>> comandos = {
        {{QStringLiteral("criar-esquema")}, criarEsquema},
        {{QStringLiteral("conta"), QStringLiteral("criar")}, criarConta},
        {{QStringLiteral("conta"), QStringLiteral("atualizar")}, atualizarConta},
        {{QStringLiteral("conta"), QStringLiteral("remover")}, removerConta},
        {{QStringLiteral("conta"), QStringLiteral("migrar")}, migrarContas},
        {{QStringLiteral("versao")}, publicarVersao},
        {{QStringLiteral("demo")}, semearDemonstracao},
    };
    for (const auto &[palavras, comando] : comandos) {
        if (pedido.comando == palavras)
            return comando(pedido, configuracao, saida);
    }
    throw ErroDeUso(QStringLiteral("Comando desconhecido: \"%1\".").arg(pedido.comando.join(u' ')));
}

QString TextoDeUso()
{
    QStringList linhas{QString()};
    for (const ColunaConta &c : ColunasDaConta()) {
        if (c.nome == u"id")
            continue;
        if (linhas.last().size() + c.nome.size() > 72)
            linhas.append(QString());
        linhas.last() += (linhas.last().isEmpty() ? QString() : QStringLiteral(" ")) + c.nome;
    }
    return QStringLiteral(
               "Uso: vortelan-admin [--config ARQUIVO] COMANDO [OPÇÕES]\n"
               "\n"
               "Comandos:\n"
               "  criar-esquema\n"
               "      cria os bancos e as tabelas que ainda não existem no servidor\n"
               "  conta criar --Usuario USUARIO --Senha SENHA [--Coluna valor ...]\n"
               "      cria a conta de um apresentante e a sua conta no servidor\n"
               "  conta atualizar --Usuario USUARIO [--Coluna valor ...]\n"
               "      muda só as colunas informadas da conta (--Senha também no servidor)\n"
               "  conta remover --Usuario USUARIO\n"
               "      apaga a conta e a sua conta no servidor\n"
               "  conta migrar\n"
               "      dá uma conta no servidor, com senha de uso único, a cada conta que não tem\n"
               "  versao --programa Vortelan --versao X.Y.Z.W\n"
               "      publica a versão atual do programa\n"
               "  demo\n"
               "      cria os apresentantes de demonstração quando não há nenhuma conta\n"
               "\n"
               "Colunas da conta (cada uma é uma opção com o seu nome):\n"
               "  %1\n"
               "Números inteiros de 0 em diante; DtMov no formato aaaa-mm-dd.\n"
               "\"--Senha -\" lê a senha da entrada padrão, para que ela não apareça na lista de processos.\n"
               "Sem --config, usa o vortelan.ini ao lado do programa ou ~/.config/Vortelan/vortelan.ini.\n")
        .arg(linhas.join(QStringLiteral("\n  ")));
}
