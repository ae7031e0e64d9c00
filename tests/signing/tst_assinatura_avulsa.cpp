/*
 * Drives the window TFrmAssinAvulsos as a user would, then checks what it leaves behind: the
 * dialogs it raised, its status text, the files on disk and what pdfsig says of the signed
 * document. The revocation server and the test PKI are set up once and shared by the tests, and
 * the server's behaviour is put back to normal before each of them. Each test builds its own
 * Assinador, with a fresh window, dialog recorder and folder, so documents and dialogs do not
 * carry over. A test scripts the dialog answers first, opens a document, picks a certificate,
 * signs, and only looks at results once the busy indicator is gone.
 */
#include "signing/gui/TFrmAssinAvulsos.h"
#include "signing/core/situacao_do_certificado.h"

#include "dialogos_que_anotam_a_thread.h"
#include "documentos_de_teste.h"
#include "pki_de_teste.h"
#include "servidor_de_revogacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace DocumentosDeTeste;

namespace {

// Item 0 of both certificate lists, so certificates count from 1 in the window: 1 is Ana, 2 Bruno,
// 3 Carlos, who is revoked.
const QString Placeholder = QStringLiteral("Selecione um certificado");
// The text of the success dialog. The status line has a sentence of its own with a lower-case
// "assinado", so the two are not interchangeable in a comparison.
const QString Sucesso = QStringLiteral("Documento Assinado com sucesso.");

// Texts in index order, so comparing the whole list also checks the count and the position of each
// item.
QStringList itens(const QComboBox *lista)
{
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos.append(lista->itemText(i));
    return textos;
}

// The window opened on its own from the menu, and a folder for its documents.
struct Assinador {
    // Made under the temporary folder that initTestCase sets, and deleted with this object.
    QTemporaryDir pasta;
    DialogosQueAnotamAThread dialogos;
    // Declared last: it is built after the `dialogos` it is given and destroyed before them and
    // before the folder.
    std::unique_ptr<TFrmAssinAvulsos> janela;

    explicit Assinador(const QString &banco) : janela(std::make_unique<TFrmAssinAvulsos>(banco, dialogos))
    {
        // Shown at once because ocupada() and the tests rely on isVisible(), which is false for a
        // child of a window that is not shown.
        janela->show();
    }

    // Looks a widget up by type and object name, and gives null when none matches. Only ocupada()
    // checks for that; the tests use the result directly, so the object names of the window are
    // part of what they depend on.
    template <typename T> T *controle(const char *nome) const
    {
        return janela->findChild<T *>(QString::fromLatin1(nome));
    }

    // Gives the full path inside `pasta`, or an empty string when the PDF could not be made. The
    // window knows nothing of the document until abrir().
    QString documento(const QString &nome) const
    {
        const QString caminho = pasta.filePath(nome);
        return CriarPdf(caminho, 2) ? caminho : QString();
    }

    // Regular, visible files only: folders and hidden entries are left out. A test that must see
    // those lists the folder with its own filters.
    QStringList arquivosDaPasta() const { return QDir(pasta.path()).entryList(QDir::Files); }

    // Chooses `arquivo` through "Abrir arquivo".
    void abrir(const QString &arquivo)
    {
        // The answer has to be in place before the click, because click() runs the window's slot
        // before it returns.
        dialogos.arquivos = {arquivo};
        controle<QPushButton>("btnBrowseSource")->click();
    }

    // The busy indicator of the status line is shown.
    bool ocupada() const
    {
        // isVisible() also needs the window itself to be visible, so a window that closed after
        // signing counts as no longer busy, which is what ends the wait in assinar().
        const auto *indicador = controle<QProgressBar>("Ocupado");
        return indicador && indicador->isVisible();
    }

    // Presses "Assinar arquivo" and waits for the signature, made in a worker, to end.
    [[nodiscard]] bool assinar()
    {
        // True means only that the work ended within 60 seconds, not that a document was signed: a
        // refusal and an error also return true, and the caller tells them apart by the dialogs.
        // When the click fails before any work starts, the window is not busy and the wait ends at
        // once.
        controle<QPushButton>("btnOK")->click();
        // qWaitFor keeps processing events, without which the window could not learn that its
        // worker has finished.
        return QTest::qWaitFor([this] { return !ocupada(); }, 60000);
    }

