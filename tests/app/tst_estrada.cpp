// The road every user takes every day: log in, add requests, delete one,
// conclude, and find the file, its listing and the counters as they must be.
#include "base/ambiente.h"
#include "base/banco_de_dados.h"
#include "base/cifra.h"
#include "sessao/contas.h"
#include "app/core/preferencias.h"
#include "base/registro_de_logs.h"
#include "app/gui/TfrmRequerimento.h"
#include "dialogos_roteirizados.h"
#include "entrada_pela_janela.h"
#include "janela_logada.h"
#include "servidor_de_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace ServidorDeTeste;

namespace {

// The fields of an expected record, written from the layout tables.
QByteArray a(const QByteArray &texto, int largura)
{
    // Pads with spaces on the right and cuts what is too long, so a field keeps its width: "RO" in
    // 3 columns becomes "RO ".
    return texto.leftJustified(largura, ' ', true);
}

QByteArray n(qint64 valor, int largura)
{
    // Pads with zeros on the left but does not cut, so a value too large would shift the fields
    // after it. A date is passed as a number without its leading zero: 5012024 in 8 columns
    // becomes 05012024.
    return QByteArray::number(valor).rightJustified(largura, '0');
}

QByteArray complemento(const QByteArray &bairro, bool falimentar)
{
    // Always 111 bytes: 2 + 20 + 49 + 9 + 1 + 11 + 19. The bankruptcy flag is the single byte
    // after the first 80.
    return "  " + a(bairro, 20) + QByteArray(49, '0') + QByteArray(9, ' ') + (falimentar ? "F" : " ")
           + QByteArray(11, '0') + QByteArray(19, ' ');
}

// Holds what differs from one expected title to the next; what they share is written out in
// transacao. Dates are ddMMyyyy read as numbers and amounts are in cents. In the expected rows
// contDev is 1 for the debtor and 2 for the co-debtor, and tipo is 1 beside the 14-digit document
// and 2 beside the 11-digit ones.
struct Titulo {
    QByteArray nosso, especie, numero;
    qint64 emissao, vencimento, original, aProtestar;
    QByteArray aceite, endosso;
    int contDev;
    QByteArray devedor;
    int tipo;
    qint64 documento;
    QByteArray endereco;
    qint64 cep;
    QByteArray cidade, bairro, declaracao;
    bool falimentar;
};

QByteArray transacao(const Titulo &t, int sequencia)
{
    // The pieces add up to 600 bytes without the line end. The debtor's state comes after the
    // first 443, in columns 444 and 445, where arquivoComErroVerificado expects the error. A
    // change of width here moves all the fields behind it.
    return "1" + n(0, 3) + a("ARQUIVO", 15) + a("ESCRITORIO MODELO", 45) + a("ESCRITORIO MODELO", 45)
           + a("11222333000181", 14) + a("AV BRASIL 1500", 45) + n(76900000, 8) + a("JI-PARANA", 20) + a("RO", 2)
           + a(t.nosso, 15) + a(t.especie, 3) + a(t.numero, 11) + n(t.emissao, 8) + n(t.vencimento, 8) + n(1, 3)
           + n(t.original, 14) + n(t.aProtestar, 14) + a("JI-PARANA", 20) + a(t.endosso, 1) + a(t.aceite, 1)
           + n(t.contDev, 1) + a(t.devedor, 45) + n(t.tipo, 3) + n(t.documento, 14) + "00000000000"
           + a(t.endereco, 45) + n(t.cep, 8) + a(t.cidade, 20) + a("RO", 2) + "00" + a("0", 10) + " " + n(0, 8)
           + n(0, 10) + a(t.declaracao, 1) + n(0, 8) + complemento(t.bairro, t.falimentar) + n(sequencia, 4);
}

} // namespace

// The folder and the account kept here serve umDiaInteiro and the second start it calls, which
// builds on the files and counters of the first. The other tests open a JanelaLogada of their own
// and do not depend on that state.
class TstEstrada : public QObject {
    Q_OBJECT

    std::optional<Configuracao> configuracao_;
    QTemporaryDir pasta_;
    QString usuario_;

