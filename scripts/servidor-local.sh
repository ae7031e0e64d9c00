#!/usr/bin/env bash
# A MariaDB server of the project's own, for the demo and the tests: data in a
# folder of the project, listening only on 127.0.0.1, no systemd needed.
#
#   scripts/servidor-local.sh start|stop|status
#
# VORTELAN_SERVIDOR_PASTA  data folder (default: <repositório>/.servidor-local)
# VORTELAN_PORTA           TCP port; start fails when it is taken. Without it,
#                          the port of the last start while it is free, else
#                          the first free one from VORTELAN_PORTA_INICIAL.
# VORTELAN_PORTA_INICIAL   where that search begins (default: 3307; 3306 is
#                          left to a MariaDB or MySQL of the system)
#
# start keeps the port in <pasta>/porta, keeps the administrator
# vortelan-admin logs in as, and writes <pasta>/vortelan.ini (the program's:
# no login, each presenter logs in with their own) and <pasta>/admin.ini
# (vortelan-admin's, with the administrator's password), both with the port
# and the field-encryption passwords, generated once and kept in the folder
# (mode 600). The server speaks TLS with a certificate for 127.0.0.1 signed by
# a certificate authority of its own (<pasta>/tls, made once); vortelan.ini
# names that authority, so the program checks whom it talks to.
set -euo pipefail

RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
PASTA="${VORTELAN_SERVIDOR_PASTA:-$RAIZ/.servidor-local}"
PORTA_PEDIDA="${VORTELAN_PORTA:-}"
PORTA_INICIAL="${VORTELAN_PORTA_INICIAL:-3307}"
PORTAS_A_PROCURAR=100
ESPERA=60
# The shared login of earlier versions, removed at every start.
LOGIN_ANTIGO=vortelan
ADMINISTRADOR=vortelan_admin
BANCO_CONTAS=cartenvioarq
BANCO_VERSOES=registro_atualizar

DADOS="$PASTA/dados"
TEMPORARIOS="$PASTA/tmp"
SOQUETE="$PASTA/mysqld.sock"
ARQUIVO_PID="$PASTA/mysqld.pid"
ARQUIVO_PORTA="$PASTA/porta"
LOG="$PASTA/erros.log"
INI="$PASTA/vortelan.ini"
INI_ADMIN="$PASTA/admin.ini"
TLS="$PASTA/tls"

msg() { echo "servidor-local: $*"; }
falha() {
  echo "servidor-local: $*" >&2
  exit 1
}

