#!/usr/bin/env bash
# Installs what is missing, builds and runs every test offscreen against a
# throwaway MariaDB on a free port of 127.0.0.1, removed afterwards.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/deps.sh

BUILD="${VORTELAN_BUILD:-build}"
cmake -S . -B "$BUILD" -G Ninja
cmake --build "$BUILD" -j "$(nproc)"

# A port nobody answers on: connecting to it is refused.
porta_livre() {
  local porta
  for _ in $(seq 100); do
    porta=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then
      echo "$porta"
      return 0
    fi
  done
  echo "test.sh: nenhuma porta livre encontrada em 127.0.0.1." >&2
  return 1
}

TEMP="$(mktemp -d)"
SERVIDOR="$TEMP/servidor"
encerrar() {
  VORTELAN_SERVIDOR_PASTA="$SERVIDOR" ./scripts/servidor-local.sh stop >/dev/null || true
  rm -rf "$TEMP"
}
trap encerrar EXIT
trap 'exit 130' INT TERM

PORTA="$(porta_livre)"
VORTELAN_SERVIDOR_PASTA="$SERVIDOR" VORTELAN_PORTA="$PORTA" ./scripts/servidor-local.sh start
export VORTELAN_TESTE_INI="$SERVIDOR/vortelan.ini"
export VORTELAN_TESTE_PASTA_SERVIDOR="$SERVIDOR"
"$BUILD/bin/vortelan-admin" --config "$VORTELAN_TESTE_INI" criar-esquema

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)"
