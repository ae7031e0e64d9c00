/*
 * Turns a parsed command line into calls to the admin core and prints the outcome in Portuguese.
 * ExecutarSemServidor has to be asked first: it runs the commands that need no configuration and
 * answers nullopt for the others, which ExecutarComando looks up in its table. The handlers follow
 * one pattern: settle the options, connect to the accounts or versions database, let the core do
 * the work, then write the result to `saida`. Mistakes leave as exceptions, ErroDeUso when the
 * command line is at fault, so a success message is written only once the work has returned.
 */
#include "comandos.h"

#include "senha_da_entrada.h"

#include "admin/core/conexao.h"
#include "admin/core/contas_admin.h"
#include "admin/core/demonstracao.h"
#include "admin/core/esquema.h"
#include "admin/core/manuais_admin.h"
#include "admin/core/verificacao_admin.h"
#include "admin/core/publicacao.h"
#include "admin/core/retornos_admin.h"
#include "admin/core/versoes.h"
#include "base/cifra.h"
#include "base/configuracao.h"
#include "sessao/contas.h"
#include "funcoes/versao.h"

#include <QTextStream>

namespace {

// Works on its own copy of the options, so the request keeps the "-" as typed. The name matches in
// any case, but only a value of exactly "-" is replaced; any other password passes through as
// given.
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
    // Takes the configuration and not an open connection to one database, as the other commands
    // use, because the databases themselves may not exist yet.
    CriarEsquema(c);
    saida << QStringLiteral("Bancos \"%1\" e \"%2\" e suas tabelas prontos no servidor %3.\n")
                 .arg(c.bancoContas, c.bancoVersoes, c.servidor);
}

void criarConta(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    // The password is read before connecting, so no connection is held open while someone types,
    // and a failed read leaves the server untouched.
    const QList<Opcao> opcoes = comSenhaDaEntrada(pedido.opcoes);
    BancoDeDados banco = Conectar(c, c.bancoContas);
    // The options are columns of the account, so there is no fixed list to check here; they go
    // whole to the core, along with the cipher for the account fields.
    const qint64 id = CriarConta(banco, CifraDeCampos(c.senhaCamposContas), opcoes);
    saida << QStringLiteral("Conta criada (id %1).\n").arg(id);
}

void atualizarConta(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    // Same order as in criarConta: standard input first, then the connection. Without a "--Senha
    // -" nothing is read and the options pass unchanged.
    const QList<Opcao> opcoes = comSenhaDaEntrada(pedido.opcoes);
    BancoDeDados banco = Conectar(c, c.bancoContas);
    AtualizarConta(banco, CifraDeCampos(c.senhaCamposContas), opcoes);
    saida << QStringLiteral("Conta atualizada.\n");
}

void removerConta(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    BancoDeDados banco = Conectar(c, c.bancoContas);
    // No password is involved, so the options go on as they came, without a pass through
    // comSenhaDaEntrada.
    RemoverConta(banco, pedido.opcoes);
    saida << QStringLiteral("Conta removida, com a sua conta no servidor.\n");
}

void migrarContas(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {});
    BancoDeDados banco = Conectar(c, c.bancoContas);
    const QStringList senhas = MigrarContas(banco, CifraDeCampos(c.senhaCamposContas));
    // An empty list means that no account was lacking its server account, which is a normal
    // outcome and not an error.
    if (senhas.isEmpty()) {
        saida << QStringLiteral("Todas as contas já têm a sua conta no servidor.\n");
        return;
    }
    saida << QStringLiteral("Contas no servidor criadas, com senhas de uso único (entregue cada uma ao "
                            "apresentante; a senha antiga deixa de valer):\n");
    // Each entry is printed as the core returned it. Whoever runs the command has to keep this
    // output, since it is how the new passwords get handed out.
    for (const QString &s : senhas)
        saida << QStringLiteral("  ") << s << u'\n';
}

