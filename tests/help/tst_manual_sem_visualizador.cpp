// The video manual where the embedded player cannot be loaded (here its
// plugin is nowhere to be found): the video opens in the system's browser,
// with a note, and the window keeps working.
#include "abertos.h"
#include "help/gui/reprodutor_de_video.h"
#include "janela_logada.h"

#include <QAction>
#include <QDesktopServices>

using namespace ServidorDeTeste;

// Follows one video from the manual's window to the system's browser when the player plugin cannot
// be loaded. The set-up adds a row by running the admin program and opens a logged-in window whose
// video base is a sample host. A handler for https addresses stands in for the browser and records
// what would have been opened. The test then drives the window by its object names and checks the
// address, the message shown and the error logged.
class TstManualSemVisualizador : public QObject {
    Q_OBJECT

    JanelaLogada s_;
    Abertos abertos_;
    // Id of the row added by the set-up; it finds the row in the window's model and removes it at
    // the end.
    qint64 linha_ = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(disponivel());
        // QDesktopServices now passes https addresses to the slot abrir instead of starting a
        // browser. Other schemes are not caught.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &abertos_, "abrir");
        const QString assunto = usuarioUnico(QStringLiteral("SEMVISUALIZADOR"));
        const ProcessoExecutado e =
            Admin(IniDoAdmin(arquivoDeConfiguracao()), {QStringLiteral("manual"), QStringLiteral("adicionar"),
                                                        QStringLiteral("--Assunto"), assunto, QStringLiteral("--Pchaves"),
                                                        QStringLiteral("TESTE"), QStringLiteral("--URL"), QStringLiteral("abc")});
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        // Takes the id out of the program's printed text: from "(Cbu 57)" the first section leaves
        // "57)" and the second "57". Text without "Cbu " would give 0.
        linha_ = e.saida.section(QStringLiteral("Cbu "), 1).section(u')', 0, 0).toLongLong();
        Configuracao c = configuracao();
        c.urlVideos = QStringLiteral("videos.exemplo.com.br");
        QVERIFY(s_.abrir(c));
    }

    void cleanupTestCase()
    {
        // The handler points at a member of this object, so it is unregistered before the object
        // goes away.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        Admin(IniDoAdmin(arquivoDeConfiguracao()),
              {QStringLiteral("manual"), QStringLiteral("remover"), QStringLiteral("--Cbu"), QString::number(linha_)});
    }

    void noNavegadorDoSistema()
    {
        QString motivo;
        // The condition for the whole test: if the plugin did load here, the fallback to the
        // browser would not be exercised.
        QVERIFY(!CarregarReprodutor(&motivo));
        QVERIFY(motivo.contains(QStringLiteral("vortelan_reprodutor")));
        s_.janela->findChild<QAction *>(QStringLiteral("ManualemVideo1"))->trigger();
        Tfrmmanuaison *janela = s_.janela->janelaDoManual();
        QVERIFY(janela);
        QSignalSpy lidos(janela, &Tfrmmanuaison::manuaisLidos);
        // The rows are read after the window opens, so the model is searched only once the signal
        // has come, with up to 20 seconds allowed.
        QVERIFY(lidos.wait(20000));
        const auto &manuais = janela->modelo().manuais();
        const auto linha = std::find_if(manuais.cbegin(), manuais.cend(), [this](const Manual &m) { return m.cbu == linha_; });
        QVERIFY(linha != manuais.cend());
        janela->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(linha->assunto);
        janela->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        janela->findChild<QPushButton *>(QStringLiteral("Button3"))->click();
        // Comparing the whole list also proves that the address was opened just once. The base has
        // no scheme and becomes https, the one the handler catches.
        QCOMPARE(abertos_.urls,
                 QList<QUrl>{QUrl(QStringLiteral("https://videos.exemplo.com.br/videos/index.php?videos=abc"))});
        QVERIFY(!janela->mostrandoVideo());
        QVERIFY(!janela->reprodutor());
        QVERIFY(s_.dialogos.mostradas.join(u' ').contains(QStringLiteral("aberto no navegador")));
        QVERIFY(s_.logs.erros().join(u' ').contains(QStringLiteral("não pôde ser carregado")));
        janela->close();
    }
};

QTEST_MAIN(TstManualSemVisualizador)
#include "tst_manual_sem_visualizador.moc"
