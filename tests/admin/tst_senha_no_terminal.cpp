// The password prompt of vortelan-admin at a real terminal: the program runs
// in a pseudo-terminal of its own, whose modes this test reads from its side.
#include "servidor_de_teste.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

using namespace ServidorDeTeste;

namespace {

// One program as the only one of a new session on a new pseudo-terminal.
class ProgramaNoTerminal {
public:
    explicit ProgramaNoTerminal(const QStringList &argumentos)
    {
        mestre_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (mestre_ < 0 || grantpt(mestre_) != 0 || unlockpt(mestre_) != 0)
            return;
        escravo_ = open(ptsname(mestre_), O_RDWR | O_NOCTTY);
        if (escravo_ < 0)
            return;
        // Everything the child needs is made before fork: after it, only calls
        // that are safe there.
        std::vector<QByteArray> textos{QByteArrayLiteral(VORTELAN_ADMIN)};
        for (const QString &a : argumentos)
            textos.push_back(a.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &t : textos)
            argv.push_back(t.data());
        argv.push_back(nullptr);

        pid_ = fork();
        if (pid_ == 0) {
            setsid();
            ioctl(escravo_, TIOCSCTTY, 0);
            dup2(escravo_, STDIN_FILENO);
            dup2(escravo_, STDOUT_FILENO);
            dup2(escravo_, STDERR_FILENO);
            close(mestre_);
            // As a user's shell starts it, whatever the test runner ignores.
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            sigset_t nenhum;
            sigemptyset(&nenhum);
            sigprocmask(SIG_SETMASK, &nenhum, nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }

    ~ProgramaNoTerminal()
    {
        if (pid_ > 0 && !terminou_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (escravo_ >= 0)
            close(escravo_);
        if (mestre_ >= 0)
            close(mestre_);
    }

    bool iniciou() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    const QByteArray &tela() const { return tela_; }

    bool eco() const
    {
        termios t{};
        return tcgetattr(escravo_, &t) == 0 && (t.c_lflag & ECHO) != 0;
    }

    bool digitar(const QByteArray &teclas) { return write(mestre_, teclas.constData(), teclas.size()) == teclas.size(); }

    // Reads the screen until `condicao` holds or ten seconds pass.
    template <typename Condicao> bool esperar(Condicao condicao)
    {
        const QDeadlineTimer prazo(10000);
        while (!condicao()) {
            if (prazo.hasExpired())
                return false;
            ler(50);
        }
        return true;
    }

    // The exit code, or 128 plus the signal that ended it, as a shell shows it;
    // -1 when it is still running after ten seconds.
    int resultado()
    {
        int estado = 0;
        if (!esperar([&] { return waitpid(pid_, &estado, WNOHANG) == pid_; }))
            return -1;
        terminou_ = true;
        ler(0);
        return WIFSIGNALED(estado) ? 128 + WTERMSIG(estado) : WEXITSTATUS(estado);
    }

private:
    void ler(int ms)
    {
        pollfd p{mestre_, POLLIN, 0};
        char bloco[512];
        while (poll(&p, 1, ms) > 0 && (p.revents & POLLIN)) {
            const ssize_t n = read(mestre_, bloco, sizeof bloco);
            if (n <= 0)
                return;
            tela_.append(bloco, n);
            ms = 0;
        }
    }

    int mestre_ = -1;
    int escravo_ = -1;
    pid_t pid_ = -1;
    bool terminou_ = false;
    QByteArray tela_;
};

} // namespace

class TstSenhaNoTerminal : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    QString ini_;

private slots:
    // A server nobody answers on: the password is read before any connection.
    void initTestCase()
    {
        QVERIFY(pasta_.isValid());
        ini_ = pasta_.filePath(QStringLiteral("vortelan.ini"));
        QFile f(ini_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[servidor]\nhost=127.0.0.1\nporta=" + QByteArray::number(PortaLivre())
                + "\nusuario=vortelan\nsenha=x\n\n[criptografia]\nsenha_contas=y\nsenha_retornos=z\n");
    }

    // However the prompt ends, the terminal gets its echo back; a signal still
    // ends the program as that signal, so the shell sees it was interrupted.
    void ecoVoltaAoTerminal_data()
    {
        QTest::addColumn<QByteArray>("teclas");
        QTest::addColumn<int>("sinal");
        QTest::addColumn<int>("resultado");
        QTest::newRow("Ctrl+C") << QByteArray("\x03") << 0 << 128 + SIGINT;
        QTest::newRow("kill") << QByteArray() << int(SIGTERM) << 128 + SIGTERM;
        QTest::newRow("senha digitada") << QByteArray("segredo-do-teste\r") << 0 << 1;
    }

    void ecoVoltaAoTerminal()
    {
        QFETCH(QByteArray, teclas);
        QFETCH(int, sinal);
        QFETCH(int, resultado);

        ProgramaNoTerminal admin({QStringLiteral("--config"), ini_, QStringLiteral("conta"), QStringLiteral("criar"),
                                  QStringLiteral("--Usuario"), QStringLiteral("maria"), QStringLiteral("--Senha"),
                                  QStringLiteral("-")});
        QVERIFY(admin.iniciou());
        QVERIFY(admin.eco());
        QVERIFY2(admin.esperar([&] { return admin.tela().contains("Senha: ") && !admin.eco(); }),
                 admin.tela().constData());

        if (!teclas.isEmpty())
            QVERIFY(admin.digitar(teclas));
        if (sinal != 0)
            kill(admin.pid(), sinal);
        QCOMPARE(admin.resultado(), resultado);
        QVERIFY2(admin.eco(), admin.tela().constData());
        QVERIFY2(!admin.tela().contains("segredo"), admin.tela().constData());
    }
};

QTEST_GUILESS_MAIN(TstSenhaNoTerminal)
#include "tst_senha_no_terminal.moc"