    // `certificado` is an index of the visible list, not of the store: 0 chooses the placeholder,
    // that is, no certificate.
    [[nodiscard]] bool assinarCom(int certificado)
    {
        controle<QComboBox>("ComboBox1")->setCurrentIndex(certificado);
        return assinar();
    }
};

} // namespace

class TstAssinaturaAvulsa : public QObject {
    Q_OBJECT

    QTemporaryDir base_;
    QString temporaria_; // the process's temporary folder, to see what is left there
    // Declared after `base_`, so it is destroyed first and stops before the PKI folder it serves
    // from is deleted.
    ServidorDeRevogacao servidor_;
    PkiDeTeste::Pki pki_;

    // Looks for files left under the "sbb" prefix. The folder belongs to this process alone, so
    // files of other programs cannot disturb the result.
    QStringList restosTemporarios() const
    {
        return QDir(temporaria_).entryList({QStringLiteral("sbb*")}, QDir::Files);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(base_.isValid());
        // The temporary folder is redirected before any window exists. The comparison with
        // QDir::tempPath() confirms that Qt took the new value; otherwise the checks for leftovers
        // would look in the wrong folder and pass for nothing.
        temporaria_ = base_.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temporaria_));
        qputenv("TMPDIR", QFile::encodeName(temporaria_));
        QCOMPARE(QDir::tempPath(), temporaria_);
        // The order matters: the PKI is created with the server's port, so the server must be
        // listening first, and it can only be told its folder once the PKI exists.
        const quint16 porta = servidor_.iniciar();
        QVERIFY(porta != 0);
        pki_ = PkiDeTeste::Criar(base_.filePath(QStringLiteral("pki")), porta);
        QVERIFY(pki_.valida());
        servidor_.definirPasta(pki_.pasta);
    }

    // Runs before each test and each data row. The reset is done here and not at the end of the
    // tests that change the server, because a failed QVERIFY returns early and would skip it.
    void init()
    {
        servidor_.definirOcsp(ServidorDeRevogacao::Ocsp::Normal);
        servidor_.definirCrl(true);
    }

    // The visible list names the signers; the hidden twin also their issuers
    // and follows the visible one, which gives the author name.
    void listasDeCertificados()
    {
        Assinador a(pki_.nssdb());
        QCOMPARE(a.janela->windowTitle(), QStringLiteral("Assinador digital"));
        auto *visivel = a.controle<QComboBox>("ComboBox1");
        auto *gemea = a.controle<QComboBox>("cmbWindowsCertificates");
        auto *autor = a.controle<QLineEdit>("editAuthorName");
        // Each with its validity; the responders then mark the revoked one.
        const auto validoAte = [this](const char *nome) {
            // The date is the local one, which may differ from the UTC date: a validity ending on
            // 10/05 at 01:00 UTC reads 09/05 at UTC-3.
            return QStringLiteral("válido até ")
                   + Assinatura::ValidadeDe(pki_.der(QString::fromLatin1(nome))).fim.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
        };
        const auto item = [](const char *titular, const QString &situacao) {
            return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(titular), situacao);
        };
        // Compared right after the window opens, before any wait: the list is filled from the
        // store alone, and Carlos still shows his validity like the others.
        QCOMPARE(itens(visivel), (QStringList{Placeholder, item(PkiDeTeste::Ana, validoAte("ana")),
                                              item(PkiDeTeste::Bruno, validoAte("bruno")),
                                              item(PkiDeTeste::Carlos, validoAte("carlos"))}));
        // Today's date, because the PKI, with its revocation, was made in this same run.
        const QString revogado =
            QStringLiteral("revogado em ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // Polls while processing events, for up to 15 seconds, until the answer about Carlos
        // changes his item. The other items must keep their text and place.
        QTRY_COMPARE_WITH_TIMEOUT(itens(visivel),
                                  (QStringList{Placeholder, item(PkiDeTeste::Ana, validoAte("ana")),
                                               item(PkiDeTeste::Bruno, validoAte("bruno")),
                                               item(PkiDeTeste::Carlos, revogado)}),
                                  15000);
        const QString ac = QStringLiteral(", Issuer: Vortelan Teste AC Intermediaria");
        QCOMPARE(itens(gemea), (QStringList{Placeholder, QStringLiteral("Subject: ANA PAULA SOUZA") + ac,
                                            QStringLiteral("Subject: BRUNO LIMA") + ac,
                                            QStringLiteral("Subject: CARLOS REVOGADO") + ac}));
        // isHidden() tells that the widget itself was hidden, so it holds even though the window
        // is on screen.
        QVERIFY(gemea->isHidden());
        QVERIFY(autor->isHidden());
        QCOMPARE(visivel->currentIndex(), 0);
        QCOMPARE(gemea->currentIndex(), 0);
        QVERIFY(autor->text().isEmpty());
        QCOMPARE(a.controle<QComboBox>("cbReason")->currentText(), QStringLiteral("Autor do documento."));

        // The choice is made in the visible list only; the twin and the author must follow. The
        // author is the bare name, without the "Subject: " of the twin, and going back to item 0
        // must clear it.
        visivel->setCurrentIndex(2);
        QCOMPARE(gemea->currentIndex(), 2);
        QCOMPARE(autor->text(), QStringLiteral("BRUNO LIMA"));
        visivel->setCurrentIndex(0);
        QCOMPARE(gemea->currentIndex(), 0);
        QVERIFY(autor->text().isEmpty());
        // Neither filling the lists nor asking for the revocation status may raise a dialog.
        QVERIFY(a.dialogos.mostradas.isEmpty());
    }

    // A store without certificates, or one that cannot be opened, leaves the
    // placeholder only, and signing asks for a certificate.
    void repositorioSemCertificados_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::newRow("vazio") << true;
        QTest::newRow("inexistente") << false;
    }
    void repositorioSemCertificados()
    {
        QFETCH(bool, existe);
        QTemporaryDir pasta;
        const QString banco = pasta.filePath(QStringLiteral("nssdb"));
        if (existe) {
            // certutil needs the folder to exist, and the empty password keeps it from asking for
            // one. In the other row the folder is never created, so the path leads nowhere.
            QVERIFY(QDir().mkpath(banco));
            QCOMPARE(Executar(QStringLiteral("certutil"), {QStringLiteral("-N"), QStringLiteral("-d"),
                                                        QStringLiteral("sql:") + banco, QStringLiteral("--empty-password")})
                         .codigo,
                     0);
        }
        Assinador a(QStringLiteral("sql:") + banco);
        QCOMPARE(itens(a.controle<QComboBox>("ComboBox1")), QStringList{Placeholder});
        QCOMPARE(itens(a.controle<QComboBox>("cmbWindowsCertificates")), QStringList{Placeholder});
        // An empty store is no error. One that cannot be opened is reported once, as the window
        // opens, and the message must name the path.
        if (existe) {
            QVERIFY(a.dialogos.erros.isEmpty());
        } else {
            QCOMPARE(a.dialogos.erros.size(), 1);
            QVERIFY2(a.dialogos.erros[0].contains(banco), qPrintable(a.dialogos.erros[0]));
        }

        // Forgets the error of opening the store, so that the comparison after signing sees only
        // what signing reported.
        a.dialogos.erros.clear();
        const QString carta = a.documento(QStringLiteral("carta.pdf"));
        const QByteArray original = Ler(carta);
        a.abrir(carta);
        QVERIFY(a.assinar());
        QCOMPARE(a.dialogos.erros, QStringList{QStringLiteral("Nenhum certificado selecionado")});
        QVERIFY(a.janela->isVisible());
        QVERIFY(a.controle<QPushButton>("btnOK")->isEnabled());
        QCOMPARE(Ler(carta), original);
        QVERIFY(restosTemporarios().isEmpty());
    }

    // The signed document replaces the chosen one under its name; the working
    // copy beside it is gone.
    void assinaODocumento_data()
    {
        QTest::addColumn<bool>("digitar");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("reason");
        QTest::newRow("motivo inicial") << false << QString() << QStringLiteral("Autor do documento.");
        QTest::newRow("motivo digitado") << true << QStringLiteral("Cobrança de título")
                                         << QStringLiteral("Cobrança de título");
        QTest::newRow("motivo vazio") << true << QString() << QString();
        QTest::newRow("sem motivo") << true << QStringLiteral("<none>") << SemMotivo;
    }
    void assinaODocumento()
    {
        QFETCH(bool, digitar);
        QFETCH(QString, motivo);
        QFETCH(QString, reason);
        Assinador a(pki_.nssdb());
        const QString carta = a.documento(QStringLiteral("carta.PDF"));
        const QByteArray original = Ler(carta);

        a.abrir(carta);
        // The copy's name puts "assinar" between the base name and the extension, whose case is
        // kept: carta.PDF gives cartaassinar.PDF.
        const QString copia = a.pasta.filePath(QStringLiteral("cartaassinar.PDF"));
        QCOMPARE(a.janela->arquivo, carta);
        QCOMPARE(a.janela->arquivonovo, copia);
        QCOMPARE(Ler(copia), original);
        // The source field holds the working copy and the destination field the document the user
        // chose, since the signature is made from the copy and written over the original.
        QCOMPARE(a.controle<QLineEdit>("editSource")->text(), copia);
        QCOMPARE(a.controle<QLineEdit>("editDestination")->text(), carta);
        QVERIFY(!a.janela->lotes);
        // A second press keeps the document: no file dialog.
        a.controle<QPushButton>("btnBrowseSource")->click();
        QCOMPARE(a.dialogos.mostradas, QStringList{QStringLiteral("Abrir arquivo")});

        if (digitar)
            a.controle<QComboBox>("cbReason")->setCurrentText(motivo);
        QVERIFY(a.assinarCom(1));

        // Success closes the window, but the object lives on in `janela`, so its result and status
        // can still be read.
        QVERIFY(!a.janela->isVisible());
        QCOMPARE(a.janela->result(), int(QDialog::Accepted));
        QCOMPARE(a.dialogos.mostradas, (QStringList{QStringLiteral("Abrir arquivo"), Sucesso}));
        QVERIFY(a.dialogos.erros.isEmpty());
        QCOMPARE(a.janela->situacao(), QStringLiteral("Documento assinado com sucesso."));
        QCOMPARE(a.arquivosDaPasta(), QStringList{QStringLiteral("carta.PDF")});
        QVERIFY(restosTemporarios().isEmpty());

        // The signature is appended: the bytes of the original must remain, unchanged, as the
        // beginning of the signed file.
        QVERIFY(Ler(carta).startsWith(original));
        QVERIFY(QpdfAceita(carta));
        const QString verificacao = Pdfsig(carta, pki_.nssdb());
        QVERIFY2(verificacao.contains(QStringLiteral("Signature Type: ETSI.CAdES.detached")), qPrintable(verificacao));
        QVERIFY2(verificacao.contains(QStringLiteral("Signature Validation: Signature is Valid.")),
                 qPrintable(verificacao));
        QVERIFY(verificacao.contains(QStringLiteral("Signer Certificate Common Name: ANA PAULA SOUZA")));
        // A list of one reason also shows that the document was signed exactly once.
        QCOMPARE(MotivosDasAssinaturas(carta), QStringList{reason});
    }

    // Revocation addresses that do not answer are told on the status line,
    // not in a dialog: the signature is made without their data.
    void revogacaoSemResposta()
    {
        // Both sources are turned off, because with the responders alone failing the lists would
        // supply the data.
        servidor_.definirOcsp(ServidorDeRevogacao::Ocsp::Erro500);
        servidor_.definirCrl(false);
        Assinador a(pki_.nssdb());
        const QString carta = a.documento(QStringLiteral("carta.pdf"));
        a.abrir(carta);
        QVERIFY(a.assinarCom(1));
        QCOMPARE(a.dialogos.mostradas, (QStringList{QStringLiteral("Abrir arquivo"), Sucesso}));
        // The trailing space matters: it shows that something follows the success sentence, namely
        // the warnings with the addresses that failed.
        QVERIFY(a.janela->situacao().startsWith(QStringLiteral("Documento assinado com sucesso. ")));
        QVERIFY2(a.janela->situacao().contains(QStringLiteral("127.0.0.1")), qPrintable(a.janela->situacao()));
        QVERIFY(Pdfsig(carta, pki_.nssdb()).contains(QStringLiteral("Signature is Valid.")));
    }

    // The signature runs in a worker: while it waits on a responder that
    // accepts the connection and never answers, the window's thread goes on
    // (its timer fires) and the window is busy, its controls off and closing
    // refused. The signature then ends as with a responder that is down.
    void janelaLivreDuranteAAssinatura()
    {
        servidor_.definirOcsp(ServidorDeRevogacao::Ocsp::Silencio);
        Assinador a(pki_.nssdb());
        const QString carta = a.documento(QStringLiteral("carta.pdf"));
        a.abrir(carta);
        a.controle<QComboBox>("ComboBox1")->setCurrentIndex(1);
        // The controls that must stay disabled for as long as the signature runs.
        const QList<QWidget *> controles = {
            a.controle<QPushButton>("btnBrowseSource"), a.controle<QComboBox>("ComboBox1"),
            a.controle<QComboBox>("cbReason"),          a.controle<QCheckBox>("CheckBox1"),
            a.controle<QCheckBox>("CheckBox2"),         a.controle<QCheckBox>("CheckBox4"),
            a.controle<QPushButton>("btnOK"),           a.controle<QPushButton>("btnCancel")};
        int batidasOcupada = 0;
        QStringList ativos;
        QTimer relogio;
        relogio.setInterval(20);
        // The timer runs in the window's thread, so a tick that finds the window busy proves that
        // the thread was not blocked. Once the success dialog is recorded the signing is over, and
        // the state of the controls no longer counts.
        connect(&relogio, &QTimer::timeout, this, [&] {
            if (a.dialogos.mostradas.contains(Sucesso))
                return;
            if (a.ocupada())
                ++batidasOcupada;
            for (QWidget *c : controles) {
                // Names are gathered here and checked after the wait, since a QVERIFY inside the
                // lambda would return only from the lambda. Each name is kept once, however many
                // ticks see it.
                if (c->isEnabled() && !ativos.contains(c->objectName()))
                    ativos.append(c->objectName());
            }
        });
        // Started before the click, yet its ticks need the event loop, which this test first turns
        // in qWaitFor, when the window is already busy. The controls enabled before signing are
        // therefore not recorded.
        relogio.start();

        a.controle<QPushButton>("btnOK")->click();
        // click() has returned with the signature still under way. close() returns false when the
        // window refuses the close event.
        QVERIFY(a.ocupada());
        QVERIFY(!a.dialogos.mostradas.contains(Sucesso));
        QVERIFY(!a.janela->close());
        QVERIFY(a.janela->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return !a.ocupada(); }, 60000));
        relogio.stop();

        // One tick is enough. At 20 ms, a wait of 5000 ms has room for about 250, but a loaded
        // machine may deliver far fewer.
        QVERIFY(batidasOcupada > 0);
        QVERIFY2(ativos.isEmpty(), qPrintable(ativos.join(u' ')));
        QCOMPARE(a.dialogos.mostradas, (QStringList{QStringLiteral("Abrir arquivo"), Sucesso}));
        QVERIFY(!a.janela->isVisible());
        // The first warning must come right after the success sentence. It carries the server's
        // port, which is picked anew in each run.
        const QString semResposta =
            QStringLiteral("Não foi possível consultar a revogação em http://127.0.0.1:%1/ocsp: sem resposta em 5000 ms")
                .arg(servidor_.porta());
        QVERIFY2(a.janela->situacao().startsWith(QStringLiteral("Documento assinado com sucesso. ") + semResposta),
                 qPrintable(a.janela->situacao()));
        QVERIFY(Pdfsig(carta, pki_.nssdb()).contains(QStringLiteral("Signature is Valid.")));
    }

    // A store with a password: it is asked once, from the window's thread,
    // before the signature starts in the worker.
    void senhaPedidaNaJanela()
    {
        Assinador a(pki_.nssdbComSenha());
        // Set after the window is built: listing the certificates of this store asks for no
        // password.
        a.dialogos.senhas = {QString::fromLatin1(PkiDeTeste::SenhaDaLojaComSenha)};
        const QString carta = a.documento(QStringLiteral("carta.pdf"));
        a.abrir(carta);
        QVERIFY(a.assinarCom(1));

        // Three entries in order: the file dialog, the password, the success. A second prompt
        // would make it four.
        QCOMPARE(a.dialogos.mostradas.size(), 3);
        QVERIFY2(a.dialogos.mostradas[1].startsWith(QStringLiteral("Senha de ")), qPrintable(a.dialogos.mostradas[1]));
        QCOMPARE(a.dialogos.mostradas.last(), Sucesso);
        // One entry, equal to the window's thread, checks both that there was a single prompt and
        // that it did not come from the worker.
        QCOMPARE(a.dialogos.threadsDasSenhas, QList<QThread *>{a.janela->thread()});
        QVERIFY(Pdfsig(carta, pki_.nssdb()).contains(QStringLiteral("Signature is Valid.")));
    }

    // Failures the user can correct: nothing changes, the window stays open
    // and "Assinar arquivo" can be pressed again.
    void falhaQueMantemAJanela_data()
    {
        // `caso` is not just a label: the test body compares it to decide which condition to leave
        // unmet.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem documento") << "sem documento"
                                       << QStringLiteral("Falha ao criar arquivo temporário para assinar.");
        QTest::newRow("encriptado") << "encriptado" << QStringLiteral("Não é possível assinar documento encriptado.");
        QTest::newRow("sem certificado") << "sem certificado" << QStringLiteral("Nenhum certificado selecionado");
    }
    void falhaQueMantemAJanela()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        Assinador a(pki_.nssdb());
        // Stays empty when no document is chosen, and the checks on files further down are skipped
        // for that row.
        QString carta;
        QByteArray original;
        if (caso != QStringLiteral("sem documento")) {
            carta = a.documento(QStringLiteral("carta.pdf"));
            if (caso == QStringLiteral("encriptado")) {
                // The encrypted file has to be called carta.pdf, so the plain one of that name
                // makes way for it. claro.pdf is removed too, because the last check expects a
                // single file in the folder.
                const QString claro = a.documento(QStringLiteral("claro.pdf"));
                QVERIFY(QFile::remove(carta));
                QVERIFY(Encriptar(claro, carta));
                QVERIFY(QFile::remove(claro));
            }
            original = Ler(carta);
            a.abrir(carta);
        }
        // The other rows choose a valid certificate, so that the document is the only reason to
        // fail.
        QVERIFY(a.assinarCom(caso == QStringLiteral("sem certificado") ? 0 : 1));

        QCOMPARE(a.dialogos.erros, QStringList{mensagem});
        QVERIFY(a.janela->isVisible());
        auto *ok = a.controle<QPushButton>("btnOK");
        QVERIFY(ok->isEnabled() && ok->isVisible());
        QVERIFY(restosTemporarios().isEmpty());
        if (!carta.isEmpty()) {
            QCOMPARE(Ler(carta), original);
            // The working copy must still be there, untouched, for the signature to be tried
            // again.
            QCOMPARE(Ler(a.janela->arquivonovo), original);
        }

        // "Sair" takes the working copy away.
        a.controle<QPushButton>("btnCancel")->click();
        QVERIFY(!a.janela->isVisible());
        if (!carta.isEmpty())
            QCOMPARE(a.arquivosDaPasta(), QStringList{QStringLiteral("carta.pdf")});
    }

    // A failure of the signature itself closes the window and leaves the
    // document as it was.
    void falhaDaAssinatura_data()
    {
        // Each row has one cause of failure: an unreadable document with a store that needs no
        // password, or a good document with a store whose password is not given.
        QTest::addColumn<bool>("ilegivel");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("senha não informada")
            << false << QStringLiteral("Erro A senha do repositório de certificados não foi informada: nada foi assinado.");
        QTest::newRow("documento ilegível") << true << QStringLiteral("Erro Não foi possível ler o documento PDF.");
    }
    void falhaDaAssinatura()
    {
        QFETCH(bool, ilegivel);
        QFETCH(QString, mensagem);
        // No password is scripted: the store's prompt is cancelled.
        Assinador a(ilegivel ? pki_.nssdb() : pki_.nssdbComSenha());
        QString carta = a.pasta.filePath(QStringLiteral("carta.txt"));
        if (ilegivel) {
            QFile f(carta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("apenas texto\n");
        } else {
            carta = a.documento(QStringLiteral("carta.pdf"));
        }
        const QByteArray original = Ler(carta);
        a.abrir(carta);
        QVERIFY(a.assinarCom(1));

        QCOMPARE(a.dialogos.erros, QStringList{mensagem});
        QVERIFY(!a.dialogos.mostradas.contains(Sucesso));
        QCOMPARE(a.janela->situacao(), QStringLiteral("Erro."));
        // Unlike the failures the user can correct, this one closes the window, and the working
        // copy must be gone without "Sair" being pressed.
        QVERIFY(!a.janela->isVisible());
        QCOMPARE(Ler(carta), original);
        QCOMPARE(a.arquivosDaPasta(), QStringList{QFileInfo(carta).fileName()});
        QVERIFY(restosTemporarios().isEmpty());
    }

    // A revoked certificate signs nothing: the user reads which, since when
    // and who says so, and the document stays as it was.
    void certificadoRevogadoNaoAssina()
    {
        Assinador a(pki_.nssdb());
        const QString carta = a.documento(QStringLiteral("carta.pdf"));
        const QByteArray original = Ler(carta);
        a.abrir(carta);
        // Item 3 is Carlos. The responders answer normally here, so the message must name the OCSP
        // address and not the list.
        QVERIFY(a.assinarCom(3));
        QCOMPARE(a.dialogos.erros.size(), 1);
        // Compared only up to the date, since the time of day that follows in the message cannot
        // be known beforehand.
        const QString esperado = QStringLiteral("Erro O certificado \"CARLOS REVOGADO\" foi revogado em ")
                                 + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        QVERIFY2(a.dialogos.erros.first().startsWith(esperado), qPrintable(a.dialogos.erros.first()));
        QVERIFY2(a.dialogos.erros.first().contains(QStringLiteral("segundo o respondedor OCSP http://127.0.0.1:%1/ocsp")
                                                        .arg(servidor_.porta())),
                 qPrintable(a.dialogos.erros.first()));
        QVERIFY(!a.dialogos.mostradas.contains(Sucesso));
        QCOMPARE(a.janela->situacao(), QStringLiteral("Erro."));
        QCOMPARE(Ler(carta), original);
        QCOMPARE(a.arquivosDaPasta(), QStringList{QFileInfo(carta).fileName()});
        QVERIFY(restosTemporarios().isEmpty());
    }

    // The document cannot be replaced: while the window was open a folder
    // took its name, with the document inside. The user is told, the folder
    // keeps what it holds and no partial file is left beside it.
    void documentoQueNaoPodeSerSubstituido()
    {
        Assinador a(pki_.nssdb());
        const QString carta = a.documento(QStringLiteral("carta.pdf"));
        const QByteArray original = Ler(carta);
        a.abrir(carta);
        // A path inside a folder that does not exist yet: carta.pdf/carta.pdf.
        const QString guardada = QDir(carta).filePath(QStringLiteral("carta.pdf"));
        const QString deLado = a.pasta.filePath(QStringLiteral("movida.pdf"));
        // The file is moved aside first because mkdir() fails while the name is taken. The window
        // already has its working copy, so the signature itself can be made and only the
        // replacement fails.
        QVERIFY(QFile::rename(carta, deLado));
        QVERIFY(QDir().mkdir(carta));
        QVERIFY(QFile::rename(deLado, guardada));
        QVERIFY(a.assinarCom(1));

        QCOMPARE(a.dialogos.erros.size(), 1);
        QVERIFY2(a.dialogos.erros[0].startsWith(QStringLiteral("Falha ao salvar arquivo.\n\n")),
                 qPrintable(a.dialogos.erros[0]));
        QVERIFY2(a.dialogos.erros[0].contains(carta), qPrintable(a.dialogos.erros[0]));
        QVERIFY(!a.dialogos.mostradas.contains(Sucesso));
        QCOMPARE(a.janela->situacao(), QStringLiteral("Erro."));
        QVERIFY(!a.janela->isVisible());
        QVERIFY(QFileInfo(carta).isDir());
        // Hidden entries are included so that a partial file with a leading dot would be seen as
        // well. The same name is expected at both levels: here it is the document, and in the
        // outer folder it is the directory.
        QCOMPARE(QDir(carta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("carta.pdf")});
        QCOMPARE(Ler(guardada), original);
        QCOMPARE(QDir(a.pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("carta.pdf")});
        QVERIFY(restosTemporarios().isEmpty());
    }
};

// Supplies main() with the application object that widgets need. The .moc is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstAssinaturaAvulsa)
#include "tst_assinatura_avulsa.moc"
