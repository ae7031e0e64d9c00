#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack from the build folder,
# installed with dpkg, its files and menu entry checked, the installed
# program started against the test server (with --pasta, and without it as
# root and as a user who cannot write into /usr/bin), and removed again.
#
#   tst_pacote.sh BUILD VERSAO
set -euo pipefail

BUILD="$1"
VERSAO="$2"
PULAR=77

falha() {
  echo "tst_pacote: $*" >&2
  exit 1
}

if [ "$(id -u)" -ne 0 ]; then
  echo "tst_pacote: pulado: instalar e remover o pacote com dpkg exige root."
  exit "$PULAR"
fi
if dpkg-query -W -f='${Status}' vortelan 2>/dev/null | grep -q 'install ok installed'; then
  echo "tst_pacote: pulado: o pacote vortelan já está instalado nesta máquina e o teste não o substitui."
  exit "$PULAR"
fi
[ -n "${VORTELAN_TESTE_INI:-}" ] && [ -r "$VORTELAN_TESTE_INI" ] ||
  falha "VORTELAN_TESTE_INI não indica o arquivo de configuração do servidor de teste (veja test.sh)."

TEMP="$(mktemp -d)"
instalado=0
encerrar() {
  if [ "$instalado" -eq 1 ]; then
    dpkg --purge vortelan >"$TEMP/remocao.log" 2>&1 || { cat "$TEMP/remocao.log" >&2; echo "tst_pacote: dpkg --purge falhou" >&2; }
  fi
  rm -rf "$TEMP"
}
trap encerrar EXIT
trap 'exit 130' INT TERM

# The package, from what the build already holds.
cpack --config "$BUILD/CPackConfig.cmake" -B "$TEMP/pacote" >"$TEMP/cpack.log" 2>&1 ||
  { cat "$TEMP/cpack.log" >&2; falha "cpack falhou"; }
