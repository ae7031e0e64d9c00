/*
 * Groups the chosen rows by their situation text, counting them and adding up their amounts to
 * protest in cents, then sorts the groups by the fixed list of known situations. The position in
 * that list is the sort key, so reordering the list reorders the summary.
 */
#include "retornos/core/resumo_de_retornos.h"

#include <QHash>
#include <algorithm>

namespace Retornos {

const QStringList &SituacoesConhecidas()
{
    static const QStringList situacoes{QStringLiteral("PAGO"),      QStringLiteral("RETIRADO"),
                                       QStringLiteral("DEVOLVIDO SEM CUSTAS"), QStringLiteral("CANCELADO"),
                                       QStringLiteral("SUSTADO/SUSPENSO"),     QStringLiteral("PROTESTO"),
                                       QStringLiteral("PROTOCOLO")};
    return situacoes;
}

QList<SituacaoResumida> Resumir(const QList<Retorno> &todas, const QList<int> &linhas)
{
    QHash<QString, SituacaoResumida> porSituacao;
    for (int i : linhas) {
        const Retorno &r = todas[i];
        SituacaoResumida &s = porSituacao[r.texto(Campo::Situacao)];
        s.situacao = r.texto(Campo::Situacao);
        ++s.titulos;
        // A row with an empty or unreadable amount still counts in titulos but adds 0 cents.
        s.centavos += r.centavos(Campo::ValorProt).value_or(0);
    }
    QList<SituacaoResumida> resumo = porSituacao.values();
    const auto ordem = [](const QString &s) {
        const qsizetype i = SituacoesConhecidas().indexOf(s);
        // An unlisted situation gets 7, one past the last known position, so it sorts after them;
        // the name then breaks ties.
        return i < 0 ? SituacoesConhecidas().size() : i;
    };
    std::sort(resumo.begin(), resumo.end(), [&ordem](const SituacaoResumida &a, const SituacaoResumida &b) {
        return std::pair(ordem(a.situacao), a.situacao) < std::pair(ordem(b.situacao), b.situacao);
    });
    return resumo;
}

} // namespace Retornos