void publicarVersao(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {QStringLiteral("programa"), QStringLiteral("versao")});
    const QString programa = ValorDe(pedido.opcoes, QStringLiteral("programa"));
    const QString versao = ValorDe(pedido.opcoes, QStringLiteral("versao"));
    BancoDeDados banco = Conectar(c, c.bancoVersoes);
    // The answer tells a new row from a changed one and only picks the word in the message. The
    // program's name comes from the command line here, while publicarExecutavel always registers
    // "Vortelan".
    const bool nova = RegistrarVersao(banco, programa, versao);
    saida << QStringLiteral("Versão %1 do %2 %3.\n").arg(versao, programa, nova ? u"cadastrada" : u"atualizada");
}

// Takes no configuration, which is why it runs from ExecutarSemServidor and has no place in the
// table of ExecutarComando.
void gerarChaves(const Pedido &pedido, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {QStringLiteral("chave-privada"), QStringLiteral("chave-publica")});
    // The result is the public key as it goes into the ini file; the message puts it after
    // "chave_publica=" ready to be copied.
    const QString linha = GerarChavesDeAtualizacao(ValorDe(pedido.opcoes, QStringLiteral("chave-privada")),
                                                   ValorDe(pedido.opcoes, QStringLiteral("chave-publica")));
    saida << QStringLiteral("Chaves de atualização criadas. Guarde a chave privada em lugar seguro: quem a tiver "
                            "publica versões que os Vortelan aceitam.\n"
                            "No vortelan.ini dos apresentantes, na seção [atualizacao]:\n"
                            "  chave_publica=%1\n")
                 .arg(linha);
}

void publicarExecutavel(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {QStringLiteral("executavel"), QStringLiteral("versao"),
                                   QStringLiteral("chave-privada"), QStringLiteral("pasta")});
    const QString executavel = ValorDe(pedido.opcoes, QStringLiteral("executavel"));
    const QString versao = ValorDe(pedido.opcoes, QStringLiteral("versao"));
    const QString chave = ValorDe(pedido.opcoes, QStringLiteral("chave-privada"));
    const QString pasta = ValorDe(pedido.opcoes, QStringLiteral("pasta"));
    // All four are required, and they are checked together so that one message shows the whole
    // syntax.
    if (executavel.isEmpty() || versao.isEmpty() || chave.isEmpty() || pasta.isEmpty())
        throw ErroDeUso(QStringLiteral("Informe --executavel ARQUIVO --versao X.Y.Z.W --chave-privada ARQUIVO "
                                       "--pasta DESTINO."));
    // The version is checked and the connection opened before any file is written: a mistyped
    // version or an unreachable server leaves the destination folder as it was.
    ValidarVersao(versao);
    BancoDeDados banco = Conectar(c, c.bancoVersoes);
    // The files first: a Vortelan that sees the new version finds them.
    const QString propria = PublicarExecutavel(executavel, versao, chave, pasta);
    // Reached only if the files were written; an exception from PublicarExecutavel leaves the
    // version unannounced.
    RegistrarVersao(banco, QStringLiteral("Vortelan"), versao);
    // An empty answer means that no version mark was found in the executable. This is only a
    // warning, given after the version is already registered, so it does not stop the publication.
    if (propria.isEmpty())
        saida << QStringLiteral("Aviso: o executável não traz a marca de versão do Vortelan; confira que ele é "
                                "mesmo da versão %1.\n")
                     .arg(versao);
    saida << QStringLiteral("Vortelan.zip e Vortelan.zip.sig gravados em %1; versão %2 publicada.\n")
                 .arg(pasta, versao);
}

