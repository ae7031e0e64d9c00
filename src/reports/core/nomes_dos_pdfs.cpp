#include "reports/core/nomes_dos_pdfs.h"

#include "funcoes/textos.h"

namespace Relatorio {
namespace {

// Long names are cut well below the 255 bytes file systems allow.
constexpr int MaximoDoTexto = 80;

QString dia(const QDate &dataser)
{
    return dataser.toString(QStringLiteral("ddMMyyyy"));
}

} // namespace

QString TextoParaNomeDeArquivo(const QString &texto)
{
    const QString dobrado = Funcoes::SemEspacos(Funcoes::SemAcentosESinais(texto));
    QString limpo;
    for (QChar c : dobrado) {
        // Only characters every file system takes: what is left after folding
        // that is not a plain letter, digit or one of "_-()," is dropped.
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_'
            || u == u'-' || u == u'(' || u == u')' || u == u',')
            limpo.append(c);
        if (limpo.size() == MaximoDoTexto)
            break;
    }
    return limpo;
}

QString NomeDaSolicitacao(const QDate &dataser, const QDateTime &agora, const QString &devedor)
{
    return QStringLiteral("Solicita") + dia(dataser) + agora.toString(QStringLiteral("HHmmss")) + u'_'
           + TextoParaNomeDeArquivo(devedor) + QStringLiteral(".PDF");
}

QString NomeDaDeclaracao(const QDate &dataser, const QDateTime &agora, const QString &numero, const QString &nossoNumero)
{
    return QStringLiteral("Declaracao") + dia(dataser) + agora.toString(QStringLiteral("HHmmsszzz")) + u'_'
           + TextoParaNomeDeArquivo(numero) + u'_' + TextoParaNomeDeArquivo(nossoNumero) + QStringLiteral(".PDF");
}

QString NomeDoExplicativo(const QDate &dataser, const QDateTime &agora, const QString &numero,
                          const QString &nossoNumero)
{
    return QStringLiteral("Explicativo") + dia(dataser) + agora.toString(QStringLiteral("HHmmsszzz")) + u'_'
           + TextoParaNomeDeArquivo(numero) + u'_' + TextoParaNomeDeArquivo(nossoNumero) + QStringLiteral(".PDF");
}

} // namespace Relatorio
