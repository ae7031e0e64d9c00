/*
 * Keeps a UTF-8 copy so the pointer from what() lives as long as the exception.
 */
#include "base/erro.h"

Erro::Erro(const QString &mensagem) : mensagem_(mensagem), utf8_(mensagem.toUtf8()) {}
