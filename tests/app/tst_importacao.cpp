// Requests read from a spreadsheet: the grouping of rows into requests, what
// the import itself finds in a row, and the add action's own checks in their
// words, on the request a session starts with.
#include "app/core/importacao.h"
#include "exemplos.h"
#include "entry/core/requerimento_inicial.h"
#include "remessa/core/conversao.h"

#include <QTest>

using namespace Importacao;

namespace {

Requerimento base()
{
    Requerimento r;
    PrepararRequerimentoInicial(exemploConta(), r);
    return r;
}

const QStringList Cabecalho{"Devedor", "CPF/CNPJ do devedor", "Endereço do devedor", "Bairro do devedor",
                            "Cidade do devedor", "UF do devedor", "CEP do devedor", "Espécie", "Número do título",
                            "Emissão", "Vencimento", "Valor original", "Valor a protestar", "Aceite", "Endosso",
                            "Declaração", "Tipo de protesto"};

// A valid row of the debtor `devedor`; `mudar` replaces cells by header.
QStringList linha(const QString &devedor, const QList<std::pair<QString, QString>> &mudar = {})
{
    QStringList l{devedor, "529.982.247-25", "Rua das Flores, 10", "Centro", "Ji-Paraná", "ro", "76900-000", "DM",
                  "nf1", "05/01/2024", "05/02/2024", "1.234,56", "1234,56", "N", "M", "A", "Comum"};
    for (const auto &[coluna, valor] : mudar)
        l[Cabecalho.indexOf(coluna)] = valor;
    return l;
}

Resultado analisar(QList<QStringList> linhas, bool explica = false)
{
    Planilha p;
    p.linhas = QList<QStringList>{Cabecalho} + linhas;
    return Analisar(p, base(), explica);
}

} // namespace

class TstImportacao : public QObject {
    Q_OBJECT

private slots:
    // Consecutive rows of the same debtor make one request of up to seven
    // titles; an eighth starts another; another debtor another.
    void agrupamento()
    {
        QList<QStringList> linhas;
        for (int i = 0; i < 8; ++i)
            linhas.append(linha(QStringLiteral("JOAO DA SILVA"), {{"Número do título", QStringLiteral("N%1").arg(i)}}));
        linhas.append(linha(QStringLiteral("MARIA SOUZA")));
        linhas.append(linha(QStringLiteral("JOAO DA SILVA")));
        const Resultado r = analisar(linhas);
        QVERIFY2(r.problemasDoArquivo.isEmpty(), qPrintable(r.problemasDoArquivo.join(u'\n')));
        QCOMPARE(r.requerimentos.size(), 4);
        QList<int> numeros;
        for (const LinhaImportada &l : r.linhas) {
            QVERIFY2(l.problemas.isEmpty(), qPrintable(l.problemas.join(u'\n')));
            numeros.append(l.requerimento);
        }
        QCOMPARE(numeros, (QList<int>{1, 1, 1, 1, 1, 1, 1, 2, 3, 4}));
        QCOMPARE(r.linhas.first().linhaDaPlanilha, 2);
        QCOMPARE(r.linhasValidas(), 10);
        // The rows became the request fields as the entry form leaves them.
        const Requerimento &req = r.requerimentos.first().requerimento;
        QCOMPARE(req.texto(Campo::devedor1), QStringLiteral("JOAO DA SILVA"));
        QCOMPARE(req.texto(Campo::cidadedev1), QStringLiteral("JI-PARANA"));
        QCOMPARE(req.texto(Campo::ufdev1), QStringLiteral("RO"));
        QCOMPARE(req.texto(Campo::cepdev1), QStringLiteral("76900000"));
        QCOMPARE(req.texto(Campo::cnpjdev1), QStringLiteral("529.982.247-25"));
        QCOMPARE(req.centavos(CampoDaLinha(CampoLinha::ValorOriginal, 1)), std::optional<qint64>(123456));
        QCOMPARE(req.texto(CampoDaLinha(CampoLinha::Especie, 7)), QStringLiteral("DM"));
        QCOMPARE(req.texto(CampoDaLinha(CampoLinha::Endosso, 1)), QStringLiteral("M"));
        QCOMPARE(req.texto(Campo::Credoratual), QStringLiteral("ESCRITÓRIO MODELO"));
        QVERIFY(r.requerimentos.first().valido);
        // Each valid request converts into transaction records as the add button's would.
        QCOMPARE(Remessa::ConverterRequerimento(req, false, QString()).size(), 7);
    }

