#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Vortelan need.
# Idempotent: apt-get runs only when something is missing.
set -euo pipefail

PACOTES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-webengine-dev qt6-translations-l10n
  libqt6sql6-mysql libqt6sql6-sqlite
  libssl-dev libnss3-dev libqpdf-dev zlib1g-dev libsqlite3-dev libmariadb-dev
  mariadb-server
  xvfb xauth xdotool
  poppler-utils qpdf libnss3-tools openssl
  fonts-liberation2 wkhtmltopdf libpodofo-utils
)

faltando=()
for p in "${PACOTES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltando+=("$p")
  fi
done

if [ ${#faltando[@]} -eq 0 ]; then
  echo "deps: todos os pacotes já estão instalados."
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "deps: faltam pacotes (${faltando[*]}); execute como root para instalá-los." >&2
  exit 1
fi

echo "deps: instalando ${faltando[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${faltando[@]}"
