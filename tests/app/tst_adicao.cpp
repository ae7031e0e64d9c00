/*
 * Clicks the add button of a logged-in main window and checks what becomes of the request in the
 * form: titles and trailer in the day's tables, the PDF on disk, the messages, the emptied fields
 * and the address book. Every test opens its own session with the configuration that initTestCase
 * stored, fills the debtor and title rows, and scripts the dialog replies before the click,
 * because the dialogs are answered while it runs. Other cases cover requests refused for one
 * defect, the daily limit, and a write failure that must take the titles out again.
 */
#include "base/ambiente.h"
#include "app/core/preferencias.h"
#include "base/registro_de_logs.h"
#include "app/gui/TfrmRequerimento.h"
#include "dialogos_roteirizados.h"
#include "janela_logada.h"
#include "entry/core/agenda_de_devedores.h"
#include "entry/gui/lista_da_linha.h"
#include "servidor_de_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace ServidorDeTeste;

namespace {

// Compared character by character with the dialog shown, so the unaccented "possivel" has to stay
// as the program writes it.
const QString Confirmacao = QStringLiteral("Você tem certeza que deseja imprimir a solicitação e adicionar os títulos ao "
                                           "arquivo (não será possivel editar posteriormente)?");

// A logged-in main window and the request PDFs of its day.
struct Sessao1 : JanelaLogada {
    QStringList pdfsDoDia() const
    {
        const QString dia = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
        // A missing folder gives an empty list, not an error, so a PDF that was never written
        // shows up as a wrong count.
        return QDir(pasta.filePath(QStringLiteral("Arquivos/0308/") + dia + QStringLiteral("/Solicitacoes")))
            .entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

class TstAdicao : public QObject {
    Q_OBJECT

    std::optional<Configuracao> configuracao_;

private slots:
    void initTestCase()
    {
        // When this check fails, Qt Test runs none of the test functions, so they can dereference
        // configuracao_ without testing it.
        QVERIFY(disponivel());
        configuracao_ = configuracao();
    }

    // Qt Test calls this before each test function and each data row, so preferences saved by one
    // case do not reach the next.
    void init() { QSettings(QStringLiteral("Vortelan"), QStringLiteral("Vortelan")).clear(); }

    void adicionaLimpaEGuardaOPdf()
    {
        Sessao1 s;
        QVERIFY(s.abrir(*configuracao_));
        s.devedor();
        s.linha(1, QStringLiteral("DM"), 10000, 12000);
        s.linha(3, QStringLiteral("CH"), 5000, 5000);
        s.dialogos.respostas = {true};
        // Drops the messages of the login, so that first() below is the confirmation of this
        // click.
        s.dialogos.mostradas.clear();
        s.botao("Button3")->click();
        QCOMPARE(s.dialogos.mostradas.first(), Confirmacao);
        QCOMPARE(s.janela->tabelasDoArquivo().titulos.quantidade(), 2);
        // The trailer is numbered after the header and the titles: header 1, titles 2 and 3,
        // trailer 4.
        QCOMPARE(s.janela->tabelasDoArquivo().rodape.registro(0).numero(Remessa::Rodape::NRSEQARQ), 4);
        // No printer here: said plainly, and the PDF is written anyway.
        QVERIFY(s.dialogos.mostradas.contains(QStringLiteral(
            "Não há impressora padrão configurada neste computador, por isso o documento não foi impresso. O arquivo "
            "PDF foi gravado normalmente.")));
        const QStringList pdfs = s.pdfsDoDia();
        // A failed comparison leaves the test here, so pdfs[0] is read only when there is exactly
        // one PDF.
        QCOMPARE(pdfs.size(), 1);
        QVERIFY2(pdfs[0].startsWith(QStringLiteral("Solicita")) && pdfs[0].endsWith(QStringLiteral("_JOAODASILVA.PDF")),
                 qPrintable(pdfs[0]));
        // Titles and debtor emptied for the next request, on the debtor page; the states stay.
        QVERIFY(s.dialogos.mostradas.last().startsWith(QStringLiteral("Os dados dos títulos e devedores foram apagados")));
        // Null and empty strings compare equal in Qt, so either form of a cleared field passes.
        QCOMPARE(s.janela->requerimentoEmDigitacao().texto(Campo::numero1), QString());
        QCOMPARE(s.janela->requerimentoEmDigitacao().texto(Campo::devedor1), QString());
        QCOMPARE(s.janela->requerimentoEmDigitacao().texto(Campo::ufdev1), QStringLiteral("RO"));
        QCOMPARE(s.f().linha(1).especie(), -1);
        // isHidden tells whether the button itself was hidden; isVisible would also be false when
        // just its page or window is not showing.
        QVERIFY(!s.botao("Button10")->isHidden());
        // The debtor is in the address book now.
        AgendaDeDevedores agenda(s.pasta.path(), nullptr, nullptr);
        // An entry that was not found becomes an empty Contato, so the comparison fails with a
        // readable message.
        QCOMPARE(agenda.buscar(QStringLiteral("123.456.789-09")).value_or(Contato{}).devedor, QStringLiteral("JOAO DA SILVA"));
    }

    void recusas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        // Here caso names the one defect that recusas puts into a request, and mensagem is the
        // full text the user must then see.
        QTest::newRow("sem devedor") << "semDevedor" << "Por Favor preencha os dados do DEVEDOR.";
        QTest::newRow("sem especie") << "semEspecie"
                                     << "Nenhum tipo de Título foi selecionado por favor selecione o típo do título a ser cadastrado.";
        QTest::newRow("linha 3 sem vencimento") << "semVencimento" << "Por favor preencha os dados do título da linha 3.";
        QTest::newRow("valor sem especie na linha 2") << "valorSemEspecie" << "Por favor preencha os dados do título da linha 2.";
        QTest::newRow("datas invertidas na linha 7") << "datasInvertidas"
                                                     << "A data de emissão da linha 7 é maior que adata de vencimento.";
        QTest::newRow("cep zerado do solidario") << "cepZeradoSolidario"
                                                 << "O CEP do solidário não pode ser 00000000 preencha com o CEP da cidade.";
    }

    // Starts from a request with a debtor and one title in row 3, then leaves out or spoils one
    // thing according to caso. Rows 1 and 2 stay empty in the other cases, so a title need not
    // begin in row 1.
    void recusas()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        Sessao1 s;
        QVERIFY(s.abrir(*configuracao_));
        if (caso != u"semDevedor")
            s.devedor();
        if (caso != u"semEspecie")
            s.linha(3, QStringLiteral("DM"), 100, 100);
        if (caso == u"semVencimento")
            s.f().vinculo().definirData(Campo::vencimento3, QDate());
        // Row 2 gets an amount of 100 cents but no kind of title, while row 3 is complete, so the
        // message must name row 2.
        if (caso == u"valorSemEspecie")
            s.f().vinculo().definirCentavos(Campo::valor2, 100);
        if (caso == u"datasInvertidas") {
            s.linha(7, QStringLiteral("DM"), 100, 100);
            s.f().vinculo().definirData(Campo::vencimento7, QDate::currentDate().addDays(-50));
        }
        if (caso == u"cepZeradoSolidario")
            s.texto(Campo::cepdev2, QStringLiteral("00000000"));
        s.dialogos.mostradas.clear();
        s.botao("Button3")->click();
        // The whole list is compared: the refusal is the single message, so the confirmation
        // question was never reached.
        QCOMPARE(s.dialogos.mostradas, QStringList{mensagem});
        QCOMPARE(s.janela->tabelasDoArquivo().titulos.quantidade(), 0);
    }

