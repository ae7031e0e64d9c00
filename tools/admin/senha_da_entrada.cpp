#include "senha_da_entrada.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// A signal that ends the program at the prompt must not leave the user's
// terminal without echo: the handler puts it back and then lets the signal
// end the program as it would have, so the shell still sees the signal.
constexpr int SinaisQueEncerram[] = {SIGINT, SIGTERM};
termios terminalAntes{};

extern "C" void RestaurarTerminalEEncerrar(int sinal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &terminalAntes);
    const ssize_t escrito = write(STDERR_FILENO, "\n", 1);
    static_cast<void>(escrito);
    signal(sinal, SIG_DFL);
    raise(sinal); // delivered once this handler returns
}

// Echo off for as long as it lives, with the handlers above in place.
class SemEco {
public:
    SemEco()
    {
        tcgetattr(STDIN_FILENO, &terminalAntes);
        struct sigaction acao {};
        acao.sa_handler = RestaurarTerminalEEncerrar;
        sigemptyset(&acao.sa_mask);
        for (std::size_t i = 0; i < std::size(SinaisQueEncerram); ++i) {
            sigaction(SinaisQueEncerram[i], nullptr, &anteriores_[i]);
            // A signal the caller chose to ignore stays ignored.
            if (anteriores_[i].sa_handler != SIG_IGN)
                sigaction(SinaisQueEncerram[i], &acao, nullptr);
        }
        termios semEco = terminalAntes;
        semEco.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &semEco);
    }

    ~SemEco()
    {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminalAntes);
        for (std::size_t i = 0; i < std::size(SinaisQueEncerram); ++i)
            sigaction(SinaisQueEncerram[i], &anteriores_[i], nullptr);
    }

    SemEco(const SemEco &) = delete;
    SemEco &operator=(const SemEco &) = delete;

private:
    struct sigaction anteriores_[std::size(SinaisQueEncerram)] {};
};

std::string LerLinha()
{
    std::string linha;
    std::getline(std::cin, linha);
    return linha;
}

} // namespace

QString LerSenhaDaEntrada()
{
    std::string linha;
    if (isatty(STDIN_FILENO)) {
        {
            const SemEco semEco;
            std::fputs("Senha: ", stderr);
            linha = LerLinha();
        }
        std::fputs("\n", stderr);
    } else {
        linha = LerLinha();
    }
    if (!linha.empty() && linha.back() == '\r')
        linha.pop_back();
    return QString::fromStdString(linha);
}