    // What the import finds in a row, and the add checks in their words: a
    // row's problem holds back every row of its request.
    void problemas_data()
    {
        QTest::addColumn<QStringList>("coluna");
        QTest::addColumn<QStringList>("valor");
        QTest::addColumn<QString>("problema");
        QTest::newRow("data ilegível") << QStringList{"Vencimento"} << QStringList{"31/02/2024"}
                                       << "Coluna K: \"31/02/2024\" não é uma data no formato dd/mm/aaaa.";
        // A year alone is no spreadsheet day number (it would be a day of 1905).
        QTest::newRow("ano sozinho") << QStringList{"Vencimento"} << QStringList{"2024"}
                                     << "Coluna K: \"2024\" não é uma data no formato dd/mm/aaaa.";
        QTest::newRow("valor que não é número") << QStringList{"Valor a protestar"} << QStringList{"doze"}
                                                << "Coluna M: \"doze\" não é um valor; escreva como 1234,56.";
        QTest::newRow("espécie desconhecida") << QStringList{"Espécie"} << QStringList{"ZZ"}
                                              << "Coluna H: \"ZZ\" não é o código de uma espécie de título.";
        QTest::newRow("tipo de protesto") << QStringList{"Tipo de protesto"} << QStringList{"URGENTE"}
                                          << "Coluna Q: \"URGENTE\" não é um tipo de protesto; use COMUM ou FALIMENTAR.";
        QTest::newRow("verificação: sem devedor") << QStringList{"Devedor"} << QStringList{""}
                                                  << "Por Favor preencha os dados do DEVEDOR.";
        QTest::newRow("verificação: datas invertidas") << QStringList{"Emissão"} << QStringList{"06/02/2024"}
                                                       << "A data de emissão da linha 2 é maior que adata de vencimento.";
        QTest::newRow("verificação: sem tipo de protesto") << QStringList{"Tipo de protesto"} << QStringList{""}
                                                           << "Por favor selecione se o protesto é Comum ou Falimentar.";
    }

    void problemas()
    {
        QFETCH(QStringList, coluna);
        QFETCH(QStringList, valor);
        QFETCH(QString, problema);
        QList<std::pair<QString, QString>> mudar;
        for (qsizetype i = 0; i < coluna.size(); ++i)
            mudar.append({coluna[i], valor[i]});
        const Resultado r = analisar({linha(QStringLiteral("JOAO DA SILVA")),
                                      linha(QStringLiteral("JOAO DA SILVA"), mudar), linha(QStringLiteral("PEDRO"))});
        const bool mudaGrupo = coluna.first() == u"Devedor" || coluna.first() == u"Tipo de protesto";
        const LinhaImportada &estragada = r.linhas[1];
        QVERIFY2(estragada.problemas.contains(problema), qPrintable(estragada.problemas.join(u'\n')));
        if (!mudaGrupo) {
            // Same request as the row before: that row waits with it.
            QCOMPARE(r.linhas[0].requerimento, estragada.requerimento);
            QVERIFY(!r.linhas[0].problemas.isEmpty());
            QVERIFY(!r.requerimentos[estragada.requerimento - 1].valido);
        }
        QVERIFY(r.linhas[2].problemas.isEmpty());
        QVERIFY(r.requerimentos.last().valido);
    }

    // A date cell a spreadsheet left as its day number reads as that day.
    void numeroDeDiaDaPlanilha()
    {
        const Resultado r = analisar({linha(QStringLiteral("JOAO DA SILVA"), {{"Emissão", "45292"}})});
        QVERIFY2(r.linhas.first().problemas.isEmpty(), qPrintable(r.linhas.first().problemas.join(u'\n')));
        QCOMPARE(r.requerimentos.first().requerimento.data(CampoDaLinha(CampoLinha::DataEmissao, 1)), QDate(2024, 1, 1));
    }

    // The interest description is required when the account asks for it and the values differ.
    void descricaoDosJuros()
    {
        QList<QStringList> comDiferenca{linha(QStringLiteral("JOAO DA SILVA"), {{"Valor a protestar", "1300,00"}})};
        QVERIFY(analisar(comDiferenca, false).linhas.first().problemas.isEmpty());
        QVERIFY(analisar(comDiferenca, true).linhas.first().problemas.join(u' ').contains(QStringLiteral("descrição dos juros")));
    }

    // Unknown columns are named and left out; the template's comment row and
    // its example are read as the import reads any file.
    void colunasEModelo()
    {
        Planilha p;
        p.linhas = {Cabecalho + QStringList{"Observação"}, linha(QStringLiteral("JOAO")) + QStringList{"x"}};
        const Resultado r = Analisar(p, base(), false);
        QCOMPARE(r.problemasDoArquivo,
                 QStringList{"A coluna \"Observação\" (coluna R) não é uma das colunas da importação e foi deixada de lado."});
        QVERIFY(r.linhas.first().problemas.isEmpty());

        const Planilha modelo = Planilhas::LerCsv(Modelo());
        QCOMPARE(modelo.linhas.size(), 3);
        QCOMPARE(modelo.linhas.first().size(), Colunas().size());
        const Resultado doModelo = Analisar(modelo, base(), false);
        QVERIFY(doModelo.problemasDoArquivo.isEmpty());
        QCOMPARE(doModelo.linhas.size(), 1);
        QVERIFY2(doModelo.linhas.first().problemas.isEmpty(), qPrintable(doModelo.linhas.first().problemas.join(u'\n')));
    }
};

QTEST_APPLESS_MAIN(TstImportacao)
#include "tst_importacao.moc"