vivo() {
  [ -e "/proc/$1" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

# The pid of this folder's server when it runs. A stale pid file may name an
# unrelated process, hence the name check.
pid_do_servidor() {
  local pid
  [ -f "$ARQUIVO_PID" ] || return 1
  pid="$(cat "$ARQUIVO_PID" 2>/dev/null)" || return 1
  [[ "$pid" =~ ^[0-9]+$ ]] && vivo "$pid" || return 1
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = mariadbd ] || return 1
  echo "$pid"
}

porta_ocupada() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

porta_valida() { [[ "$1" =~ ^[1-9][0-9]{0,4}$ ]] && (($1 <= 65535)); }

# Sets PORTA to the port this start listens on.
escolher_porta() {
  local guardada="" p
  if [ -n "$PORTA_PEDIDA" ]; then
    porta_valida "$PORTA_PEDIDA" ||
      falha "VORTELAN_PORTA deve ser um número de porta (está \"$PORTA_PEDIDA\")."
    if porta_ocupada "$PORTA_PEDIDA"; then
      falha "a porta $PORTA_PEDIDA de 127.0.0.1 já está em uso; escolha outra com VORTELAN_PORTA."
    fi
    PORTA="$PORTA_PEDIDA"
    return 0
  fi
  if [ -f "$ARQUIVO_PORTA" ]; then
    guardada="$(cat "$ARQUIVO_PORTA")"
  fi
  if porta_valida "$guardada" && ! porta_ocupada "$guardada"; then
    PORTA="$guardada"
    return 0
  fi
  porta_valida "$PORTA_INICIAL" ||
    falha "VORTELAN_PORTA_INICIAL deve ser um número de porta (está \"$PORTA_INICIAL\")."
  for ((p = PORTA_INICIAL; p < PORTA_INICIAL + PORTAS_A_PROCURAR && p <= 65535; p++)); do
    if ! porta_ocupada "$p"; then
      if porta_valida "$guardada"; then
        msg "a porta $guardada, usada antes, está ocupada por outro programa; o servidor passa para a porta $p e a configuração do Vortelan acompanha."
      fi
      PORTA="$p"
      return 0
    fi
  done
  falha "nenhuma porta livre em 127.0.0.1 de $PORTA_INICIAL a $((p - 1)); escolha uma com VORTELAN_PORTA."
}

cliente() { mariadb --no-defaults --protocol=socket --socket="$SOQUETE" -uroot "$@"; }

# A random value kept in a file of the folder, made on first use.
segredo() {
  local arquivo="$PASTA/$1"
  if [ ! -s "$arquivo" ]; then
    (umask 077 && head -c 32 /dev/urandom | od -An -v -tx1 | tr -d ' \n' >"$arquivo")
  fi
  cat "$arquivo"
}

instalar() {
  msg "criando os dados do servidor em $DADOS"
  # A temporary folder of its own: servers set up at the same time (tests run
  # in parallel) otherwise trip over each other's temporary tables in /tmp.
  mkdir -p "$TEMPORARIOS"
  if ! TMPDIR="$TEMPORARIOS" mariadb-install-db --no-defaults --user="$(id -un)" --datadir="$DADOS" --skip-test-db \
    >"$PASTA/instalacao.log" 2>&1; then
    rm -rf "$DADOS"
    echo "servidor-local: últimas linhas de $PASTA/instalacao.log:" >&2
    tail -n 20 "$PASTA/instalacao.log" >&2 || true
    falha "não foi possível criar os dados do servidor; veja $PASTA/instalacao.log"
  fi
}

# The authority and the server's certificate, made once and kept.
certificados() {
  [ -s "$TLS/servidor.pem" ] && [ -s "$TLS/servidor.key" ] && [ -s "$TLS/ca.pem" ] && return 0
  (
    umask 077
    mkdir -p "$TLS"
    cd "$TLS"
    rm -f ca.* servidor.*
    openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3650 -sha256 \
      -subj "/O=Vortelan/CN=Vortelan AC do servidor local" >/dev/null 2>&1
    openssl req -newkey rsa:2048 -nodes -keyout servidor.key -out servidor.csr \
      -subj "/O=Vortelan/CN=127.0.0.1" >/dev/null 2>&1
    printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' \
      >servidor.ext
    openssl x509 -req -in servidor.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 3650 -sha256 \
      -extfile servidor.ext -out servidor.pem >/dev/null 2>&1
    rm -f servidor.csr servidor.ext ca.srl
    chmod 644 ca.pem
  ) || falha "não foi possível criar os certificados do servidor em $TLS (o openssl está instalado?)"
  [ -s "$TLS/servidor.pem" ] || falha "não foi possível criar os certificados do servidor em $TLS"
}

# 0 when the server answers; 2 when it ended while starting.
esperar_pronto() {
  local pid="$1" i
  for ((i = 0; i < ESPERA * 5; i++)); do
    if cliente -e 'SELECT 1' >/dev/null 2>&1; then
      return 0
    fi
    if ! vivo "$pid"; then
      return 2
    fi
    sleep 0.2
  done
  kill -TERM "$pid" 2>/dev/null || true
  falha "o servidor não ficou pronto em ${ESPERA} s; veja $LOG"
}

# Writes an ini (through a temporary file); with `usuario` and `senha`, the
# login it names. The program's names none: each presenter logs in with their own.
escrever_ini() {
  local destino=$1 usuario=${2:-} senha=${3:-} porta login=""
  porta="$(cat "$ARQUIVO_PORTA")"
  [ -z "$usuario" ] || login="usuario=$usuario
senha=$senha"
  (
    umask 077
    cat >"$destino.novo" <<INI
[servidor]
host=127.0.0.1
porta=$porta
ca=$TLS/ca.pem
$login
banco_contas=$BANCO_CONTAS
banco_versoes=$BANCO_VERSOES

[criptografia]
senha_contas=$(segredo senha-contas)
senha_retornos=$(segredo senha-retornos)
INI
    mv -f "$destino.novo" "$destino"
  )
}

# The administrator of vortelan-admin, who also manages the presenters' server
# accounts, and the configuration each side reads: the program's holds no login.
configurar() {
  local senha_admin
  senha_admin="$(segredo senha-admin)"
  rm -f "$PASTA/senha-mysql"
  cliente <<SQL
DROP USER IF EXISTS '$LOGIN_ANTIGO'@'127.0.0.1', '$LOGIN_ANTIGO'@'localhost';
CREATE USER IF NOT EXISTS '$ADMINISTRADOR'@'127.0.0.1' IDENTIFIED BY '$senha_admin';
ALTER USER '$ADMINISTRADOR'@'127.0.0.1' IDENTIFIED BY '$senha_admin';
CREATE USER IF NOT EXISTS '$ADMINISTRADOR'@'localhost' IDENTIFIED BY '$senha_admin';
ALTER USER '$ADMINISTRADOR'@'localhost' IDENTIFIED BY '$senha_admin';
GRANT ALL PRIVILEGES ON *.* TO '$ADMINISTRADOR'@'127.0.0.1', '$ADMINISTRADOR'@'localhost' WITH GRANT OPTION;
SQL
  escrever_ini "$INI"
  escrever_ini "$INI_ADMIN" "$ADMINISTRADOR" "$senha_admin"
}

iniciar() {
  local pid
  mkdir -p "$PASTA" "$TEMPORARIOS"
  chmod 700 "$PASTA"
  if pid="$(pid_do_servidor)"; then
    msg "o servidor já está rodando (pid $pid, porta $(cat "$ARQUIVO_PORTA"))."
  else
    escolher_porta
    [ -d "$DADOS/mysql" ] || instalar
    certificados
    local tentativa inicio_do_log
    for ((tentativa = 1; ; tentativa++)); do
      rm -f "$ARQUIVO_PID" "$SOQUETE"
      echo "$PORTA" >"$ARQUIVO_PORTA"
      inicio_do_log=$(($(stat -c %s "$LOG" 2>/dev/null || echo 0) + 1))
      # Its own session, so closing the terminal or Ctrl+C in the caller leaves it up.
      setsid mariadbd --no-defaults --user="$(id -un)" --datadir="$DADOS" \
        --bind-address=127.0.0.1 --port="$PORTA" --skip-name-resolve \
        --socket="$SOQUETE" --pid-file="$ARQUIVO_PID" --log-error="$LOG" \
        --innodb-buffer-pool-size=64M --tmpdir="$TEMPORARIOS" \
        --ssl-ca="$TLS/ca.pem" --ssl-cert="$TLS/servidor.pem" --ssl-key="$TLS/servidor.key" \
        </dev/null >/dev/null 2>&1 &
      esperar_pronto "$!" && break
      # A port found free can be taken by another program before the server
      # binds it; unless that port was asked for, the next free one is tried.
      if [ -z "$PORTA_PEDIDA" ] && ((tentativa < 5)) &&
        tail -c "+$inicio_do_log" "$LOG" 2>/dev/null | grep -q -e 'Address already in use' -e 'Bind on TCP/IP port'; then
        msg "a porta $PORTA foi ocupada por outro programa enquanto o servidor iniciava; tentando a próxima livre."
        rm -f "$ARQUIVO_PORTA"
        PORTA_INICIAL=$((PORTA + 1))
        escolher_porta
        continue
      fi
      echo "servidor-local: o servidor terminou ao iniciar. Últimas linhas de $LOG:" >&2
      tail -n 15 "$LOG" >&2 || true
      exit 1
    done
    msg "servidor iniciado em 127.0.0.1, porta $PORTA (pasta $PASTA)."
  fi
  configurar
  msg "configuração do Vortelan: $INI"
  msg "configuração do vortelan-admin: $INI_ADMIN"
}

parar() {
  local pid i
  if ! pid="$(pid_do_servidor)"; then
    msg "o servidor já está parado."
    return 0
  fi
  kill -TERM "$pid"
  for ((i = 0; i < ESPERA * 5; i++)); do
    if ! vivo "$pid"; then
      msg "servidor parado."
      return 0
    fi
    sleep 0.2
  done
  falha "o servidor (pid $pid) não parou em ${ESPERA} s; veja $LOG"
}

situacao() {
  local pid
  if pid="$(pid_do_servidor)"; then
    msg "rodando (pid $pid, porta $(cat "$ARQUIVO_PORTA"), pasta $PASTA)."
    return 0
  fi
  msg "parado (pasta $PASTA)."
  return 3
}

case "${1:-}" in
start) iniciar ;;
stop) parar ;;
status) situacao ;;
*)
  echo "Uso: $0 start|stop|status" >&2
  exit 2
  ;;
esac