void semearDemonstracao(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {});
    BancoDeDados contas = Conectar(c, c.bancoContas);
    // Accounts and versions live in separate databases, hence two connections. The returns also
    // have a cipher of their own, apart from the one for the account fields.
    BancoDeDados versoes = Conectar(c, c.bancoVersoes);
    const CifraDeCampos cifraDosRetornos = CifraDosRetornos(c);
    const DemonstracaoSemeada semeada = SemearDemonstracao(contas, versoes, CifraDeCampos(c.senhaCamposContas),
                                                           cifraDosRetornos, Funcoes::VersaoDoPrograma());
    // No logins means that the core found existing accounts and created nothing; the counts below
    // would have no meaning, so the command ends here, without an error.
    if (semeada.logins.isEmpty()) {
        saida << QStringLiteral("A tabela de contas já tem cadastros: os dados de demonstração não foram criados e "
                                "nada foi alterado.\n");
        return;
    }
    saida << QStringLiteral("Apresentantes de demonstração criados (usuário / senha):\n");
    for (const QString &login : semeada.logins)
        saida << QStringLiteral("  ") << login << u'\n';
    saida << QStringLiteral("Retornos de demonstração publicados: %1.\n").arg(semeada.retornos);
    saida << QStringLiteral("Vídeos do manual de demonstração: %1.\n").arg(semeada.manuais);
    saida << QStringLiteral("Versão publicada do Vortelan: %1.\n").arg(Funcoes::VersaoDoPrograma());
}

void adicionarManual(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {QStringLiteral("Assunto"), QStringLiteral("Pchaves"), QStringLiteral("URL")});
    // The manual's videos are kept in the accounts database, so there is no third database to
    // configure.
    BancoDeDados banco = Conectar(c, c.bancoContas);
    const qint64 cbu = AdicionarManual(banco, ValorDe(pedido.opcoes, QStringLiteral("Assunto")),
                                       ValorDe(pedido.opcoes, QStringLiteral("Pchaves")),
                                       ValorDe(pedido.opcoes, QStringLiteral("URL")));
    saida << QStringLiteral("Vídeo do manual adicionado (Cbu %1).\n").arg(cbu);
}

void listarManuais(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {});
    BancoDeDados banco = Conectar(c, c.bancoContas);
    ListarManuais(banco, saida);
}

void removerManual(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {QStringLiteral("Cbu")});
    bool ok = false;
    // The conversion must take the whole text: "12" gives 12, while "12a" and an empty value both
    // clear `ok` and get the same message. This happens before connecting, so a bad number never
    // reaches the server.
    const qint64 cbu = ValorDe(pedido.opcoes, QStringLiteral("Cbu")).toLongLong(&ok);
    if (!ok)
        throw ErroDeUso(QStringLiteral("Informe o número do vídeo: --Cbu N (veja manual listar)."));
    BancoDeDados banco = Conectar(c, c.bancoContas);
    RemoverManual(banco, cbu);
    saida << QStringLiteral("Vídeo do manual %1 removido.\n").arg(cbu);
}

void importarRetornos(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {});
    BancoDeDados banco = Conectar(c, c.bancoContas);
    const CifraDeCampos cifra = CifraDosRetornos(c);
    // The file name is the last word of the command. That holds because ExecutarComando calls this
    // only with exactly one word after "retorno importar"; without that check, last() would give
    // "importar" itself.
    const qsizetype publicados = ImportarRetornos(banco, cifra, pedido.comando.last());
    if (publicados == 0)
        saida << QStringLiteral("Nenhum retorno publicado: o arquivo só tem o cabeçalho.\n");
    else if (publicados == 1)
        saida << QStringLiteral("1 retorno publicado.\n");
    else
        saida << QStringLiteral("%1 retornos publicados.\n").arg(publicados);
}

void listarRetornos(const Pedido &pedido, const Configuracao &c, QTextStream &saida)
{
    AceitarSomente(pedido.opcoes, {QStringLiteral("Praca"), QStringLiteral("Apres")});
    const QString praca = ValorDe(pedido.opcoes, QStringLiteral("Praca"));
    const QString apres = ValorDe(pedido.opcoes, QStringLiteral("Apres"));
    // Both filters are required, so the command can't list the returns of every presenter at once.
    // The check comes before the connection, so a usage mistake costs no trip to the server.
    if (praca.isEmpty() || apres.isEmpty())
        throw ErroDeUso(QStringLiteral("Informe a praça e o código do apresentante: --Praca PRACA --Apres CODIGO."));
    BancoDeDados banco = Conectar(c, c.bancoContas);
    const CifraDeCampos cifra = CifraDosRetornos(c);
    ListarRetornos(banco, cifra, praca, apres, saida);
}

} // namespace

