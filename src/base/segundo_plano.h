#pragma once

#include "base/falhas.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <optional>
#include <type_traits>

// The outcome of work done off the window thread: its value, or what it threw.
template <typename R>
struct Desfecho {
    std::optional<R> valor;
    std::exception_ptr falha;
};

// Runs `trabalho` on a worker thread, then `depois` with its outcome on the
// thread of `dono` (the window), unless `dono` is gone by then. The work must
// not touch the window's objects: it takes copies and opens its own
// connections. Nothing escapes: what `depois` throws goes to TratarFalha.
template <typename F, typename D>
void EmSegundoPlano(QObject *dono, F trabalho, D depois)
{
    using R = std::invoke_result_t<F &>;
    static_assert(!std::is_void_v<R>, "the work returns its result");
    auto *vigia = new QFutureWatcher<Desfecho<R>>(dono);
    QObject::connect(vigia, &QFutureWatcherBase::finished, dono,
                     Protegido([vigia, depois = std::move(depois)]() mutable {
                         const Desfecho<R> desfecho = vigia->result();
                         vigia->deleteLater();
                         depois(desfecho);
                     }));
    vigia->setFuture(QtConcurrent::run([trabalho = std::move(trabalho)]() mutable {
        Desfecho<R> desfecho;
        try {
            desfecho.valor.emplace(trabalho());
        } catch (...) {
            desfecho.falha = std::current_exception();
        }
        return desfecho;
    }));
}
