#!/usr/bin/env bash
# Start-up time: from starting the process until the login window is shown,
# and until its "Entrar" is enabled (the server reached and the version
# checked), against a MariaDB of its own over TLS, beside a bare Qt window as
# the reference; then login to main window with a presenter's own server
# account. Median of several runs each; prints one line per figure.
set -euo pipefail
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
BIN="$1"
RODADAS="${2:-15}"

TMP="$(mktemp -d)"
export VORTELAN_SERVIDOR_PASTA="$TMP/servidor"
export VORTELAN_PORTA="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
XVFB_PID=""
encerrar() {
  "$RAIZ/scripts/servidor-local.sh" stop >/dev/null 2>&1 || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$TMP"
}
trap encerrar EXIT

"$RAIZ/scripts/servidor-local.sh" start >/dev/null
INI="$VORTELAN_SERVIDOR_PASTA/vortelan.ini"
"$BIN/vortelan-admin" --config "$VORTELAN_SERVIDOR_PASTA/admin.ini" criar-esquema >/dev/null
"$BIN/vortelan-admin" --config "$VORTELAN_SERVIDOR_PASTA/admin.ini" conta criar --Usuario medida --Senha medida1234 \
  --ativo S --Codigo 0308 --NomeApres "ESCRITORIO MODELO" --Praca "JI-PARANÁ" >/dev/null

# The firewall notice is shown once per user: this user has seen it.
export XDG_CONFIG_HOME="$TMP/config"
mkdir -p "$XDG_CONFIG_HOME/Vortelan"
printf '[General]\nAviso=True\n' >"$XDG_CONFIG_HOME/Vortelan/Vortelan.conf"

if [ -z "${DISPLAY:-}" ]; then
  Xvfb :97 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=:97
  sleep 1
fi
unset QT_QPA_PLATFORM


# The median, over the rounds, of the time from starting the program until
# the line it prints at the moment measured; the process's end is not counted.
# A round without its line is a failure of the whole measure.
medir() {
  python3 - "$RODADAS" "$@" <<'FIM'
import subprocess, sys, time
rodadas, comando = int(sys.argv[1]), sys.argv[2:]
tempos = []
for _ in range(rodadas):
    inicio = time.monotonic()
    p = subprocess.Popen(comando, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    linha = p.stdout.readline()
    fim = time.monotonic()
    p.wait()
    if not linha.strip() or p.returncode != 0:
        sys.exit("%s: a medida falhou (saída %d)" % (comando[0], p.returncode))
    tempos.append((fim - inicio) * 1000)
tempos.sort()
print(round(tempos[len(tempos) // 2]))
FIM
}

mkdir -p "$TMP/programa"
vortelan=$(medir "$BIN/Vortelan" --config "$INI" --pasta "$TMP/programa" --medir-partida)
entrar=$(medir "$BIN/Vortelan" --config "$INI" --pasta "$TMP/programa" --medir-entrar)
vazia=$(medir "$BIN/bench_janela_vazia")
echo "partida_ate_login: ${vortelan} ms (mediana de $RODADAS)"
echo "partida_ate_entrar_habilitado: ${entrar} ms (mediana de $RODADAS)"
echo "partida_janela_qt_vazia: ${vazia} ms (mediana de $RODADAS)"
awk -v a="$vortelan" -v b="$vazia" 'BEGIN { printf "partida_razao_login_sobre_vazia: %.2f\n", a / b }'
"$BIN/bench_login" "$INI" medida medida1234 "$RODADAS"