    void limiteDiarioDuranteODia()
    {
        Sessao1 s;
        QVERIFY(s.abrir(*configuracao_, {{QStringLiteral("maxtit"), QStringLiteral("10")},
                                         {QStringLiteral("gerados"), QStringLiteral("7")}}));
        s.devedor();
        // click() emits clicked as a user's click does, which setChecked() would not.
        s.janela->findChild<QCheckBox *>(QStringLiteral("CheckBox6"))->click();
        for (Campo campo :
             {Campo::cnpjdev2, Campo::devedor2, Campo::enddev2, Campo::bairrodev2, Campo::cidadedev2, Campo::ufdev2})
            s.texto(campo, QStringLiteral("X"));
        // The loop above also put "X" in this field, so the real document number has to come after
        // it.
        s.texto(Campo::cnpjdev2, QStringLiteral("11.444.777/0001-61"));
        s.texto(Campo::cepdev2, QStringLiteral("76960000"));
        s.linha(1, QStringLiteral("DM"), 100, 100);
        s.linha(2, QStringLiteral("DM"), 200, 200);
        s.janela->findChild<QCheckBox *>(QStringLiteral("CheckBox10"))->setChecked(true);
        s.dialogos.respostas = {true};
        s.botao("Button3")->click();
        // Two titles with two debtors make 2 x 2 = 4 records, one for each pair.
        QCOMPARE(s.janela->tabelasDoArquivo().titulos.quantidade(), 4); // 4 + 7 reaches 10
        QVERIFY(s.dialogos.mostradas.last().startsWith(QStringLiteral("O limite de títulos diários é de 10 títulos e foi atingido.")));
        QVERIFY(!s.janela->paginaVisivel(QStringLiteral("TabSheet4")));
        QVERIFY(s.janela->paginaVisivel(QStringLiteral("TabSheet3")));
        QVERIFY(s.botao("Button3")->isHidden());
        QVERIFY(!s.botao("Button10")->isHidden());
    }

