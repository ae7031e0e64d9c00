// Lookups and saves in an address book of 1 000 000 rows, one statement each,
// as the entry form and the add action do them.
#include "entry/core/agenda_de_devedores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Fills a debtor table with generated contacts over the agenda's own connection, reopens it, then
// times random lookups followed by saves that alternate between updating and inserting. Every row
// is derived from its number, so main can rebuild the expected contact for a drawn number instead
// of keeping a list. The load has to come first, because the lookups and the updating saves draw
// from the numbers it wrote. Row counts taken before and after guard the figures: a wrong count or
// lookup ends the program with 1 before anything is printed.
constexpr int Linhas = 1000000;
// Must divide Linhas exactly: 1 000 000 / 8 gives 125 000 full statements. With 7, the last batch
// would start at 999 999 and leave 1 000 006 rows, which the count check in main rejects.
constexpr int LinhasPorInsercao = 8; // the driver names each bound value: cost grows with its square
constexpr int Buscas = 20000;
constexpr int Gravacoes = 4000;

// A distinct punctuated document per number.
QString documento(int n)
{
    // Padding to eight digits keeps the three cuts aligned: 1234567 becomes "01234567" and then
    // "01.234.567/0001-48", as 1234567 % 97 is 48. Distinctness comes from the eight digits, not
    // from the suffix.
    const QString d = QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
    return QStringLiteral("%1.%2.%3/0001-%4")
        .arg(d.left(2), d.mid(2, 3), d.mid(5, 3))
        .arg(n % 97, 2, 10, QLatin1Char('0'));
}

Contato contato(int n, const QString &rua)
{
    // Only the address depends on rua, so two calls with the same n and different streets describe
    // the same debtor with a changed address.
    return {documento(n),
            QStringLiteral("DEVEDOR NUMERO %1 DA SILVA").arg(n),
            QStringLiteral("%1 %2, SALA 3").arg(rua).arg(n),
            QStringLiteral("CENTRO"),
            QStringLiteral("JI-PARANA"),
            QStringLiteral("RO"),
            QStringLiteral("76900000"),
            QStringLiteral("69 3421-%1").arg(n % 10000, 4, 10, QLatin1Char('0'))};
}

void construir(AgendaDeDevedores &agenda)
{
    QStringList grupos;
    for (int k = 0; k < LinhasPorInsercao; ++k)
        grupos.append(QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)"));
    const QString insercao =
        QStringLiteral("INSERT INTO devedor (cnpj, devedor, \"end\", bairro, cidade, uf, cep, telefone) VALUES ")
        + grupos.join(u',');
    // One transaction spans the whole load; without it each of the 125 000 inserts would commit by
    // itself.
    agenda.banco().executar(QStringLiteral("BEGIN"));
    for (int n = 0; n < Linhas; n += LinhasPorInsercao) {
        QVariantList valores;
        valores.reserve(LinhasPorInsercao * 8);
        for (int k = n; k < n + LinhasPorInsercao; ++k) {
            const Contato c = contato(k, QStringLiteral("RUA DAS FLORES"));
            // The order must follow the column list of the insert, since the placeholders are
            // bound by position.
            valores << c.cnpj << c.devedor << c.end << c.bairro << c.cidade << c.uf << c.cep << c.telefone;
        }
        agenda.banco().executar(insercao, valores);
    }
    agenda.banco().executar(QStringLiteral("COMMIT"));
}

double percentil(QList<double> v, double p)
{
    std::sort(v.begin(), v.end());
    // The index is cut to a whole number and held to the last element: 20 000 values at 0.50 read
    // index 10 000. The list must not be empty.
    return v[std::min(v.size() - 1, qsizetype(p * v.size()))];
}

int linhasNaAgenda(AgendaDeDevedores &agenda)
{
    QSqlQuery q = agenda.banco().executar(QStringLiteral("SELECT count(*) FROM devedor"));
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    AgendaDeDevedores agenda(pasta.path(), nullptr, nullptr);
    agenda.abrir();
    QElapsedTimer relogio;
    relogio.start();
    construir(agenda);
    const double construcao = relogio.nsecsElapsed() / 1e6;
    // Measured on a fresh connection, as after a start-up.
    agenda.fechar();
    agenda.abrir();
    if (linhasNaAgenda(agenda) != Linhas)
        return 1;

    QRandomGenerator sorteio(20240611);
    QList<double> buscas;
    for (int i = 0; i < Buscas; ++i) {
        const int n = int(sorteio.bounded(Linhas));
        const QString alvo = documento(n);
        relogio.restart();
        const std::optional<Contato> achado = agenda.buscar(alvo);
        buscas.append(relogio.nsecsElapsed() / 1e6);
        if (!achado || achado->devedor != contato(n, QString()).devedor)
            return 1;
    }

    // Even turns correct an existing row, odd turns add a new document.
    QList<double> gravacoes;
    for (int i = 0; i < Gravacoes; ++i) {
        // Odd turns use 1 000 001, 1 000 003 and so on, beyond the loaded numbers, so each of them
        // is a new document.
        const int n = i % 2 ? Linhas + i : int(sorteio.bounded(Linhas));
        const Contato c = contato(n, QStringLiteral("AVENIDA CORRIGIDA"));
        relogio.restart();
        agenda.salvar(c, false);
        gravacoes.append(relogio.nsecsElapsed() / 1e6);
    }
    if (linhasNaAgenda(agenda) != Linhas + Gravacoes / 2)
        return 1;

    std::printf("agenda_1000000_construcao: %.0f ms (uma transacao, %d linhas por instrucao)\n", construcao,
                LinhasPorInsercao);
    std::printf("agenda_1000000_busca_p50: %.3f ms (%d buscas; meta: abaixo de 1 ms)\n", percentil(buscas, 0.50),
                Buscas);
    std::printf("agenda_1000000_busca_p99: %.3f ms\n", percentil(buscas, 0.99));
    std::printf("agenda_1000000_gravacao_p50: %.3f ms (%d gravacoes, metade atualiza, metade insere)\n",
                percentil(gravacoes, 0.50), Gravacoes);
    std::printf("agenda_1000000_gravacao_p99: %.3f ms\n", percentil(gravacoes, 0.99));
    return 0;
}
