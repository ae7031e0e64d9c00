#pragma once

#include <QString>
#include <concepts>
#include <exception>
#include <functional>

class RegistroDeLogs;

// Where a failure that no operation handled ends: the error log, without a
// dialog; a lost server connection also calls `aoPerderConexao` (which ends
// the program). The application sets it up once; until then, and for a test
// that sets nothing, the failure is only written to the console.
void DefinirTratamentoDeFalhas(RegistroDeLogs *logs, std::function<void()> aoPerderConexao);
void TratarFalha(std::exception_ptr falha);
// The text a failure carries for the log.
QString MensagemDaFalha(std::exception_ptr falha);

// A slot that lets nothing escape into Qt: what `acao` throws goes to
// TratarFalha. Connect it in place of the bare callable or member function:
//   connect(botao, &QPushButton::clicked, this, Protegido([this] { ... }));
//   connect(botao, &QPushButton::clicked, this, Protegido(this, &Janela::Button3Click));
template <typename F>
auto Protegido(F acao)
{
    return [acao = std::move(acao)]<typename... A>(A &&...argumentos) mutable
        requires std::invocable<F &, A...>
    {
        try {
            std::invoke(acao, std::forward<A>(argumentos)...);
        } catch (...) {
            TratarFalha(std::current_exception());
        }
    };
}

template <typename C, typename M>
auto Protegido(C *objeto, M metodo)
{
    return Protegido([objeto, metodo]<typename... A>(A &&...argumentos)
                         requires std::invocable<M, C *, A...>
                     { std::invoke(metodo, objeto, std::forward<A>(argumentos)...); });
}
