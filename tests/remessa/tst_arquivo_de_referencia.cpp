// The remittance file of two requests compared byte for byte with a reference
// file that was not made by this program. fixtures/B0000503.231 was written
// by fixtures/remessa_de_referencia.py, which lays every field out by hand
// from the record tables of the layout (first position, width, N zero-filled
// on the left, A blank-filled on the right), with the values of the requests
// below folded by hand where the conversion folds them (accents, the signs
// an address loses, document digits), and the header and trailer counts
// counted by hand. To change the file, change the script and run it again.
#include "sessao/sessao.h"
#include "entry/core/requerimento.h"
#include "remessa/core/conversao.h"
#include "remessa/core/escritor_remessa.h"
#include "remessa/core/pastas.h"

#include <QFile>
#include <QTest>

using namespace Remessa;

namespace {

// The creditor of both requests and the main debtor of the first.
Requerimento credorEDevedor()
{
    Requerimento r;
    const auto t = [&r](Campo campo, const QString &valor) { r.setTexto(campo, valor); };
    t(Campo::credendossante, QStringLiteral("AÇÚCAR-BOM S/A"));
    t(Campo::Credoratual, QStringLiteral("JOSÉ & FILHOS LTDA."));
    t(Campo::CNPJcred, QStringLiteral("12.345.678/0001-90"));
    t(Campo::Endecred, QStringLiteral("AV. BRASIL, 1500"));
    t(Campo::cepcred, QStringLiteral("76900-000"));
    t(Campo::cidadecred, QStringLiteral("JI-PARANA"));
    t(Campo::ufcred, QStringLiteral("RO"));
    t(Campo::pracadepag, QStringLiteral("JI-PARANA"));
    t(Campo::devedor1, QStringLiteral("JOAO DA SILVA"));
    t(Campo::cnpjdev1, QStringLiteral("123.456.789-09"));
    t(Campo::enddev1, QStringLiteral("RUA DAS FLORES 10"));
    t(Campo::bairodev1, QStringLiteral("JARDIM AURORA"));
    t(Campo::cidadedev1, QStringLiteral("JI-PARANA"));
    t(Campo::ufdev1, QStringLiteral("RO"));
    t(Campo::cepdev1, QStringLiteral("76901000"));
    return r;
}

void linha(Requerimento &r, int k, const char *especie, const char *numero, const char *nosso, QDate emissao,
           QDate vencimento, qint64 original, qint64 aProtestar, const char *aceite, const char *endosso,
           const char *declara)
{
    const auto campo = [k](CampoLinha c) { return CampoDaLinha(c, k); };
    r.setTexto(campo(CampoLinha::Especie), QString::fromLatin1(especie));
    r.setTexto(campo(CampoLinha::Numero), QString::fromLatin1(numero));
    r.setTexto(campo(CampoLinha::NossoNumero), QString::fromLatin1(nosso));
    r.setData(campo(CampoLinha::DataEmissao), emissao);
    r.setData(campo(CampoLinha::Vencimento), vencimento);
    r.setCentavos(campo(CampoLinha::ValorOriginal), original);
    r.setCentavos(campo(CampoLinha::Valor), aProtestar);
    r.setTexto(campo(CampoLinha::Aceite), QString::fromLatin1(aceite));
    r.setTexto(campo(CampoLinha::Endosso), QString::fromLatin1(endosso));
    r.setTexto(campo(CampoLinha::Declara), QString::fromLatin1(declara));
}

} // namespace

class TstArquivoDeReferencia : public QObject {
    Q_OBJECT

private slots:
    void doisRequerimentosComSolidario()
    {
        Sessao sessao;
        sessao.apresnm = QStringLiteral("Escritório Modelo");
        sessao.aprescod = QStringLiteral("0308");
        sessao.codpraca = QStringLiteral("1100122");
        sessao.seqnum = 41;
        sessao.seqarq = 1;
        sessao.Dataser = QDate(2023, 3, 5);

        // Two titles, each with the co-debtor.
        Requerimento comSolidario = credorEDevedor();
        comSolidario.setTexto(Campo::devedor2, QStringLiteral("MARIA SOUZA COMERCIO"));
        comSolidario.setTexto(Campo::cnpjdev2, QStringLiteral("11.444.777/0001-61"));
        comSolidario.setTexto(Campo::enddev2, QStringLiteral("RUA SETE 77"));
        comSolidario.setTexto(Campo::bairrodev2, QStringLiteral("NOVA BRASILIA"));
        comSolidario.setTexto(Campo::cidadedev2, QStringLiteral("CACOAL"));
        comSolidario.setTexto(Campo::ufdev2, QStringLiteral("RO"));
        comSolidario.setTexto(Campo::cepdev2, QStringLiteral("76960000"));
        linha(comSolidario, 1, "DMI", "NF1", "NN1", QDate(2024, 1, 5), QDate(2024, 2, 1), 123456, 100000, "N", "M",
              "A");
        linha(comSolidario, 3, "CH", "NF3", "", QDate(2024, 1, 5), QDate(2024, 2, 1), 7, 7, "A", "", "");

        // One title of a bankruptcy protest, without a co-debtor.
        Requerimento falimentar = credorEDevedor();
        falimentar.setTexto(Campo::devedor1, QStringLiteral("PEDRO ÁLVARES"));
        falimentar.setTexto(Campo::cnpjdev1, QStringLiteral("987.654.321-00"));
        falimentar.setTexto(Campo::enddev1, QStringLiteral("TRAVESSA \"B\", 5"));
        falimentar.setTexto(Campo::bairodev1, QStringLiteral("CENTRO"));
        falimentar.setTexto(Campo::cidadedev1, QStringLiteral("CACOAL"));
        falimentar.setTexto(Campo::cepdev1, QStringLiteral("76963-000"));
        falimentar.setTexto(Campo::falimentar, QStringLiteral("X"));
        linha(falimentar, 2, "DM", "123/2024", "0001234567", QDate(2023, 12, 10), QDate(2024, 1, 10), 9999999,
              5000000, "A", "T", "");

        TabelasRemessa tabelas;
        GerarListagensParaArquivo(comSolidario, true, sessao, tabelas);
        GerarListagensParaArquivo(falimentar, false, sessao, tabelas);
        const QByteArray arquivo = GerarArquivoRemessa(tabelas);

        QCOMPARE(NomeArquivoRemessa(sessao.Codigoprinc, sessao.Dataser, sessao.seqarq),
                 QStringLiteral("B0000503.231"));
        QFile referencia(QStringLiteral(VORTELAN_FIXTURES "/B0000503.231"));
        QVERIFY2(referencia.open(QIODevice::ReadOnly), qPrintable(referencia.fileName()));
        const QList<QByteArray> esperadas = referencia.readAll().split('\n');
        const QList<QByteArray> gravadas = arquivo.split('\n');
        // Line by line first, so that a difference names its line.
        for (qsizetype i = 0; i < std::min(esperadas.size(), gravadas.size()); ++i)
            QCOMPARE(gravadas[i], esperadas[i]);
        QCOMPARE(gravadas.size(), esperadas.size());
    }
};

QTEST_GUILESS_MAIN(TstArquivoDeReferencia)
#include "tst_arquivo_de_referencia.moc"
