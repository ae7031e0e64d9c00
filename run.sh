#!/usr/bin/env bash
# Installs what is missing, builds, starts the project's local MariaDB, seeds
# the demo presenters when it has no accounts and opens Vortelan on it (under
# xvfb-run when there is no display).
set -euo pipefail
cd "$(dirname "$0")"
RAIZ="$(pwd)"

./scripts/deps.sh

BUILD="${VORTELAN_BUILD:-build}"
cmake -S . -B "$BUILD" -G Ninja
# Only the two programs: the tests are test.sh's and the benchmarks bench/run.sh's.
cmake --build "$BUILD" -j "$(nproc)" --target Vortelan vortelan-admin

PASTA="${VORTELAN_SERVIDOR_PASTA:-$RAIZ/.servidor-local}"
export VORTELAN_SERVIDOR_PASTA="$PASTA"
./scripts/servidor-local.sh start
INI="$PASTA/vortelan.ini"
"$BUILD/bin/vortelan-admin" --config "$PASTA/admin.ini" criar-esquema
"$BUILD/bin/vortelan-admin" --config "$PASTA/admin.ini" demo

PROGRAMA="$BUILD/bin/Vortelan"
if [ ! -x "$PROGRAMA" ]; then
  echo "run.sh: o programa $PROGRAMA não foi gerado pela compilação; não há o que abrir." >&2
  exit 1
fi

DEMO="$RAIZ/.demo"
mkdir -p "$DEMO"
echo "run.sh: o servidor local continua no ar depois que o Vortelan fechar; para pará-lo: scripts/servidor-local.sh stop"
COMANDO=("$PROGRAMA" --config "$INI" --pasta "$DEMO")
if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: não há tela (DISPLAY vazio); abrindo o Vortelan dentro do xvfb-run, numa tela virtual de 1280x1024."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "${COMANDO[@]}"
fi
exec "${COMANDO[@]}"
