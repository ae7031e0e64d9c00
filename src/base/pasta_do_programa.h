#pragma once

#include <QString>

// The folder the program keeps its data in (the address book, developer
// mode, generated files, the update's work folder): `daLinhaDeComando`
// (--pasta) when given; else the executable's folder, as a copy unpacked
// into a folder of its own expects, when it is writable and the copy is not
// an installed one; else the user's data folder ($XDG_DATA_HOME/Vortelan),
// created on first start. Throws Erro when that folder cannot be created.
QString PastaDoPrograma(const QString &daLinhaDeComando, const QString &pastaDoExecutavel);

// Whether this process may create and remove files in `pasta`.
bool PastaGravavel(const QString &pasta);

// Whether the executable in `pastaDoExecutavel` is an installed copy: one
// whose video module lies in ../lib/vortelan rather than beside it. Its
// folders belong to the system even when the user (root) may write there.
bool CopiaInstalada(const QString &pastaDoExecutavel);
