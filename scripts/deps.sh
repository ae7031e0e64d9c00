#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vortelan
# need, plus any package named on the command line (bench/run.sh names the
# benchmarks' peers). Idempotent: apt-get runs only when something is missing.
#
#   scripts/deps.sh [pacote...]
set -euo pipefail

PACOTES=(
  # build
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-charts-dev libqt6opengl6-dev qt6-webengine-dev libssl-dev libnss3-dev libqpdf-dev zlib1g-dev libzip-dev
  # the Debian package (CPack's dependency scan)
  dpkg-dev file
  # run: SQL drivers, Qt's own dialogs in Portuguese, the reports' fonts,
  # the opener of files and folders, the local server of run.sh (and its TLS
  # certificates) and a virtual screen when there is none
  libqt6sql6-mysql libqt6sql6-sqlite qt6-translations-l10n fonts-liberation2 xdg-utils
  mariadb-server openssl xvfb xauth
  # tests: reading PDFs and signatures back (two renderers), the test PKI,
  # window captions
  poppler-utils mupdf-tools qpdf libnss3-tools xdotool
  # tests: the update server (HTTPS with byte ranges)
  nginx-light
  # tests: real spreadsheets written by a spreadsheet library
  python3-openpyxl
  # tests: the installed package's menu entry
  desktop-file-utils
)
PACOTES+=("$@")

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