std::optional<int> ExecutarSemServidor(const Pedido &pedido, QTextStream &saida, QTextStream &erros)
{
    // Compares the whole command: with an extra word, as in "chave gerar x", it does not match
    // here and ends up as unknown in ExecutarComando.
    if (pedido.comando == QStringList{QStringLiteral("chave"), QStringLiteral("gerar")}) {
        gerarChaves(pedido, saida);
        return 0;
    }
    // value(0) gives an empty string when there are no words, where indexing would be out of
    // range. What follows "verificar" is taken as file names.
    if (pedido.comando.value(0) == u"verificar") {
        AceitarSomente(pedido.opcoes, {});
        const QStringList arquivos = pedido.comando.mid(1);
        if (arquivos.isEmpty())
            throw ErroDeUso(QStringLiteral("Informe os arquivos de remessa: vortelan-admin verificar ARQUIVO..."));
        // The exit code comes from the check itself: 0 without errors, 1 with errors and 2 when a
        // file can't be read, as the usage text promises.
        return VerificarArquivos(arquivos, saida, erros);
    }
    // nullopt is distinct from exit code 0: nothing ran, and the command still has to be given to
    // ExecutarComando.
    return std::nullopt;
}

// Finds the handler by the leading words of the command and then requires the exact number of
// words. A new command needs a row in this table and its lines in TextoDeUso.
void ExecutarComando(const Pedido &pedido, const Configuracao &configuracao, QTextStream &saida)
{
    struct Comando {
        QStringList palavras;
        // A plain function pointer is enough because the handlers share this signature and keep no
        // state.
        void (*executar)(const Pedido &, const Configuracao &, QTextStream &);
        // The word the command takes after its own, as the usage text names it.
        QString argumento = {};
    };
    const QList<Comando> comandos = {
        {{QStringLiteral("criar-esquema")}, criarEsquema},
        {{QStringLiteral("conta"), QStringLiteral("criar")}, criarConta},
        {{QStringLiteral("conta"), QStringLiteral("atualizar")}, atualizarConta},
        {{QStringLiteral("conta"), QStringLiteral("remover")}, removerConta},
        {{QStringLiteral("conta"), QStringLiteral("migrar")}, migrarContas},
        {{QStringLiteral("versao")}, publicarVersao},
        {{QStringLiteral("publicar")}, publicarExecutavel},
        {{QStringLiteral("demo")}, semearDemonstracao},
        {{QStringLiteral("retorno"), QStringLiteral("importar")}, importarRetornos, QStringLiteral("ARQUIVO.csv")},
        {{QStringLiteral("retorno"), QStringLiteral("listar")}, listarRetornos},
        {{QStringLiteral("manual"), QStringLiteral("adicionar")}, adicionarManual},
        {{QStringLiteral("manual"), QStringLiteral("listar")}, listarManuais},
        {{QStringLiteral("manual"), QStringLiteral("remover")}, removerManual},
    };
    for (const Comando &c : comandos) {
        // mid() returns fewer words when the command is shorter than the entry, so a short or
        // empty command simply fails to match.
        if (pedido.comando.mid(0, c.palavras.size()) != c.palavras)
            continue;
        // Example: "retorno importar a.csv" has 3 words, 2 of its own plus 1 argument, so it runs.
        // "demo x" has 2 where 1 is expected; it takes no argument, so the search goes on and ends
        // as an unknown command.
        if (pedido.comando.size() == c.palavras.size() + (c.argumento.isEmpty() ? 0 : 1))
            return c.executar(pedido, configuracao, saida);
        // Only commands with an argument get this message: "retorno importar" alone, or with two
        // files, is answered with the syntax it needs.
        if (!c.argumento.isEmpty()) {
            throw ErroDeUso(QStringLiteral("O comando pede um só %1: vortelan-admin %2 %1.")
                                .arg(c.argumento, c.palavras.join(u' ')));
        }
    }
    throw ErroDeUso(QStringLiteral("Comando desconhecido: \"%1\".").arg(pedido.comando.join(u' ')));
}

