#!/usr/bin/env bash
# Builds the benchmarks in release mode and prints one line per figure.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build-bench
LOG="$BUILD/compilacao.log"
# The peers measured beside our figures (curl beside the update download), and
# python3 for partida.sh's port.
PARES=(wkhtmltopdf libpodofo-utils python3 curl)
mkdir -p "$BUILD"
if ! { ./scripts/deps.sh "${PARES[@]}" \
       && cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORTELAN_BENCHMARKS=ON \
       && cmake --build "$BUILD" -j "$(nproc)" \
            --target bench_diario bench_importacao bench_verificacao bench_atualizacao bench_carta bench_retornos bench_login bench_assinatura bench_conclusao bench_formulario bench_remessa bench_janela_vazia bench_agenda bench_linha bench_listagem Vortelan vortelan-admin; } >"$LOG" 2>&1; then
  cat "$LOG" >&2
  exit 1
fi

"$BUILD"/bin/bench_remessa
"$BUILD"/bin/bench_verificacao
"$BUILD"/bin/bench_diario
"$BUILD"/bin/bench_agenda
QT_QPA_PLATFORM=offscreen "$BUILD"/bin/bench_linha
QT_QPA_PLATFORM=offscreen "$BUILD"/bin/bench_formulario
QT_QPA_PLATFORM=offscreen "$BUILD"/bin/bench_listagem
QT_QPA_PLATFORM=offscreen "$BUILD"/bin/bench_conclusao
QT_QPA_PLATFORM=offscreen "$BUILD"/bin/bench_assinatura
QT_QPA_PLATFORM=offscreen "$BUILD"/bin/bench_retornos
QT_QPA_PLATFORM=offscreen "$BUILD"/bin/bench_carta
"$BUILD"/bin/bench_atualizacao
QT_QPA_PLATFORM=offscreen "$BUILD"/bin/bench_importacao
bench/partida.sh "$BUILD/bin"
