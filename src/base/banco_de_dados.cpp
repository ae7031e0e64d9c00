/*
 * Wraps one named Qt SQL connection, either to the MySQL server or to a local SQLite file, and
 * turns its failures into ErroDeBanco. Servidor and Local only set the connection up; conectar
 * opens it, and executar or iniciarTransacao reopen a server connection that was closed. servidor_
 * is empty for a local file and switches off all reconnecting and loss detection. emTransacao_
 * decides whether a statement may be repeated and whether desfazer has work to do.
 */
#include "base/banco_de_dados.h"

#include "base/configuracao.h"
#include "base/modo_desenvolvedor.h"
#include "base/registro_de_logs.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>

namespace {

constexpr int ErroServidorSumiu = 2006;      // the connection was found closed: nothing was sent
constexpr int ErroPerdaNaConsulta = 2013;    // lost while a statement ran
constexpr int ErroServidorDesconhecido = 2005;
constexpr int ErroConexaoLocal = 2002;
constexpr int ErroConexaoRemota = 2003;
constexpr int ErroDeTls = 2026;

constexpr int EsperaParaConectar = 5; // seconds

// Compares the text exactly and resolves nothing: any other spelling or address counts as remote,
// and Servidor then demands a certificate authority.
bool ServidorLocal(const QString &servidor)
{
    return servidor == u"127.0.0.1" || servidor == u"localhost" || servidor == u"::1";
}

// Qt finds connections by name, so each object needs its own: the first gets vortelan-0, the next
// vortelan-1. The atomic counter keeps names distinct across threads.
QString novoNome()
{
    static QAtomicInt contador;
    return QStringLiteral("vortelan-%1").arg(contador.fetchAndAddRelaxed(1));
}

} // namespace

ErroDeBanco::ErroDeBanco(const QString &mensagem, int codigo, bool perdaDeConexao)
    : Erro(mensagem), codigo_(codigo), perdaDeConexao_(perdaDeConexao)
{
}

// Separates a lost server from an ordinary error, first by code and then by message text.
bool EhPerdaDeConexao(int codigo, const QString &mensagem, const QString &servidor)
{
    if (codigo == ErroPerdaNaConsulta || codigo == ErroServidorSumiu || codigo == ErroServidorDesconhecido)
        return true;
    // These two codes also cover a refused connection, so the text must show a timeout. Code 2003
    // with "(110)", the Linux timeout number, is a loss; with "(111)", connection refused, it is
    // not.
    if ((codigo == ErroConexaoLocal || codigo == ErroConexaoRemota)
        && (mensagem.contains(QStringLiteral("(110)")) || mensagem.contains(QStringLiteral("timed out"))))
        return true;
    // Over TLS a server that stops answering or goes away is told by the TLS layer.
    if (codigo == ErroDeTls
        && (mensagem.contains(QStringLiteral("(110)")) || mensagem.contains(QStringLiteral("timed out"))
            || mensagem.contains(QStringLiteral("unexpected eof")) || mensagem.contains(QStringLiteral("reset by peer"))
            || mensagem.contains(QStringLiteral("Broken pipe"))))
        return true;
    // Fallback on the wording alone, for messages that come without one of the codes above.
    return mensagem == QStringLiteral("Cannot connect to server on host '%1': Connection timed out").arg(servidor)
           || mensagem.startsWith(QStringLiteral("Lost connection to MySQL server during query"))
           || mensagem.startsWith(QStringLiteral("Unknown host"));
}

BancoDeDados::BancoDeDados(const QString &driver, RegistroDeLogs *logs, const ModoDesenvolvedor *modo)
    : nomeConexao_(novoNome()), logs_(logs), modo_(modo)
{
    QSqlDatabase::addDatabase(driver, nomeConexao_);
}

