#pragma once

#include "sessao/contas.h"
#include "sessao/sessao.h"

// The session of the account row read at login, on the server's day: a new
// day resets the row's counters first (once, whichever session comes first),
// and the session holds the row as it then stands. Throws Erro.
void AbrirSessao(Sessao &sessao, Conta conta, Contas &contas);

// Fills the session from the account row read at login (after the new-day
// reset, when there was one) and the server clock.
void PreencherSessao(Sessao &sessao, const Conta &conta, const QDate &dataServidor, const QTime &horaServidor);

// True when the day's titles have reached the account's daily limit;
// a limit of "0" never locks.
bool DiaBloqueado(const Sessao &sessao);

// Texts of the status bar panels and of the daily-limit notice.
QString TextoDoCodigo(const Sessao &sessao);
QString TextoDoApresentante(const Sessao &sessao);
QString TextoDoMaximo(const Sessao &sessao);
QString TextoDosGerados(const Sessao &sessao);
QString TextoDoContadorDiario(const Sessao &sessao);
