/*
 * Drives the batch signing window as a user would, clicking named controls and answering its
 * dialogs from prepared lists, then checks the PDFs left on disk. A certificate set and a
 * revocation server are built once in initTestCase and shared by the tests; each batch test then
 * makes a Lote with its own folder, dialogs and window. Signing goes on after a click returns, so
 * the longest test waits through the event loop for a logged error and for the final signal. The
 * last test does without Lote and reaches both signing windows through the main window's menu
 * actions.
 */
#include "signing/gui/TFrmAssinAvulsos.h"
#include "signing/gui/TfrmAssinLote.h"

#include "base/ambiente.h"
#include "base/registro_de_logs.h"
#include "app/gui/TfrmRequerimento.h"
#include "dialogos_que_anotam_a_thread.h"
#include "documentos_de_teste.h"
#include "pki_de_teste.h"
#include "servidor_de_revogacao.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace DocumentosDeTeste;

namespace {

// Compared whole with the logged errors, so it has to match the window's message to the letter.
const QString Encriptado = QStringLiteral("Não é possível assinar documento encriptado.");

// The search goes through all descendants and needs both the type and the object name to match;
// otherwise it answers null. The object names in the windows are therefore part of what these
// tests depend on.
template <typename T> T *controle(const QWidget &janela, const char *nome)
{
    return janela.findChild<T *>(QString::fromLatin1(nome));
}

// Reads the display text row by row, so the result also fixes the order of the files, not just
// their presence.
QStringList coluna(const Assinatura::ArquivosDoLote &m, int coluna)
{
    QStringList textos;
    for (int linha = 0; linha < m.rowCount(); ++linha)
        textos.append(m.index(linha, coluna).data().toString());
    return textos;
}

// The batch window on a folder of its own holding PDFs with these names.
struct Lote {
    // The order of these members matters: the window is built with `dialogos`, which must exist by
    // then, and is destroyed before it because members go in reverse order.
    QTemporaryDir pasta;
    DialogosQueAnotamAThread dialogos;
    std::unique_ptr<TfrmAssinLote> janela;

    Lote(const QString &banco, const QStringList &pdfs)
        : janela(std::make_unique<TfrmAssinLote>(banco, dialogos))
    {
        for (const QString &nome : pdfs)
            QVERIFY(CriarPdf(pasta.filePath(nome)));
    }

    // The leading `::` is needed because this member hides the free function of the same name.
    template <typename T> T *controle(const char *nome) const { return ::controle<T>(*janela, nome); }
    QString quantidade() const { return controle<QLabel>("Label1")->text(); }
    QStringList arquivosDaPasta() const { return QDir(pasta.path()).entryList(QDir::Files); }

    // "Abrir pasta com os PDF", choosing `escolhida`.
    void abrirPasta(const QString &escolhida)
    {
        // Replaces the list instead of adding to it, so one choice is queued for the one click
        // below. pastaCancelada relies on none being left for its second click.
        dialogos.pastas = {escolhida};
        controle<QPushButton>("Button1")->click();
    }
};

} // namespace

class TstAssinaturaEmLote : public QObject {
    Q_OBJECT

    QTemporaryDir base_;
    // Declared after base_, so the server is gone before the temporary folder it serves from is
    // deleted.
    ServidorDeRevogacao servidor_;
    PkiDeTeste::Pki pki_;

private slots:
    void initTestCase()
    {
        QVERIFY(base_.isValid());
        // The server starts first because creating the certificates takes its port; it gets its
        // folder last, once that folder has been made. If a check here fails, Qt Test runs none of
        // the tests.
        const quint16 porta = servidor_.iniciar();
        QVERIFY(porta != 0);
        pki_ = PkiDeTeste::Criar(base_.filePath(QStringLiteral("pki")), porta);
        QVERIFY(pki_.valida());
        servidor_.definirPasta(pki_.pasta);
    }