QString TextoDeUso()
{
    // Column names wrapped under 72 characters, indented.
    const auto emLinhas = [](const QStringList &nomes) {
        // Starts with one empty line so that last() is valid for the first name, and for an empty
        // list too.
        QStringList linhas{QString()};
        for (const QString &nome : nomes) {
            if (linhas.last().size() + nome.size() > 72)
                linhas.append(QString());
            linhas.last() += (linhas.last().isEmpty() ? QString() : QStringLiteral(" ")) + nome;
        }
        // The two spaces repeat the indentation before %1 and %2 in the text below, which covers
        // only the first line of each list.
        return linhas.join(QStringLiteral("\n  "));
    };
    // Both lists come from the column tables of the program, so a column added there shows up in
    // the help with no change here. The id is left out because it is not for the administrator to
    // fill in; criarConta reports it.
    QStringList daConta;
    for (const ColunaConta &c : ColunasDaConta()) {
        if (c.nome != u"id")
            daConta.append(c.nome);
    }
    QStringList doRetorno;
    for (const Retornos::Coluna &c : Retornos::Colunas())
        doRetorno.append(c.nome);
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
               "  verificar ARQUIVO...\n"
               "      confere arquivos de remessa pelas regras do cartório (não usa o servidor); uma\n"
               "      linha por problema; termina com 0 sem erros, 1 com erros, 2 se não conseguir ler\n"
               "  chave gerar --chave-privada ARQUIVO --chave-publica ARQUIVO\n"
               "      cria o par de chaves que assina as atualizações (não usa o servidor)\n"
               "  publicar --executavel ARQUIVO --versao X.Y.Z.W --chave-privada ARQUIVO --pasta DESTINO\n"
               "      grava em DESTINO o Vortelan.zip e a sua assinatura Vortelan.zip.sig e publica a versão;\n"
               "      DESTINO é a pasta \"db\" do endereço de atualização (atualizacao/url_base)\n"
               "  demo\n"
               "      cria os apresentantes de demonstração, e os retornos do primeiro, quando não há\n"
               "      nenhuma conta\n"
               "  retorno importar ARQUIVO.csv\n"
               "      publica os retornos do arquivo: todas as linhas ou, num erro, nenhuma\n"
               "  retorno listar --Praca PRACA --Apres CODIGO\n"
               "      mostra os retornos de uma praça e de um apresentante, no formato do importar\n"
               "  manual adicionar --Assunto TEXTO --Pchaves PALAVRAS --URL IDENTIFICADOR\n"
               "      acrescenta um vídeo ao manual (o identificador vai depois de \"videos=\" no endereço)\n"
               "  manual listar\n"
               "      mostra os vídeos do manual: Cbu;Assunto;Pchaves;URL\n"
               "  manual remover --Cbu N\n"
               "      tira um vídeo do manual\n"
               "\n"
               "Colunas da conta (cada uma é uma opção com o seu nome):\n"
               "  %1\n"
               "Números inteiros de 0 em diante; DtMov no formato aaaa-mm-dd.\n"
               "\"--Senha -\" lê a senha da entrada padrão, para que ela não apareça na lista de processos.\n"
               "\n"
               "Arquivo de retornos: texto UTF-8, uma linha por retorno, células separadas por \";\"\n"
               "(entre aspas quando contêm \";\" ou aspas). A primeira linha nomeia as colunas, como na\n"
               "tabela e em qualquer ordem; Praca, Apres e Protocolo são obrigatórias:\n"
               "  %2\n"
               "Datas em aaaa-mm-dd ou dd/mm/aaaa; valores com vírgula ou ponto e até duas casas\n"
               "decimais, sem separador de milhar (1234,56 ou -0.07). Célula vazia: sem valor.\n"
               "\n"
               "Sem --config, usa o vortelan.ini ao lado do programa ou ~/.config/Vortelan/vortelan.ini.\n")
        .arg(emLinhas(daConta), emLinhas(doRetorno));
}