debs=("$TEMP"/pacote/vortelan_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || falha "cpack não gerou exatamente um vortelan_*.deb: ${debs[*]}"
DEB="${debs[0]}"

[ "$(dpkg-deb -f "$DEB" Package)" = vortelan ] || falha "nome do pacote: $(dpkg-deb -f "$DEB" Package)"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSAO" ] || falha "versão do pacote: $(dpkg-deb -f "$DEB" Version), esperada $VERSAO"
DEPENDS="$(dpkg-deb -f "$DEB" Depends)"
echo "Depends: $DEPENDS"
depende() {
  [[ ", $DEPENDS," == *", $1 "* || ", $DEPENDS," == *", $1,"* ]]
}
# What only the run time loads.
for p in libqt6sql6-mysql libqt6sql6-sqlite qt6-translations-l10n fonts-liberation2 xdg-utils; do
  depende "$p" || falha "Depends não tem $p"
done
[[ "$DEPENDS" != *-dev* ]] || falha "Depends tem um pacote de desenvolvimento: $DEPENDS"
fora="$(dpkg-deb -c "$DEB" | awk '{print $6}' | grep -v -e '^\./$' -e '^\./usr/' || true)"
[ -z "$fora" ] || falha "arquivos fora de /usr: $fora"
! dpkg-deb -c "$DEB" | grep -E '\.(a|h)$' || falha "o pacote leva bibliotecas estáticas ou cabeçalhos"

# Removed afterwards even when dpkg -i stops half-way (a missing dependency).
instalado=1
dpkg -i "$DEB" >"$TEMP/instalacao.log" 2>&1 || { cat "$TEMP/instalacao.log" >&2; falha "dpkg -i falhou"; }

desktop-file-validate /usr/share/applications/vortelan.desktop || falha "desktop-file-validate recusou o arquivo .desktop"
grep -qx 'Exec=Vortelan' /usr/share/applications/vortelan.desktop || falha "Exec do .desktop"
grep -qx 'Icon=vortelan' /usr/share/applications/vortelan.desktop || falha "Icon do .desktop"

for f in /usr/bin/Vortelan /usr/bin/vortelan-admin; do
  [ -x "$f" ] || falha "$f não foi instalado"
done
[ -f /usr/lib/vortelan/vortelan_reprodutor.so ] || falha "o módulo do vídeo não está em /usr/lib/vortelan"
# Every library an installed file names comes from a package of Depends.
for f in /usr/bin/Vortelan /usr/bin/vortelan-admin /usr/lib/vortelan/vortelan_reprodutor.so; do
  ! ldd "$f" | grep 'not found' || falha "$f precisa de uma biblioteca que não está instalada"
  for biblioteca in $(readelf -d "$f" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    caminho="$(ldd "$f" | awk -v b="$biblioteca" '$1 == b {print $3}')"
    dono="$(dpkg -S "$caminho" 2>/dev/null || dpkg -S "/usr$caminho" 2>/dev/null)" || falha "$caminho não é de nenhum pacote"
    dono="${dono%%:*}"
    depende "$dono" || falha "$f usa $biblioteca, do pacote $dono, que não está em Depends"
  done
done
for lado in 16 32 48 64 128 256; do
  png="/usr/share/icons/hicolor/${lado}x${lado}/apps/vortelan.png"
  [[ "$(file -b "$png")" == "PNG image data, $lado x $lado,"* ]] || falha "$png: $(file -b "$png")"
done
[ -s /usr/share/icons/hicolor/scalable/apps/vortelan.svg ] || falha "o ícone SVG não foi instalado"

# The installed program, until "Entrar" is enabled (the server reached and
# the version checked). Its settings go into the test's own home, where the
# firewall notice of a first start (a message waiting for Ok) was already seen.
ja_avisado() {
  mkdir -p "$1/Vortelan"
  printf '[General]\nAviso=True\n' >"$1/Vortelan/Vortelan.conf"
}
iniciar() {
  local rotulo="$1"
  shift
  if ! timeout 120 env QT_QPA_PLATFORM=offscreen "$@" >"$TEMP/$rotulo.log" 2>&1; then
    cat "$TEMP/$rotulo.log" >&2
    falha "o Vortelan instalado não chegou ao login ($rotulo)"
  fi
}

mkdir -p "$TEMP/pasta" "$TEMP/root"
ja_avisado "$TEMP/root/config"
iniciar com-pasta env HOME="$TEMP/root" XDG_DATA_HOME="$TEMP/root/dados" XDG_CONFIG_HOME="$TEMP/root/config" \
  /usr/bin/Vortelan --config "$VORTELAN_TESTE_INI" --pasta "$TEMP/pasta" --medir-entrar
[ ! -e "$TEMP/root/dados/Vortelan" ] || falha "com --pasta, a pasta de dados do usuário não deveria ser criada"

# Without --pasta, root too keeps its data in its own folder, not in /usr/bin.
iniciar root-sem-pasta env HOME="$TEMP/root" XDG_DATA_HOME="$TEMP/root/dados" XDG_CONFIG_HOME="$TEMP/root/config" \
  /usr/bin/Vortelan --config "$VORTELAN_TESTE_INI" --medir-entrar
[ -d "$TEMP/root/dados/Vortelan" ] || falha "sem --pasta, $TEMP/root/dados/Vortelan não foi criada (root)"

# A user who cannot write into /usr/bin, with a copy of the configuration and
# of the certificates it names that this user may read.
USUARIO=nobody
CASA="$TEMP/casa"
chmod 711 "$TEMP"
mkdir -p "$CASA"
while IFS= read -r linha; do
  if [[ "$linha" =~ ^([a-z_]*ca)=(/.+)$ ]]; then
    copia="$CASA/$(basename "${BASH_REMATCH[2]}")"
    cp "${BASH_REMATCH[2]}" "$copia"
    echo "${BASH_REMATCH[1]}=$copia"
  else
    echo "$linha"
  fi
done <"$VORTELAN_TESTE_INI" >"$CASA/vortelan.ini"
ja_avisado "$CASA/config"
chown -R "$USUARIO:" "$CASA"
chmod 700 "$CASA"
iniciar usuario-sem-pasta setpriv --reuid="$USUARIO" --regid="$(id -g "$USUARIO")" --clear-groups \
  env HOME="$CASA" XDG_DATA_HOME="$CASA/dados" XDG_CONFIG_HOME="$CASA/config" \
  /usr/bin/Vortelan --config "$CASA/vortelan.ini" --medir-entrar
[ -d "$CASA/dados/Vortelan" ] || falha "sem --pasta, $CASA/dados/Vortelan não foi criada ($USUARIO)"
[ "$(stat -c %U "$CASA/dados/Vortelan")" = "$USUARIO" ] || falha "a pasta de dados não é do usuário"

dpkg --purge vortelan >"$TEMP/remocao.log" 2>&1 || { cat "$TEMP/remocao.log" >&2; falha "dpkg --purge falhou"; }
instalado=0
[ ! -e /usr/bin/Vortelan ] && [ ! -e /usr/lib/vortelan ] || falha "dpkg --purge deixou arquivos do pacote"
echo "tst_pacote: pacote $VERSAO construído, instalado, iniciado e removido."