    // One run of the program on the same folder and account, with lines of known content.
    struct Execucao : JanelaLogada {
        // Hides the helper of the same name in JanelaLogada, so that the numbers of each title are
        // fixed by the test and can be written into the expected records.
        void linha(int k, const QString &especie, const QString &numero, const QString &nosso, qint64 original,
                   qint64 valor)
        {
            const QStringList itens = ItensDeEspecie();
            // Stays -1 when no item carries the code. The loop does not stop at a match, so the
            // last of several would be taken.
            int item = -1;
            for (int i = 0; i < itens.size(); ++i) {
                if (CodigoDoItem(itens[i]) == especie)
                    item = i;
            }
            f().linha(k).escolherEspecie(item);
            f().atualizarLinha(k);
            f().vinculo().definirTexto(CampoDaLinha(CampoLinha::Numero, k), numero);
            f().vinculo().definirTexto(CampoDaLinha(CampoLinha::NossoNumero, k), nosso);
            f().vinculo().definirData(CampoDaLinha(CampoLinha::DataEmissao, k), QDate(2024, 1, 5));
            f().vinculo().definirData(CampoDaLinha(CampoLinha::Vencimento, k), QDate(2024, 2, 5));
            // Both amounts are in cents: 12000 stands for 120.00.
            f().vinculo().definirCentavos(CampoDaLinha(CampoLinha::ValorOriginal, k), original);
            f().vinculo().definirCentavos(CampoDaLinha(CampoLinha::Valor, k), valor);
        }
    };

    // The account as its presenter reads it.
    Conta contaNoServidor()
    {
        // Connects with the presenter's own login, so it works as long as that account's password
        // is still the one given at its creation.
        const Configuracao c = configuracao_->comLogin(usuario_, QStringLiteral("segredo"));
        BancoDeDados banco = BancoDeDados::Servidor(c, c.bancoContas, nullptr, nullptr);
        banco.conectar();
        const CifraDeCampos cifra(c.senhaCamposContas);
        // An account that is not found becomes an empty Conta, so the comparisons in the caller
        // report the difference instead of reading an empty optional.
        return Contas(banco, cifra).minhaConta().value_or(Conta());
    }

    // The notary's side, to set rows up and read them back.
    BancoDeDados conexaoDoAdministrador() const
    {
        // Reads the administrator's configuration file instead of the presenter's. The connection
        // is returned already open, and the caller keeps it for as many statements as it needs.
        const Configuracao c = Configuracao::Ler(IniDoAdmin(arquivoDeConfiguracao()));
        BancoDeDados banco = BancoDeDados::Servidor(c, c.bancoContas, nullptr, nullptr);
        banco.conectar();
        return banco;
    }

