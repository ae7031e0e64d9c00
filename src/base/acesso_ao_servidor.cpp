/*
 * Makes one TCP connection and drops it at once, blocking the caller until it succeeds, fails or
 * runs out of time.
 */
#include "base/acesso_ao_servidor.h"

#include <QTcpSocket>

bool ServidorAcessivel(const QString &servidor, int porta, int milissegundos)
{
    QTcpSocket socket;
    socket.connectToHost(servidor, quint16(porta));
    const bool ok = socket.waitForConnected(milissegundos);
    socket.abort();
    return ok;
}