// Never opens the connection nor throws for a missing certificate: the reason is kept in
// recusaSemTls_ and conectar raises it.
BancoDeDados BancoDeDados::Servidor(const Configuracao &configuracao, const QString &banco, RegistroDeLogs *logs,
                                    const ModoDesenvolvedor *modo)
{
    BancoDeDados b(QStringLiteral("QMYSQL"), logs, modo);
    b.servidor_ = configuracao.servidor;
    QSqlDatabase db = QSqlDatabase::database(b.nomeConexao_, false);
    db.setHostName(configuracao.servidor);
    db.setPort(configuracao.porta);
    db.setUserName(configuracao.usuarioMysql);
    db.setPassword(configuracao.senhaMysql);
    db.setDatabaseName(banco);
    // The second value fills both %2 places: with esperaPorResposta 30 the text ends in a read and
    // a write timeout of 30, after a connect timeout of 5.
    QString opcoes = QStringLiteral("CLIENT_COMPRESS=1;MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                                    "MYSQL_OPT_WRITE_TIMEOUT=%2")
                         .arg(EsperaParaConectar)
                         .arg(configuracao.esperaPorResposta);
    if (!configuracao.caDoServidor.isEmpty()) {
        // The client library then checks the server's certificate chain
        // against this authority and refuses the connection otherwise.
        opcoes += QStringLiteral(";SSL_CA=") + configuracao.caDoServidor;
        // Checked here so the user is told which file and key are at fault, rather than getting a
        // general TLS error.
        if (!QFileInfo(configuracao.caDoServidor).isReadable()) {
            b.recusaSemTls_ = QStringLiteral("O certificado da autoridade do servidor (\"%1\", chave \"servidor/ca\" "
                                             "do arquivo de configuração) não foi encontrado ou não pode ser lido.")
                                  .arg(QDir::toNativeSeparators(configuracao.caDoServidor));
        }
    } else if (!ServidorLocal(configuracao.servidor)) {
        b.recusaSemTls_ = QStringLiteral("A configuração não indica a autoridade certificadora do servidor "
                                         "(chave \"servidor/ca\"); sem ela o Vortelan só se conecta a este "
                                         "computador (127.0.0.1), e não a \"%1\".")
                              .arg(configuracao.servidor);
    } else if (logs) {
        logs->registrarErro(QStringLiteral("A conexão com o servidor local %1 não usa TLS: a configuração não indica "
                                           "a autoridade certificadora do servidor (servidor/ca).")
                                .arg(configuracao.servidor));
    }
    db.setConnectOptions(opcoes);
    return b;
}

// Leaves servidor_ empty, so executar does not open the file by itself: conectar has to be called
// first.
BancoDeDados BancoDeDados::Local(const QString &arquivo, RegistroDeLogs *logs, const ModoDesenvolvedor *modo)
{
    BancoDeDados b(QStringLiteral("QSQLITE"), logs, modo);
    QSqlDatabase db = QSqlDatabase::database(b.nomeConexao_, false);
    db.setDatabaseName(arquivo);
    return b;
}

BancoDeDados::BancoDeDados(BancoDeDados &&outro) noexcept
    : nomeConexao_(std::move(outro.nomeConexao_)), servidor_(std::move(outro.servidor_)),
      recusaSemTls_(std::move(outro.recusaSemTls_)), logs_(outro.logs_),
      modo_(outro.modo_), emTransacao_(outro.emTransacao_)
{
    // An empty name marks the source as having given its connection away; otherwise its destructor
    // would remove the one now owned here.
    outro.nomeConexao_.clear();
    outro.emTransacao_ = false;
}

BancoDeDados::~BancoDeDados()
{
    if (nomeConexao_.isEmpty())
        return;
    {
        // The inner block ends this handle before removeDatabase, which expects no QSqlDatabase
        // for the name to be still in use.
        QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nomeConexao_);
}

// Writes only in developer mode. executar passes the statement with its placeholders, so bound
// values do not reach the log.
void BancoDeDados::registrar(const QString &texto) const
{
    if (logs_ && modo_ && modo_->ativo())
        logs_->registrarSql(texto);
}

// Builds the exception for the caller to throw. An empty instrucao, as conectar passes, skips the
// log line.
ErroDeBanco BancoDeDados::erroDe(const QSqlError &erro, const QString &instrucao) const
{
    const int codigo = erro.nativeErrorCode().toInt();
    const QString texto = erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
    // A local file has no server to lose, so its errors are never marked as a loss.
    const bool perda = !servidor_.isEmpty() && EhPerdaDeConexao(codigo, texto, servidor_);
    if (!instrucao.isEmpty())
        registrar(QStringLiteral("Falhou: ") + instrucao + QStringLiteral(" (") + texto + u')');
    if (codigo == ErroLoginRecusado) {
        return ErroDeBanco(QStringLiteral("O servidor recusou o usuário e a senha desta conexão. Se a senha foi "
                                          "alterada depois que o programa foi aberto, feche o programa e entre "
                                          "novamente com a nova senha."),
                           codigo, false);
    }
    // A TLS failure that was a timeout or a dropped connection has already been classed as a loss
    // and falls through to the general case; the rest are reported as a matter of identity.
    if (codigo == ErroDeTls && !perda) {
        return ErroDeBanco(QStringLiteral("Não foi possível confirmar a identidade do servidor: o certificado dele "
                                          "não foi emitido pela autoridade indicada na configuração (servidor/ca), "
                                          "ou a conexão segura falhou (%1).")
                               .arg(texto),
                           codigo, false);
    }
    return ErroDeBanco(texto, codigo, perda);
}

void BancoDeDados::conectar()
{
    // Comes before open(), so no login is sent to a server that the configuration gives no means
    // to verify.
    if (!recusaSemTls_.isEmpty())
        throw ErroDeBanco(recusaSemTls_, 0, false);
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    registrar(QStringLiteral("Connect: ") + db.databaseName());
    if (!db.open())
        throw erroDe(db.lastError(), QString());
}

void BancoDeDados::desconectar()
{
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    // Closing ends an open transaction: the server rolls it back.
    emTransacao_ = false;
    if (db.isOpen()) {
        registrar(QStringLiteral("Disconnect: ") + db.databaseName());
        db.close();
    }
}

QString BancoDeDados::literal(const QString &texto) const
{
    const QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    QSqlField campo(QString(), QMetaType(QMetaType::QString));
    campo.setValue(texto);
    return db.driver()->formatValue(campo);
}

bool BancoDeDados::conectado() const
{
    return QSqlDatabase::database(nomeConexao_, false).isOpen();
}

// Returns true only when the connection is open again, since conectar throws if it fails. A first
// 2006 outside a transaction is retried; a second one, with tentativa 1, is not. Code 2013 is left
// out because that statement may already have run.
bool BancoDeDados::reabrirUmaVez(int tentativa, const QSqlError &erro)
{
    // A connection found closed was never sent the statement: reopen once and
    // try again. Inside a transaction the earlier statements went with it.
    if (tentativa > 0 || servidor_.isEmpty() || emTransacao_ || erro.nativeErrorCode().toInt() != ErroServidorSumiu)
        return false;
    QSqlDatabase::database(nomeConexao_, false).close();
    conectar();
    return true;
}

// Values are bound by position, so their order must match the placeholders. The loop ends by
// returning the query or by throwing, after one repeat at most.
QSqlQuery BancoDeDados::executar(const QString &sql, const QVariantList &valores)
{
    registrar(sql);
    for (int tentativa = 0;; ++tentativa) {
        QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
        // A server connection dropped by an earlier failure opens again here.
        if (!servidor_.isEmpty() && !db.isOpen())
            conectar();
        QSqlQuery consulta(db);
        if (consulta.prepare(sql)) {
            for (const QVariant &v : valores)
                consulta.addBindValue(v);
            if (consulta.exec())
                return consulta;
        }
        const QSqlError erro = consulta.lastError();
        // Lets go of the failed query before reabrirUmaVez closes the connection it belongs to.
        consulta = QSqlQuery();
        if (!reabrirUmaVez(tentativa, erro))
            throw erroDe(erro, sql);
    }
}

void BancoDeDados::iniciarTransacao()
{
    const QString inicio = QStringLiteral("START TRANSACTION");
    // Starting again would silently commit the open one.
    if (emTransacao_)
        throw ErroDeBanco(QStringLiteral("Já há uma transação aberta nesta conexão."), 0, false);
    registrar(inicio);
    for (int tentativa = 0;; ++tentativa) {
        QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
        if (!servidor_.isEmpty() && !db.isOpen())
            conectar();
        if (db.transaction()) {
            // Set only once the server has accepted the start; from here on a lost connection is
            // no longer reopened by reabrirUmaVez.
            emTransacao_ = true;
            return;
        }
        const QSqlError erro = db.lastError();
        if (!reabrirUmaVez(tentativa, erro))
            throw erroDe(erro, inicio);
    }
}

// On failure the transaction is rolled back before the exception leaves, so the caller need not
// call desfazer.
void BancoDeDados::confirmar()
{
    const QString fim = QStringLiteral("COMMIT");
    registrar(fim);
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    if (db.commit()) {
        emTransacao_ = false;
        return;
    }
    // Built before the rollback, which could replace the connection's last error.
    const ErroDeBanco erro = erroDe(db.lastError(), fim);
    desfazer();
    throw erro;
}

// Can be called at any time, also while another exception is on its way: it does nothing without
// an open transaction and throws nothing.
void BancoDeDados::desfazer() noexcept
{
    if (!emTransacao_)
        return;
    // Cleared first, so the transaction counts as over whichever way the rollback ends, and a
    // second call returns at once.
    emTransacao_ = false;
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    try {
        registrar(QStringLiteral("ROLLBACK"));
        if (db.rollback())
            return;
    } catch (...) {
    }
    // The server rolls back a connection that ends: no lock outlives this.
    db.close();
}

// Gives the caller a connection of its own, already open, or throws. It keeps the addresses of the
// logs and of modo, which must outlive it.
BancoDeDados ConexaoAoServidor::abrir() const
{
    BancoDeDados b = BancoDeDados::Servidor(configuracao, banco, logs, &modo);
    b.conectar();
    return b;
}