    // A step after the titles entered the file fails: they leave it again, the
    // form keeps the request, and adding it once more counts them once.
    void falhaDepoisDosTitulosDesfaz()
    {
        Sessao1 s;
        QVERIFY(s.abrir(*configuracao_));
        s.devedor();
        s.linha(1, QStringLiteral("DM"), 100, 100);
        const QString dia = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
        QVERIFY(QDir().mkpath(s.pasta.filePath(QStringLiteral("Arquivos/0308/") + dia)));
        // A plain file with the folder's name keeps the program from creating the folder for the
        // request PDF.
        QFile bloqueio(s.pasta.filePath(QStringLiteral("Arquivos/0308/") + dia + QStringLiteral("/Solicitacoes")));
        QVERIFY(bloqueio.open(QIODevice::WriteOnly)); // a file where the folder should be
        bloqueio.close();
        s.dialogos.respostas = {true};
        s.botao("Button3")->click();
        QCOMPARE(s.janela->tabelasDoArquivo().titulos.quantidade(), 0);
        QVERIFY(s.dialogos.mostradas.last().startsWith(QStringLiteral("O requerimento não foi adicionado ao arquivo:")));
        QCOMPARE(s.janela->requerimentoEmDigitacao().texto(Campo::numero1), QStringLiteral("NF1"));

        // With the obstacle gone the same form is added again without retyping; a count of 2 would
        // mean the first attempt had left its title behind.
        QVERIFY(bloqueio.remove());
        s.dialogos.respostas = {true};
        s.botao("Button3")->click();
        QCOMPARE(s.janela->tabelasDoArquivo().titulos.quantidade(), 1);
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir configuracaoDoUsuario;
    // Must come before any QSettings is used, so that on Linux init() clears a temporary store and
    // not the user's own. The directory is declared before the application and so is removed after
    // it.
    qputenv("XDG_CONFIG_HOME", configuracaoDoUsuario.path().toUtf8());
    QApplication app(argc, argv);
    TstAdicao teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_adicao.moc"