    QString pastaDoDia() const
    {
        return pasta_.filePath(QStringLiteral("Arquivos/0308/") + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    }

    QString nomeDoArquivo(char digito) const
    {
        // For 5 March 2024 and digit 1 the name is B0000503.241: day and month, then a dot, the
        // two-digit year and the digit of the day's file.
        return QStringLiteral("B000") + QDate::currentDate().toString(QStringLiteral("ddMM")) + u'.'
               + QDate::currentDate().toString(QStringLiteral("yy")) + QChar::fromLatin1(digito);
    }

    // The next start of the same day names the next file with the next digit.
    void proximaPartidaDoDia()
    {
        // Not a test slot: umDiaInteiro calls it as its last step, after its own file is
        // concluded, and the numbers below continue from there. A failed check here returns from
        // this function alone, so nothing that relies on it should follow the call.
        Execucao e;
        QVERIFY(e.entrar(*configuracao_, pasta_.path(), usuario_));
        // The first file of the day moved this from 1 to 2, and the new session must have read it
        // back from the server.
        QCOMPARE(e.janela->sessaoDoApresentante().seqarq, 2);
        e.controle<QCheckBox>("CheckBox10")->setChecked(true);
        DigitarDevedorJoao(e.f());
        e.linha(1, QStringLiteral("DM"), QStringLiteral("NF9"), QStringLiteral("NN9"), 100, 100);
        e.adicionar();
        QVERIFY2(e.janela->tabelasDoArquivo().titulos.quantidade() == 1, qPrintable(e.dialogos.mostradas.join(u'\n')));

        // Shift+F11 keeps the titles in a file of Arqint; Ctrl+F11 brings them back.
        const QString arqint = pastaDoDia() + QStringLiteral("/Arqint");
        // The first conclusion left a file here. Without removing it, the count of saved files
        // below could not be tied to the key press.
        QVERIFY(QDir(arqint).removeRecursively());
        // A copy of the records, still whole after the title is removed from the table, to compare
        // with what the load brings back.
        const QList<Remessa::Registro> antes = e.janela->tabelasDoArquivo().titulos.registros();
        e.dialogos.respostas = {true};
        QTest::keyClick(e.controle<QTableView>("DBGrid2"), Qt::Key_F11, Qt::ShiftModifier);
        const QStringList salvos = QDir(arqint).entryList({QStringLiteral("Titulos*.txt")}, QDir::Files);
        QCOMPARE(salvos.size(), 1);
        QCOMPARE(e.janela->tabelasDoArquivo().titulos.quantidade(), 1);
        // Saving leaves the title in the list, so it is taken out here; otherwise the comparison
        // after loading would pass even if nothing had been read.
        e.janela->tabelasDoArquivo().titulos.remover(0);
        e.dialogos.respostas = {true};
        // The answer for the file dialog is queued before the key press that opens it.
        e.dialogos.arquivos = {QDir(arqint).filePath(salvos.first())};
        QTest::keyClick(e.controle<QTableView>("DBGrid2"), Qt::Key_F11, Qt::ControlModifier);
        QCOMPARE(e.janela->tabelasDoArquivo().titulos.registros(), antes);

        // The listing cannot take its place: the file still counts, and the user is told.
        const QString pdf = QDir(pastaDoDia()).filePath(nomeDoArquivo('2') + QStringLiteral(".pdf"));
        // A folder under the listing's own name blocks it: no file can be put in its place, while
        // the remittance file beside it can still be written.
        QVERIFY(QDir().mkpath(pdf));
        e.dialogos.mostradas.clear();
        QVERIFY(e.concluir({true}));
        QVERIFY(QFile::exists(QDir(pastaDoDia()).filePath(nomeDoArquivo('2'))));
        // The question before concluding comes first and the notice about the missing listing
        // second.
        QCOMPARE(e.dialogos.mostradas.size(), 2);
        QVERIFY2(e.dialogos.mostradas[1].startsWith(QStringLiteral("O arquivo ") + nomeDoArquivo('2')
                                                    + QStringLiteral(" foi gravado na pasta "))
                     && e.dialogos.mostradas[1].contains(QStringLiteral("a listagem de títulos em PDF não pôde ser gerada")),
                 qPrintable(e.dialogos.mostradas.join(u'\n')));
        const Conta conta = contaNoServidor();
        // Second advance of the day: 42 becomes 43, the file digit 2 becomes 3, and one more title
        // takes the 5 generated to 6.
        QCOMPARE(conta.valor(QStringLiteral("Sequencial")).toInt(), 43);
        QCOMPARE(conta.texto(QStringLiteral("SecArq")), QStringLiteral("3"));
        QCOMPARE(conta.valor(QStringLiteral("gerados")).toInt(), 6);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(disponivel());
        configuracao_ = configuracao();
        QTemporaryDir preferencias;
        QSettings(QStringLiteral("Vortelan"), QStringLiteral("Vortelan")).clear();
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        usuario_ = usuarioUnico(QStringLiteral("estrada"));
        // The counters start at 41 and 3 instead of a new account's values, so the checks can tell
        // a counter that was advanced from one that was simply overwritten: 41 goes to 42 and 43,
        // and 3 goes to 5 and 6.
        QVERIFY(criarConta(usuario_, QStringLiteral("segredo"),
                           DadosDoApresentante({{QStringLiteral("Praca"), QStringLiteral("JI-PARANA")},
                                                {QStringLiteral("Sequencial"), QStringLiteral("41")},
                                                {QStringLiteral("gerados"), QStringLiteral("3")}})));
    }

    // The expected file is put together by a, n and transacao from values written out here, not by
    // the program's own writer, so a mistake in the writer cannot hide in both sides of the
    // comparison.
    void umDiaInteiro()
    {
        Execucao e;
        QVERIFY(e.entrar(*configuracao_, pasta_.path(), usuario_));
        e.controle<QCheckBox>("CheckBox10")->setChecked(true); // PDF only: no printer here

        // First request: two titles of one debtor.
        DigitarDevedorJoao(e.f());
        // The original amount and the amount to protest differ on this title, which is the one
        // deleted before the conclusion, so neither may show up in the file's totals.
        e.linha(1, QStringLiteral("DM"), QStringLiteral("NF1"), QStringLiteral("NN1"), 10000, 12000);
        e.linha(2, QStringLiteral("DMI"), QStringLiteral("NF2"), QStringLiteral("NN2"), 5000, 5000);
        e.adicionar();
        QCOMPARE(e.janela->tabelasDoArquivo().titulos.quantidade(), 2);

        // Second request: a bankruptcy protest with a co-debtor.
        e.texto(Campo::cnpjdev1, QStringLiteral("529.982.247-25"));
        e.texto(Campo::devedor1, QStringLiteral("PEDRO ALVES"));
        e.texto(Campo::enddev1, QStringLiteral("RUA DOIS 2"));
        e.texto(Campo::bairodev1, QStringLiteral("CENTRO"));
        e.texto(Campo::cidadedev1, QStringLiteral("JI-PARANA"));
        e.texto(Campo::cepdev1, QStringLiteral("76900100"));
        // click() acts as the user does and emits clicked, which setChecked would not, so a
        // handler on that signal runs too.
        e.janela->findChild<QCheckBox *>(QStringLiteral("CheckBox6"))->click();
        e.texto(Campo::cnpjdev2, QStringLiteral("11.444.777/0001-61"));
        e.texto(Campo::devedor2, QStringLiteral("MARIA SOUZA COMERCIO"));
        e.texto(Campo::enddev2, QStringLiteral("RUA SETE 77"));
        e.texto(Campo::bairrodev2, QStringLiteral("NOVA BRASILIA"));
        e.texto(Campo::cidadedev2, QStringLiteral("CACOAL"));
        e.texto(Campo::ufdev2, QStringLiteral("RO"));
        e.texto(Campo::cepdev2, QStringLiteral("76960000"));
        e.janela->findChild<QCheckBox *>(QStringLiteral("CheckBox9"))->click();
        // One row with a co-debtor makes two records, one for each of them, which takes the table
        // from 2 to 4.
        e.linha(1, QStringLiteral("CH"), QStringLiteral("NF3"), QStringLiteral("NN3"), 7000, 7000);
        e.adicionar();
        QCOMPARE(e.janela->tabelasDoArquivo().titulos.quantidade(), 4);

        // The first title leaves the file, through the titles page.
        auto *grade = e.controle<QTableView>("DBGrid2");
        QCOMPARE(grade->model()->rowCount(), 4);
        // Row 0 is NF1. It has no co-debtor, so deleting it takes away a single record and leaves
        // 3.
        grade->selectRow(0);
        e.dialogos.mostradas.clear();
        e.dialogos.respostas = {true};
        e.controle<QPushButton>("Button16")->click();
        QCOMPARE(e.dialogos.mostradas,
                 QStringList{QStringLiteral("Deseja excluir o título DM NF1? (juntamente com seus solidários)")});
        QCOMPARE(e.janela->tabelasDoArquivo().titulos.quantidade(), 3);
        QCOMPARE(grade->model()->rowCount(), 3);

        e.dialogos.mostradas.clear();
        QVERIFY(e.concluir({true}));
        // Comparing the whole list also shows that no other message came up, neither a warning nor
        // an error.
        QCOMPARE(e.dialogos.mostradas,
                 QStringList{QStringLiteral("Deseja encerrar o lançamentos de títulos e gerar o arquivo de envio ao Tabelionato?")});

        const QByteArray hoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy")).toLatin1();
        const Titulo dmi{"NN2", "DMI", "NF2", 5012024, 5022024, 5000, 5000, "N", "", 1, "JOAO DA SILVA", 2,
                         12345678909, "RUA DAS FLORES 10", 76901000, "JI-PARANA", "JARDIM AURORA", "A", false};
        const Titulo cheque{"NN3", "CH", "NF3", 5012024, 5022024, 7000, 7000, "N", "", 1, "PEDRO ALVES", 2,
                            52998224725, "RUA DOIS 2", 76900100, "JI-PARANA", "CENTRO", "A", true};
        // The same title again with contDev 2 and the co-debtor's own name, document and address.
        // The amounts are repeated, and so is their part in the trailer's sum.
        const Titulo solidario{"NN3", "CH", "NF3", 5012024, 5022024, 7000, 7000, "N", "", 2, "MARIA SOUZA COMERCIO", 1,
                               11444777000161, "RUA SETE 77", 76960000, "CACOAL", "NOVA BRASILIA", "A", true};
        // The header carries the sequence number before it advances, 41, and counts 3 records but
        // 2 titles, since the co-debtor adds a record and not a title. The trailer repeats the
        // header's four counts as one sum, 3 + 2 + 1 + 2 = 8, and adds up the amounts record by
        // record: 5000 + 7000 + 7000 = 19000. The lines are numbered 1 to 5, from header to
        // trailer.
        const QByteArray esperado =
            "0" + n(0, 3) + a("ESCRITORIO MODELO", 40) + hoje + "BFO" + "SDT" + "TPR" + n(41, 6) + n(3, 4) + n(2, 4)
            + n(1, 4) + n(2, 4) + a("", 6) + "043" + a("1100122 0308", 250) + a("", 254) + n(1, 4) + "\r\n"
            + transacao(dmi, 2) + "\r\n" + transacao(cheque, 3) + "\r\n" + transacao(solidario, 4) + "\r\n" + "9"
            + n(0, 3) + a("ESCRITORIO MODELO", 40) + hoje + n(3 + 2 + 1 + 2, 5) + n(5000 + 7000 + 7000, 18)
            + a("", 250) + a("", 250) + a("", 21) + n(5, 4) + "\r\n";

        QFile arquivo(QDir(pastaDoDia()).filePath(nomeDoArquivo('1')));
        QVERIFY2(arquivo.open(QIODevice::ReadOnly), qPrintable(arquivo.fileName()));
        const QByteArray gravado = arquivo.readAll();
        // Five lines of 600 bytes with CR and LF, 3010 bytes in all.
        QCOMPARE(gravado.size(), esperado.size());
        const QList<QByteArray> linhasGravadas = gravado.split('\n'), linhasEsperadas = esperado.split('\n');
        // Compared one by one so that a failure points at a single record instead of the whole
        // file.
        for (qsizetype i = 0; i < linhasEsperadas.size(); ++i)
            QCOMPARE(linhasGravadas[i], linhasEsperadas[i]);

        // The listing beside the file, and the work files gone.
        const QString pdf = QDir(pastaDoDia()).filePath(nomeDoArquivo('1') + QStringLiteral(".pdf"));
        QVERIFY(QFile::exists(pdf));
        // Needs the pdftotext program on the machine. The final "-" sends the text to standard
        // output, where SaidaDe can collect it.
        const QString texto = SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(texto.contains(QStringLiteral("MARIA SOUZA COMERCIO")) && texto.contains(QStringLiteral("Página 1 de 1")));
        for (const char *trabalho : {"HEAD1.TXT", "TRAN1.TXT", "TRAI1.TXT"})
            QVERIFY(!QFile::exists(pasta_.filePath(QString::fromLatin1(trabalho))));
        // Looked at before the second start of the day, which deletes this folder.
        QCOMPARE(QDir(pastaDoDia() + QStringLiteral("/Arqint")).entryList(QDir::Files).size(), 1);

        // The counters on the server, the result page.
        const Conta conta = contaNoServidor();
        // One file advances the sequence from 41 to 42 and the day's digit from 1 to 2. The 2
        // titles in it take the generated count from 3 to 5; the co-debtor's record is not
        // counted.
        QCOMPARE(conta.valor(QStringLiteral("Sequencial")).toInt(), 42);
        QCOMPARE(conta.texto(QStringLiteral("SecArq")), QStringLiteral("2"));
        QCOMPARE(conta.valor(QStringLiteral("gerados")).toInt(), 5);
        QCOMPARE(conta.valor(QStringLiteral("DtMov")).toDate(), QDate::currentDate());
        QVERIFY(e.janela->paginaVisivel(QStringLiteral("TabSheet8")));
        QCOMPARE(e.controle<QLabel>("LabelResultado")->text(),
                 QStringLiteral("CONTENDO 2 TÍTULOS NO ARQUIVO DE NOME ") + nomeDoArquivo('1'));
        // Checked by the notary's intake rules as soon as it was written.
        QCOMPARE(e.controle<QLabel>("LabelVerificacao")->text(),
                 QStringLiteral("Arquivo verificado pelas regras do Tabelionato: nenhum problema encontrado."));
        // With no problem found, no list window may be open. The result shows in the label alone.
        QVERIFY(!e.janela->janelaDaVerificacao());
        QVERIFY(!e.janela->paginaVisivel(QStringLiteral("TabSheet4")));
        // Rewritten after every conclusion, with or without a daily limit.
        QCOMPARE(e.janela->textoDoPainel(3), QStringLiteral("Títulos gerados no dia: 5"));

        // The program ends; later that day it starts again.
        e.janela.reset();
        proximaPartidaDoDia();
    }

    // A state the entry form took but the notary refuses: the conclusion
    // writes the file, says at once that it must not be delivered, and shows
    // the problem; nothing is deleted. The menu checks any files, several at
    // once, and the list is copied and saved.
    void arquivoComErroVerificado()
    {
        JanelaLogada s;
        QVERIFY(s.abrir(*configuracao_));
        s.devedor();
        s.texto(Campo::ufdev1, QStringLiteral("XX"));
        s.linha(1, QStringLiteral("DM"), 10000, 10000);
        s.adicionar();
        s.dialogos.mostradas.clear();
        // This holds although the file has an error: the check comes after the writing and does
        // not undo it.
        QVERIFY(s.concluir({true}));
        const QString arquivo = QDir(s.pasta.filePath(QStringLiteral("Arquivos/0308/")
                                                      + QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))))
                                    .filePath(nomeDoArquivo('1'));
        QVERIFY(QFile::exists(arquivo));
        QVERIFY2(s.dialogos.erros.join(u' ').contains(QStringLiteral("não deve ser entregue como está")),
                 qPrintable(s.dialogos.mostradas.join(u'\n')));
        QCOMPARE(s.controle<QLabel>("LabelVerificacao")->text(),
                 QStringLiteral("O ARQUIVO TEM ERROS QUE O TABELIONATO RECUSARIA: NÃO O ENTREGUE COMO ESTÁ."));
        TfrmVerificacao *lista = s.janela->janelaDaVerificacao();
        QVERIFY(lista && lista->isVisible());
        QCOMPARE(lista->modelo().rowCount(), 1);
        QCOMPARE(lista->modelo().problemas().first().problema.campo, QStringLiteral("UFDEVED"));
        QCOMPARE(lista->modelo().problemas().first().problema.linha, 2);
        lista->close();
        // The closed window may go away a little later, so this waits for it. The pointer in lista
        // is not to be used again until it is fetched anew below; without the wait, the next check
        // could find the old window.
        QVERIFY(QTest::qWaitFor([&s] { return !s.janela->janelaDaVerificacao(); }, 5000));

