# The Debian package: cpack --config <build>/CPackConfig.cmake -B <folder>
#
# Its dependencies are the runtime packages of the libraries the installed
# files link (found by dpkg-shlibdeps) plus what the program loads only at run
# time, which no link line shows: the Qt SQL drivers, the Portuguese of Qt's
# own dialogs, the reports' fonts and the opener of files and folders.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortelan)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Vortelan")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "requerimentos de protesto e arquivo de remessa para o Tabelionato")
set(CPACK_PACKAGE_DESCRIPTION
  "O Vortelan é o programa com que o apresentante de títulos (empresa, advogado,
órgão público) prepara os pedidos de protesto para o Tabelionato de Protesto:
digita o credor, os devedores e os títulos de cada requerimento, imprime os
requerimentos e as declarações, assina documentos em PDF e conclui o arquivo
de remessa do dia, que o cartório lê.

Inclui o vortelan-admin, com que o Tabelionato administra o servidor.")
set(VORTELAN_MANTENEDOR "Equipe Vortelan <suporte@vortelan.com.br>" CACHE STRING
  "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VORTELAN_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6sql6-mysql, libqt6sql6-sqlite, qt6-translations-l10n, fonts-liberation2, xdg-utils")
include(CPack)
