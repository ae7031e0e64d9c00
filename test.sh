#!/usr/bin/env bash
# Installs what is missing, builds and runs every test offscreen against a
# throwaway MariaDB on a free port of 127.0.0.1, removed afterwards.
# Exits non-zero on any failure. Arguments go to ctest: ./test.sh -R tst_admin
set -euo pipefail
cd "$(dirname "$0")"

./scripts/deps.sh

BUILD="${VORTELAN_BUILD:-build}"
# Extra cmake options, e.g. VORTELAN_CMAKE_ARGS=-DVORTELAN_SANITIZERS=ON
read -ra ARGS_CMAKE <<<"${VORTELAN_CMAKE_ARGS:-}"
cmake -S . -B "$BUILD" -G Ninja "${ARGS_CMAKE[@]}"
cmake --build "$BUILD" -j "$(nproc)"

TEMP="$(mktemp -d)"
SERVIDOR="$TEMP/servidor"
encerrar() {
  VORTELAN_SERVIDOR_PASTA="$SERVIDOR" ./scripts/servidor-local.sh stop >/dev/null || true
  rm -rf "$TEMP"
}
trap encerrar EXIT
trap 'exit 130' INT TERM

# Whatever port the demo was given, the script takes the first free one from
# a random start, so that runs side by side rarely try the same port.
VORTELAN_SERVIDOR_PASTA="$SERVIDOR" VORTELAN_PORTA="" VORTELAN_PORTA_INICIAL=$((20000 + RANDOM % 40000)) \
  ./scripts/servidor-local.sh start
export VORTELAN_TESTE_INI="$SERVIDOR/vortelan.ini"
export VORTELAN_TESTE_PASTA_SERVIDOR="$SERVIDOR"
# vortelan-admin's configuration, beside the program's (the tests find it there too).
"$BUILD/bin/vortelan-admin" --config "$SERVIDOR/admin.ini" criar-esquema

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" "$@"