        // From the menu: that file and a clean copy with another name.
        QFile copia(arquivo);
        QVERIFY(copia.open(QIODevice::ReadOnly));
        QByteArray bytes = copia.readAll();
        // Skips the header, 600 bytes and its CR LF, and then the 443 bytes before the debtor's
        // state. Two bytes replace two, so the length and the columns behind them stay as they
        // were.
        bytes.replace(602 + 443, 2, "RO");
        const QString limpo = s.pasta.filePath(nomeDoArquivo('5'));
        QFile saida(limpo);
        QVERIFY(saida.open(QIODevice::WriteOnly) && saida.write(bytes) == bytes.size());
        // Closing writes out what is still buffered, so the check reads the whole copy.
        saida.close();
        // The correct copy goes first, so the name found in the single problem shows that it was
        // tied to the right file and not just to the first one.
        s.dialogos.arquivos = {limpo, arquivo};
        s.janela->findChild<QAction *>(QStringLiteral("VerificarArquivo1"))->trigger();
        // The list may appear after trigger has returned, so the test waits for it before touching
        // it.
        QVERIFY(QTest::qWaitFor([&s] { return s.janela->janelaDaVerificacao(); }, 20000));
        lista = s.janela->janelaDaVerificacao();
        QCOMPARE(lista->modelo().rowCount(), 1);
        QCOMPARE(lista->modelo().problemas().first().arquivo, nomeDoArquivo('1'));
        QVERIFY(lista->resumo().startsWith(QStringLiteral("2 arquivos: 1 erro(s) e 0 aviso(s).")));
        lista->Button1Click();
        // The report counts columns from 1, so the two bytes at offset 443 are columns 444-445.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(nomeDoArquivo('1') + QStringLiteral(": erro: linha 2, "
                                                                                                      "colunas 444-445 (UFDEVED)")));
        const QString relatorio = s.pasta.filePath(QStringLiteral("verificacao.txt"));
        // The same queue that named the files to check now names the one to save, so it is filled
        // again before the button is pressed.
        s.dialogos.arquivos = {relatorio};
        lista->Button2Click();
        QFile salvo(relatorio);
        QVERIFY(salvo.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(salvo.readAll());
        QVERIFY(texto.contains(QStringLiteral("(UFDEVED): encontrado \"XX\"")));
        lista->close();
    }

    // The counters of a saved file never reached the server (the connection
    // fell, or the program was killed, at the wrong moment). The next
    // conclusion writes nothing over that file and offers to register it.
    void arquivoPendenteRegistrado()
    {
        JanelaLogada s;
        QVERIFY(s.abrir(*configuracao_));
        s.devedor();
        s.linha(1, QStringLiteral("DM"), 10000, 10000);
        s.adicionar();
        QVERIFY(s.concluir({true}));
        const QString dia = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
        const QString arquivo = s.pasta.filePath(QStringLiteral("Arquivos/0308/") + dia + u'/' + nomeDoArquivo('1'));
        QFile feito(arquivo);
        QVERIFY(feito.open(QIODevice::ReadOnly));
        // The bytes are kept to show later that the second conclusion left this file alone. The
        // QFile is closed here and opened again then, so that it reads the disk afresh.
        const QByteArray conteudo = feito.readAll();
        feito.close();
        BancoDeDados banco = conexaoDoAdministrador();
        // Puts the counters back to the values of an account that has concluded nothing, while the
        // file stays on disk. This is the state left when the server was never told.
        banco.executar(QStringLiteral("UPDATE apres SET SecArq = '1', Sequencial = 1, gerados = 0 WHERE Usuario = ?"),
                       {s.usuario});

        // A new start is needed because the window already open has moved on past the first file;
        // the new one reads the counters that were put back.
        QVERIFY(s.reabrir());
        s.devedor();
        // Another kind and amount than the first title, so writing over the first file would
        // change its bytes.
        s.linha(1, QStringLiteral("CH"), 7000, 7000);
        s.adicionar();
        s.dialogos.mostradas.clear();
        // The first answer confirms the conclusion and the second accepts registering the file
        // found. The three messages checked next are those two questions and the confirmation.
        QVERIFY(s.concluir({true, true}));
        QVERIFY2(s.dialogos.mostradas.size() == 3, qPrintable(s.dialogos.mostradas.join(u'\n')));
        QVERIFY2(s.dialogos.mostradas[1].startsWith(QStringLiteral("O arquivo ") + nomeDoArquivo('1')),
                 qPrintable(s.dialogos.mostradas[1]));
        QVERIFY2(s.dialogos.mostradas[2].contains(QStringLiteral("foi registrado como concluído")),
                 qPrintable(s.dialogos.mostradas[2]));
        QVERIFY(feito.open(QIODevice::ReadOnly));
        QCOMPARE(feito.readAll(), conteudo);
        QSqlQuery conta = banco.executar(
            QStringLiteral("SELECT SecArq, Sequencial, gerados FROM apres WHERE Usuario = ?"), {s.usuario});
        QVERIFY(conta.next());
        // The file found holds one title, so each counter moves by one: 1 to 2, 1 to 2 and 0 to 1.
        // The title typed in this session is not counted yet.
        QCOMPARE(conta.value(0).toString(), QStringLiteral("2"));
        QCOMPARE(conta.value(1).toInt(), 2);
        QCOMPARE(conta.value(2).toInt(), 1);
        // The titles stay: concluding again makes the day's second file with them.
        QCOMPARE(s.janela->tabelasDoArquivo().titulos.quantidade(), 1);
        // One answer is enough this time: the first file is registered now, so there is nothing to
        // offer and the name with digit 2 is free.
        QVERIFY(s.concluir({true}));
        QVERIFY(QFile::exists(QDir(QFileInfo(arquivo).path()).filePath(nomeDoArquivo('2'))));
    }

    // The password changed on the server while the program ran: the
    // conclusion's login is refused, nothing is written or advanced, and the
    // titles stay in the list.
    void senhaTrocadaDepoisDoLogin()
    {
        JanelaLogada s;
        QVERIFY(s.abrir(*configuracao_));
        s.devedor();
        s.linha(1, QStringLiteral("DM"), 10000, 10000);
        s.adicionar();
        // Changed from outside by the admin program, so the open window still holds the old
        // password and learns of the change when it next logs in.
        const ProcessoExecutado troca =
            Admin(IniDoAdmin(arquivoDeConfiguracao()), {QStringLiteral("conta"), QStringLiteral("atualizar"),
                                                        QStringLiteral("--Usuario"), s.usuario,
                                                        QStringLiteral("--Senha"), QStringLiteral("nova senha")});
        QVERIFY2(troca.codigo == 0, qPrintable(troca.tudo()));

        // True here does not mean that a file was written. The refusal shows in the error list,
        // and the checks on the folder and the counters settle the rest.
        QVERIFY(s.concluir({true}));
        QCOMPARE(s.dialogos.erros.size(), 1);
        QVERIFY2(s.dialogos.erros[0].contains(QStringLiteral("recusou o usuário e a senha")),
                 qPrintable(s.dialogos.erros[0]));
        const QString dia = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
        QVERIFY(!QFile::exists(s.pasta.filePath(QStringLiteral("Arquivos/0308/") + dia + u'/' + nomeDoArquivo('1'))));
        // Read through the administrator's connection, since the presenter's old password no
        // longer opens one.
        BancoDeDados banco = conexaoDoAdministrador();
        QSqlQuery conta = banco.executar(
            QStringLiteral("SELECT SecArq, Sequencial, gerados FROM apres WHERE Usuario = ?"), {s.usuario});
        QVERIFY(conta.next());
        // The values of an account that has concluded nothing: the refused login came before any
        // counter was touched.
        QCOMPARE(conta.value(0).toString(), QStringLiteral("1"));
        QCOMPARE(conta.value(1).toInt(), 1);
        QCOMPARE(conta.value(2).toInt(), 0);
        QCOMPARE(s.janela->tabelasDoArquivo().titulos.quantidade(), 1);
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir configuracaoDoUsuario;
    // Set before the first use of QSettings, so the clearing in initTestCase acts on a temporary
    // folder and not on the settings of whoever runs the test. The folder object lives until main
    // returns, after the last test.
    qputenv("XDG_CONFIG_HOME", configuracaoDoUsuario.path().toUtf8());
    QApplication app(argc, argv);
    TstEstrada teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_estrada.moc"
