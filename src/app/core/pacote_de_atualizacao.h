#pragma once

#include <QString>

struct ArquivosDaAtualizacao;

// The downloaded package is accepted only with a valid signature by the key
// of the configuration, over exactly the bytes downloaded; then its one zlib
// stream is unpacked into Atualiza/Vortelan, written under a temporary name,
// made executable and renamed. Throws Erro with what the user reads when the
// key is missing, the signature is missing or does not match, or the package
// is no complete zlib stream; the running executable is never touched.
void InstalarPacote(const ArquivosDaAtualizacao &arquivos, const QString &chavePublica);

// The largest package and executable accepted.
inline constexpr qint64 TamanhoMaximoDoPacote = 256LL << 20;
inline constexpr qint64 TamanhoMaximoDoExecutavel = 1LL << 30;