    // Three files, the second encrypted: the certificate is chosen on the
    // first one, the store's password asked once (from the window's thread),
    // the third signed at once; the encrypted one waits until the user
    // leaves it.
    void loteDeTres()
    {
        Lote l(pki_.nssdbComSenha(), {QStringLiteral("a.pdf"), QStringLiteral("c.pdf"), QStringLiteral("claro.pdf")});
        // The plain file serves only as the source of the encrypted b.pdf and is then deleted,
        // which leaves a, b and c with the encrypted one in the middle. That way the run has to
        // get past it to reach c.pdf.
        QVERIFY(Encriptar(l.pasta.filePath(QStringLiteral("claro.pdf")), l.pasta.filePath(QStringLiteral("b.pdf"))));
        QVERIFY(QFile::remove(l.pasta.filePath(QStringLiteral("claro.pdf"))));
        const QByteArray encriptado = Ler(l.pasta.filePath(QStringLiteral("b.pdf")));
        const QByteArray c = Ler(l.pasta.filePath(QStringLiteral("c.pdf")));
        l.dialogos.senhas = {QString::fromLatin1(PkiDeTeste::SenhaDaLojaComSenha)};
        TfrmAssinLote &lote = *l.janela;
        // QPointer turns null when its window is destroyed, so the list can outlive the windows
        // and a check can tell whether one still exists.
        QList<QPointer<TFrmAssinAvulsos>> janelas;
        connect(&lote, &TfrmAssinLote::janelaDeAssinaturaAberta, this,
                [&janelas](TFrmAssinAvulsos *j) { janelas.append(j); });
        QSignalSpy concluido(&lote, &TfrmAssinLote::loteConcluido);
        lote.show();
        QCOMPARE(lote.windowTitle(), QStringLiteral("Assinador em lote"));
        QCOMPARE(l.quantidade(), QStringLiteral("Quantidade: 0"));

        l.abrirPasta(l.pasta.path());
        QCOMPARE(lote.Local, l.pasta.path() + u'/');
        QCOMPARE(coluna(lote.arquivos(), 0),
                 (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf")}));
        QCOMPARE(l.quantidade(), QStringLiteral("Quantidade: 3"));

        auto *assinarTodos = l.controle<QPushButton>("Button2");
        auto *progresso = l.controle<QProgressBar>("Progresso");
        const QList<QPushButton *> outros = {l.controle<QPushButton>("Button1"), l.controle<QPushButton>("Button3"),
                                             l.controle<QPushButton>("Button4")};
        const auto livre = [&outros] {
            return std::all_of(outros.cbegin(), outros.cend(), [](const QPushButton *b) { return b->isEnabled(); });
        };
        QVERIFY(livre() && !progresso->isVisible());
        assinarTodos->click();
        // The click has returned with the run still open: signing waits for a choice in the first
        // window, so the state in the middle of a run can be checked here without waiting.
        QVERIFY(!assinarTodos->isEnabled());
        // While the run goes on the batch shows its progress, takes no other command and does not close.
        QVERIFY(progresso->isVisible());
        QCOMPARE(progresso->text(), QStringLiteral("Arquivo 1 de 3"));
        QVERIFY(std::none_of(outros.cbegin(), outros.cend(), [](const QPushButton *b) { return b->isEnabled(); }));
        lote.reject();
        QVERIFY(lote.isVisible());
        QCOMPARE(janelas.size(), 1);
        TFrmAssinAvulsos *primeira = janelas[0];
        QVERIFY(primeira->lotes);
        QCOMPARE(primeira->arquivo, l.pasta.filePath(QStringLiteral("a.pdf")));
        QVERIFY(!controle<QPushButton>(*primeira, "btnBrowseSource")->isEnabled());
        QCOMPARE(controle<QComboBox>(*primeira, "ComboBox1")->currentIndex(), 0);
        // The choice reaches the batch as soon as the combo changes, before OK: its name and its
        // index, kept as the text "1", are checked just below.
        controle<QComboBox>(*primeira, "ComboBox1")->setCurrentIndex(1);
        controle<QComboBox>(*primeira, "cbReason")->setCurrentIndex(1);
        QCOMPARE(lote.ascenprot, QString::fromLatin1(PkiDeTeste::Ana));
        QCOMPARE(lote.ascenprotind, QStringLiteral("1"));
        controle<QPushButton>(*primeira, "btnOK")->click();

        // Runs the event loop until a.pdf is finished and b.pdf has been refused; checking
        // straight after the click would be too early.
        QVERIFY(QTest::qWaitFor([&] { return l.dialogos.erros.contains(Encriptado); }));
        QCOMPARE(janelas.size(), 2);
        QVERIFY(janelas[1] && janelas[1]->isVisible());
        // Nobody touched this combo: index 1 was carried over from the first window. Cancelling
        // then lets the run go on to c.pdf.
        QCOMPARE(controle<QComboBox>(*janelas[1], "ComboBox1")->currentIndex(), 1);
        controle<QPushButton>(*janelas[1], "btnCancel")->click();

        QVERIFY(QTest::qWaitFor([&] { return concluido.count() == 1; }));
        // The third window was opened too, but the test never clicked in it: c.pdf was signed with
        // the remembered choices alone.
        QCOMPARE(janelas.size(), 3);
        QVERIFY(livre() && !progresso->isVisible());
        // Unlike the other buttons, the one that signs stays disabled after a finished run.
        QVERIFY(!assinarTodos->isEnabled());
        QCOMPARE(coluna(lote.arquivos(), 1),
                 (QStringList{QStringLiteral("SIM"), QStringLiteral("NÃO"), QStringLiteral("SIM")}));
        const auto senha = [](const QString &texto) { return texto.startsWith(QStringLiteral("Senha de ")); };
        // Two files were signed from a store with a password, yet only one password box may appear
        // in the log.
        QCOMPARE(std::count_if(l.dialogos.mostradas.cbegin(), l.dialogos.mostradas.cend(), senha), 1);
        QCOMPARE(l.dialogos.threadsDasSenhas, QList<QThread *>{lote.thread()});
        QCOMPARE(l.dialogos.erros, QStringList{Encriptado});
        QCOMPARE(lote.sucesso, Assinatura::SucessoDoArquivo);

        QCOMPARE(Ler(l.pasta.filePath(QStringLiteral("b.pdf"))), encriptado);
        // Signing must append to the PDF: the original bytes of c.pdf remain as the beginning of
        // the signed file.
        QVERIFY(Ler(l.pasta.filePath(QStringLiteral("c.pdf"))).startsWith(c));
        // The complete listing also shows that no working copy was left beside the PDFs.
        QCOMPARE(l.arquivosDaPasta(),
                 (QStringList{QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf")}));
        for (const char *nome : {"a.pdf", "c.pdf"}) {
            const QString caminho = l.pasta.filePath(QString::fromLatin1(nome));
            const QString verificacao = Pdfsig(caminho, pki_.nssdb());
            QVERIFY2(verificacao.contains(QStringLiteral("Signature Validation: Signature is Valid.")),
                     qPrintable(verificacao));
            QVERIFY(verificacao.contains(QStringLiteral("Signer Certificate Common Name: ANA PAULA SOUZA")));
            // Comparing with a list of one element proves both the reason and that each file was
            // signed exactly once.
            QCOMPARE(MotivosDasAssinaturas(caminho),
                     QStringList{QStringLiteral("Assinatura para comprovação da autenticidade do documento.")});
        }

        // Leaving forgets the choices.
        l.controle<QPushButton>("Button4")->click();
        QVERIFY(!lote.isVisible());
        QVERIFY(lote.Local.isEmpty() && lote.ascenprot.isEmpty() && lote.ascenprotind.isEmpty());
        QVERIFY(lote.motivo.isEmpty());
    }

    // A batch given one file lists that file alone, at once.
    void umArquivoDado()
    {
        Lote l(pki_.nssdb(), {QStringLiteral("carta.pdf"), QStringLiteral("outra.pdf")});
        // Set before show(), since the list is expected to be filled by the time the window
        // appears. The folder is derived from this path, and outra.pdf, though it lies there too,
        // must stay out.
        l.janela->arquivo = l.pasta.filePath(QStringLiteral("carta.pdf"));
        l.janela->show();
        QCOMPARE(l.janela->Local, l.pasta.path() + u'/');
        QCOMPARE(coluna(l.janela->arquivos(), 0), QStringList{QStringLiteral("carta.pdf")});
        QCOMPARE(coluna(l.janela->arquivos(), 1), QStringList{QStringLiteral("NÃO")});
        QCOMPARE(l.quantidade(), QStringLiteral("Quantidade: 1"));
        QVERIFY(l.dialogos.mostradas.isEmpty());
    }

    // Every PDF of the folder, whatever the case of its extension; "Excluir"
    // takes the selected row off.
    void pastaEscolhida()
    {
        Lote l(pki_.nssdb(), {QStringLiteral("a.pdf"), QStringLiteral("B.PDF")});
        QFile texto(l.pasta.filePath(QStringLiteral("notas.txt")));
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.close();
        l.janela->show();
        // The spaces around the path must be trimmed, or Local would differ from the real folder.
        l.abrirPasta(QStringLiteral("  ") + l.pasta.path() + QStringLiteral(" "));
        QCOMPARE(l.janela->Local, l.pasta.path() + u'/');
        // The order ignores case: by character code "B" (66) would come before "a" (97).
        QCOMPARE(coluna(l.janela->arquivos(), 0), (QStringList{QStringLiteral("a.pdf"), QStringLiteral("B.PDF")}));
        QCOMPARE(l.quantidade(), QStringLiteral("Quantidade: 2"));

        auto *grade = l.controle<QTableView>("DBGrid1");
        QCOMPARE(grade->columnWidth(0), 552);
        QCOMPARE(grade->columnWidth(1), 54);
        grade->selectRow(0);
        l.controle<QPushButton>("Button3")->click();
        QCOMPARE(coluna(l.janela->arquivos(), 0), QStringList{QStringLiteral("B.PDF")});
        QCOMPARE(l.quantidade(), QStringLiteral("Quantidade: 1"));
    }

    // Cancelling the folder box empties the list and says nothing.
    void pastaCancelada()
    {
        Lote l(pki_.nssdb(), {QStringLiteral("a.pdf")});
        l.janela->show();
        l.abrirPasta(l.pasta.path());
        QCOMPARE(l.janela->arquivos().quantidade(), 1);
        // No folder is queued now, which stands for cancelling the box. The two titles expected
        // below are one per click, so any further message would break the comparison.
        l.controle<QPushButton>("Button1")->click();
        QCOMPARE(l.janela->arquivos().quantidade(), 0);
        QCOMPARE(l.quantidade(), QStringLiteral("Quantidade: 0"));
        QCOMPARE(l.dialogos.mostradas, QStringList(2, QStringLiteral("Abrir pasta com os PDF")));
    }

    // Files gone since the listing are dropped; with none left nothing starts.
    void arquivosQueSumiram()
    {
        Lote l(pki_.nssdb(), {QStringLiteral("a.pdf")});
        QSignalSpy aberta(l.janela.get(), &TfrmAssinLote::janelaDeAssinaturaAberta);
        l.janela->show();
        l.abrirPasta(l.pasta.path());
        QVERIFY(QFile::remove(l.pasta.filePath(QStringLiteral("a.pdf"))));
        // Forgets the folder box, so that the comparison below sees only what the signing button
        // causes.
        l.dialogos.mostradas.clear();
        l.controle<QPushButton>("Button2")->click();
        QCOMPARE(l.dialogos.mostradas,
                 (QStringList{QStringLiteral("Houve arquivos que não foram enontrados e foram removidos da listagem."),
                              QStringLiteral("Não há arquivos para assinar.")}));
        QCOMPARE(l.quantidade(), QStringLiteral("Quantidade: 0"));
        QVERIFY(l.controle<QPushButton>("Button2")->isEnabled());
        QCOMPARE(aberta.count(), 0);
    }

    // The main window's two entries are enabled and open the windows on the
    // configured store.
    void entradasDoMenu()
    {
        QTemporaryDir pasta;
        // The environment keeps pointers to the log and the dialogs, so both are declared before
        // the main window and outlive it.
        RegistroDeLogs logs;
        DialogosRoteirizados dialogos;
        Configuracao configuracao;
        configuracao.bancoCertificados = pki_.nssdb();
        Ambiente ambiente{configuracao, pasta.path(), ModoDesenvolvedor(pasta.path()), &logs, &dialogos};
        TfrmRequerimento principal(ambiente);
        principal.montarJanela();

        auto *avulso = principal.findChild<QAction *>(QStringLiteral("AssinadorDigital1"));
        auto *emLote = principal.findChild<QAction *>(QStringLiteral("AssinaremLote1"));
        QVERIFY(avulso->isEnabled());
        QVERIFY(emLote->isEnabled());

        avulso->trigger();
        // Finding the window among the children of the main one also proves who owns it.
        const QList<TFrmAssinAvulsos *> avulsos = principal.findChildren<TFrmAssinAvulsos *>();
        QCOMPARE(avulsos.size(), 1);
        QVERIFY(avulsos[0]->isVisible());
        QCOMPARE(controle<QComboBox>(*avulsos[0], "ComboBox1")->count(), 4);
        avulsos[0]->close();

        emLote->trigger();
        const QList<TfrmAssinLote *> lotes = principal.findChildren<TfrmAssinLote *>();
        QCOMPARE(lotes.size(), 1);
        QVERIFY(lotes[0]->isVisible());
        lotes[0]->close();
        QVERIFY(dialogos.mostradas.isEmpty());
    }
};

// Supplies main() with an application object for the widgets. The .moc include is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstAssinaturaEmLote)
#include "tst_assinatura_em_lote.moc"
