#include "base/erro.h"
#include "exemplos.h"
#include "remessa/core/arquivo_titulos.h"
#include "remessa/core/conversao.h"
#include "remessa/core/diario_dos_titulos.h"
#include "remessa/core/pastas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Remessa;

namespace {

const QDate Dia(2027, 1, 4);

QList<Registro> titulosDeExemplo()
{
    Requerimento req = exemploRequerimento();
    exemploLinha(req, 1, QStringLiteral("DMI"), 123456, 7);
    exemploLinha(req, 2, QStringLiteral("CH"), 5000, 1);
    return ConverterRequerimento(req, true, QString());
}

IdentidadeDoDiario identidade(const QString &aprescod = QStringLiteral("0308"))
{
    return {aprescod, QStringLiteral("maria"), Dia};
}

QStringList arquivosDaPasta(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files, QDir::Name);
}

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstDiarioDosTitulos : public QObject {
    Q_OBJECT

private slots:
    // Every change is written at once; a session that ends without clearing
    // leaves it, and the next look finds it whole with who wrote it and when.
    void segueATabelaEFicaParaAProxima()
    {
        QTemporaryDir programa;
        const QString dia = PastaDoDia(programa.path(), QStringLiteral("0308"), Dia);
        TabelaRegistros titulos(LayoutTransacao());
        QStringList falhas;
        QString caminho;
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        {
            DiarioDosTitulos diario(titulos, programa.path(), identidade(),
                                    [&](const QString &m) { falhas.append(m); });
            caminho = diario.caminho();
            QVERIFY(caminho.startsWith(dia + QStringLiteral("Titulos-nao-concluidos-")));
            QVERIFY(!QFile::exists(caminho));
            titulos.acrescentar(titulosDeExemplo());
            diario.esperar();
            QVERIFY(QFile::exists(caminho));
            TabelaRegistros lido(LayoutTransacao());
            CarregarTitulos(caminho, lido);
            QCOMPARE(lido.registros(), titulos.registros());

            titulos.numerarEmSequencia(Transacao::NRSEQARQ, 2);
            diario.esperar();
            CarregarTitulos(caminho, lido);
            QCOMPARE(lido.registros(), titulos.registros());
            // Held by this running session: not offered to another start.
            QVERIFY(ProcurarDiariosPendentes(programa.path(), QStringLiteral("0308")).pendentes.isEmpty());
        }
        QVERIFY(falhas.isEmpty());
        const DiariosEncontrados achados = ProcurarDiariosPendentes(programa.path(), QStringLiteral("0308"));
        QCOMPARE(achados.pendentes.size(), 1);
        QVERIFY(achados.problemas.isEmpty());
        const DiarioPendente &d = achados.pendentes[0];
        QCOMPARE(d.caminho, caminho);
        QCOMPARE(d.titulos, titulos.registros());
        QCOMPARE(d.identidade.aprescod, QStringLiteral("0308"));
        QCOMPARE(d.identidade.usuario, QStringLiteral("maria"));
        QCOMPARE(d.identidade.dia, Dia);
        QVERIFY(d.momento >= antes && d.momento <= QDateTime::currentDateTime());
        // Found, it is held until dealt with: a second look does not offer it too.
        QVERIFY(ProcurarDiariosPendentes(programa.path(), QStringLiteral("0308")).pendentes.isEmpty());
    }

    // Emptied, cleared by "Sair" or a conclusion: nothing is left to offer.
    void semTitulosNadaFica()
    {
        QTemporaryDir programa;
        TabelaRegistros titulos(LayoutTransacao());
        DiarioDosTitulos diario(titulos, programa.path(), identidade(), {});
        titulos.acrescentar(titulosDeExemplo());
        diario.esperar();
        QVERIFY(QFile::exists(diario.caminho()));
        titulos.remover(0, titulos.quantidade());
        diario.esperar();
        QVERIFY(!QFile::exists(diario.caminho()));

        // A write still waiting when "Sair" clears is not done after it.
        titulos.acrescentar(titulosDeExemplo());
        diario.limpar();
        QVERIFY(!QFile::exists(diario.caminho()));
        titulos.acrescentar(titulosDeExemplo());
        diario.esperar();
        QVERIFY(!QFile::exists(diario.caminho()));
        QCOMPARE(arquivosDaPasta(PastaDoDia(programa.path(), QStringLiteral("0308"), Dia)), QStringList());
    }

    // Deferred, the steps of one request or an import make one write, at the end.
    void adiadoGravaNoFim()
    {
        QTemporaryDir programa;
        TabelaRegistros titulos(LayoutTransacao());
        DiarioDosTitulos diario(titulos, programa.path(), identidade(), {});
        {
            const AdiamentoDoDiario adiamento(&diario);
            titulos.acrescentar(titulosDeExemplo());
            titulos.numerarEmSequencia(Transacao::NRSEQARQ, 2);
            diario.esperar();
            QVERIFY(!QFile::exists(diario.caminho()));
        }
        diario.esperar();
        QVERIFY(QFile::exists(diario.caminho()));
        TabelaRegistros lido(LayoutTransacao());
        CarregarTitulos(diario.caminho(), lido);
        QCOMPARE(lido.registros(), titulos.registros());
        // A long deferral still writes once a second.
        const AdiamentoDoDiario adiamento(&diario);
        QTest::qWait(1100);
        titulos.acrescentar(titulosDeExemplo());
        diario.esperar();
        CarregarTitulos(diario.caminho(), lido);
        QCOMPARE(lido.quantidade(), titulos.quantidade());
    }

    // Only this presenter's journals; one put aside or one that cannot be
    // read is kept under another name, never offered again and never deleted.
    void outrosDeLadoEDanificados()
    {
        QTemporaryDir programa;
        TabelaRegistros titulos(LayoutTransacao());
        titulos.acrescentar(titulosDeExemplo());
        QString deOutro, meu;
        {
            DiarioDosTitulos outro(titulos, programa.path(), identidade(QStringLiteral("0999")), {});
            DiarioDosTitulos diario(titulos, programa.path(), identidade(), {});
            QVERIFY(outro.gravar() && diario.gravar());
            deOutro = outro.caminho();
            meu = diario.caminho();
        }
        // Another presenter's journal copied into this one's folder is still theirs.
        const QString copiado = PastaDoDia(programa.path(), QStringLiteral("0308"), Dia.addDays(-3))
                                + QFileInfo(deOutro).fileName();
        QVERIFY(QDir().mkpath(QFileInfo(copiado).path()));
        QVERIFY(QFile::copy(deOutro, copiado));
        const QString danificado = PastaDoDia(programa.path(), QStringLiteral("0308"), Dia)
                                   + QStringLiteral("Titulos-nao-concluidos-x.json");
        QFile f(danificado);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo(meu).left(100));
        f.close();

        {
            const DiariosEncontrados achados = ProcurarDiariosPendentes(programa.path(), QStringLiteral("0308"));
            QCOMPARE(achados.pendentes.size(), 1);
            QCOMPARE(achados.pendentes[0].caminho, meu);
            QCOMPARE(achados.problemas.size(), 1);
            QVERIFY2(achados.problemas[0].contains(QStringLiteral("Titulos-danificados-x.json")),
                     qPrintable(achados.problemas[0]));
            const QString deLado = PorDiarioDeLado(meu);
            QVERIFY(QFileInfo(deLado).fileName().startsWith(QStringLiteral("Titulos-nao-recuperados-")));
            TabelaRegistros lido(LayoutTransacao());
            CarregarTitulos(deLado, lido);
            QCOMPARE(lido.registros(), titulos.registros());
        }
        QVERIFY(QFile::exists(copiado));
        QVERIFY(QFile::exists(PastaDoDia(programa.path(), QStringLiteral("0308"), Dia)
                              + QStringLiteral("Titulos-danificados-x.json")));
        const DiariosEncontrados depois = ProcurarDiariosPendentes(programa.path(), QStringLiteral("0308"));
        QVERIFY(depois.pendentes.isEmpty() && depois.problemas.isEmpty());
        QCOMPARE(ProcurarDiariosPendentes(programa.path(), QStringLiteral("0999")).pendentes.size(), 1);
    }

    // A journal that cannot be written is told each time; the titles stay.
    void falhaDeGravacaoEDita()
    {
        QTemporaryDir programa;
        // A file where the day folder should be.
        const QString dia = PastaDoDia(programa.path(), QStringLiteral("0308"), Dia);
        QVERIFY(QDir().mkpath(QFileInfo(dia.chopped(1)).path()));
        QFile ocupante(dia.chopped(1));
        QVERIFY(ocupante.open(QIODevice::WriteOnly));
        ocupante.close();
        TabelaRegistros titulos(LayoutTransacao());
        QStringList falhas;
        DiarioDosTitulos diario(titulos, programa.path(), identidade(), [&](const QString &m) { falhas.append(m); });
        titulos.acrescentar(titulosDeExemplo());
        QCOMPARE(falhas.size(), 1);
        QVERIFY2(falhas[0].contains(QDir::toNativeSeparators(dia.chopped(1))), qPrintable(falhas[0]));
        QVERIFY(!diario.gravar());
        QCOMPARE(falhas.size(), 2);
        QCOMPARE(titulos.quantidade(), titulosDeExemplo().size());

        // The folder is there now but the journal's name is taken by a folder:
        // the worker's failure reaches the window thread.
        QVERIFY(QFile::remove(dia.chopped(1)));
        QVERIFY(QDir().mkpath(diario.caminho()));
        titulos.numerarEmSequencia(Transacao::NRSEQARQ, 2);
        QTRY_COMPARE(falhas.size(), 3);
        QVERIFY2(falhas[2].contains(QFileInfo(diario.caminho()).fileName()), qPrintable(falhas[2]));
    }
};

QTEST_GUILESS_MAIN(TstDiarioDosTitulos)
#include "tst_diario_dos_titulos.moc"
