// The video manual window of a logged-in presenter: rows published with
// vortelan-admin, the searches, the embedded browser against a page served
// by the test on 127.0.0.1, the addresses given to the browser and the
// clipboard, and a row that would lead elsewhere.
#include "abertos.h"
#include "janela_logada.h"
#include "servidor_http_local.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QMenu>
#include <QTableView>
#include "help/gui/reprodutor_de_video.h"
#include <unistd.h>

using namespace ServidorDeTeste;

class TstJanelaDoManual : public QObject {
    Q_OBJECT

    JanelaLogada s_;
    Abertos abertos_;
    ServidorHttpLocal paginas_;
    QString marca_;
    QList<qint64> linhas_;

    Tfrmmanuaison *abrir()
    {
        s_.janela->findChild<QAction *>(QStringLiteral("ManualemVideo1"))->trigger();
        Tfrmmanuaison *janela = s_.janela->janelaDoManual();
        if (!janela)
            return nullptr;
        QSignalSpy lidos(janela, &Tfrmmanuaison::manuaisLidos);
        return lidos.wait(20000) ? janela : nullptr;
    }

    static QStringList assuntos(const Tfrmmanuaison &janela)
    {
        QStringList a;
        for (const Manual &m : janela.modelo().manuais())
            a.append(m.assunto);
        return a;
    }

    // Selects the row of the subject, through the search field and button.
    static bool escolher(Tfrmmanuaison &janela, const QString &assunto)
    {
        janela.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(assunto);
        janela.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        const QModelIndex i = janela.findChild<QTableView *>(QStringLiteral("DBGrid1"))->currentIndex();
        return i.isValid() && janela.modelo().manuais()[i.row()].assunto == assunto;
    }

    static QPushButton *botao(const Tfrmmanuaison &janela, const char *nome)
    {
        return janela.findChild<QPushButton *>(QString::fromLatin1(nome));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(disponivel());
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &abertos_, "abrir");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &abertos_, "abrir");
        marca_ = usuarioUnico(QStringLiteral("JM"));
        const std::tuple<QString, QString, QString> linhas[] = {
            {marca_ + QStringLiteral(" EMITIR BOLETO"), QStringLiteral("BOLETO 100% PAGO"), QStringLiteral("boleto")},
            {marca_ + QStringLiteral(" FALA ENTRE ASPAS"), QStringLiteral("ASPAS CAMPO_X"), QStringLiteral("a\"b")},
            {marca_ + QStringLiteral(" OUTRO SITIO"), QStringLiteral("OUTRO"), QStringLiteral("https://mal.exemplo/x")},
        };
        for (const auto &[assunto, chaves, url] : linhas) {
            const ProcessoExecutado e = Admin(IniDoAdmin(arquivoDeConfiguracao()),
                                              {QStringLiteral("manual"), QStringLiteral("adicionar"), QStringLiteral("--Assunto"),
                                               assunto, QStringLiteral("--Pchaves"), marca_ + u' ' + chaves,
                                               QStringLiteral("--URL"), url});
            QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
            linhas_.append(e.saida.section(QStringLiteral("Cbu "), 1).section(u')', 0, 0).toLongLong());
        }
        Configuracao c = configuracao();
        c.urlVideos = paginas_.base();
        QVERIFY(s_.abrir(c));
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        for (qint64 cbu : linhas_)
            Admin(IniDoAdmin(arquivoDeConfiguracao()), {QStringLiteral("manual"), QStringLiteral("remover"),
                                                        QStringLiteral("--Cbu"), QString::number(cbu)});
    }

    // The list from the server in two columns, the first 360 pixels wide;
    // a keyword no row holds leaves the grid empty under "Cancelar busca",
    // which brings every row back; the typed "%" and "_" match themselves.
    void buscas()
    {
        Tfrmmanuaison *janela = abrir();
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Manual online"));
        auto *grade = janela->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        QCOMPARE(grade->columnWidth(0), 360);
        QCOMPARE(janela->modelo().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Palavras Chave"));
        // Other tests add and remove rows of their own on the same server meanwhile: only this test's count.
        const QStringList meus = assuntos(*janela).filter(marca_);
        QCOMPARE(meus.size(), 3);
        QVERIFY(meus.contains(marca_ + QStringLiteral(" EMITIR BOLETO")));

        auto *porPalavra = botao(*janela, "Button2");
        auto *busca = janela->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        QSignalSpy lidos(janela, &Tfrmmanuaison::manuaisLidos);
        busca->setText(marca_ + QStringLiteral(" NENHUMA"));
        porPalavra->click();
        QVERIFY(lidos.wait(20000));
        QCOMPARE(janela->modelo().rowCount(), 0);
        QCOMPARE(porPalavra->text(), QStringLiteral("Cancelar busca"));
        porPalavra->click();
        QVERIFY(lidos.wait(20000));
        QCOMPARE(assuntos(*janela).filter(marca_), meus);
        QCOMPARE(porPalavra->text(), QStringLiteral("Pesquisar por palavras chave"));

        for (const auto &[digitado, achado] : {std::pair(QStringLiteral("100%"), QStringLiteral(" EMITIR BOLETO")),
                                              std::pair(QStringLiteral("CAMPO_X"), QStringLiteral(" FALA ENTRE ASPAS"))}) {
            busca->setText(digitado);
            porPalavra->click();
            QVERIFY(lidos.wait(20000));
            QStringList daMarca = assuntos(*janela).filter(marca_);
            QCOMPARE(daMarca, QStringList{marca_ + achado});
            porPalavra->click();
            QVERIFY(lidos.wait(20000));
        }

        QVERIFY(escolher(*janela, marca_ + QStringLiteral(" FALA ENTRE ASPAS")));
        QVERIFY(!escolher(*janela, marca_ + QStringLiteral(" NÃO HÁ")));
        janela->close();
    }

    // The embedded browser plays the page of the row; "Voltar a pesquisa"
    // leaves it on about:blank; right clicks open no menu.
    void videoNoVisualizador()
    {
        Tfrmmanuaison *janela = abrir();
        QVERIFY(janela);
        janela->show();
        QVERIFY(escolher(*janela, marca_ + QStringLiteral(" EMITIR BOLETO")));
        botao(*janela, "Button3")->click();
        QVERIFY(janela->mostrandoVideo());
        ReprodutorDeVideo *navegador = janela->reprodutor();
        QVERIFY(navegador);
        QVERIFY(QTest::qWaitFor([navegador] { return navegador->titulo() == u"Vídeo boleto"; }, 60000));
        QVERIFY(paginas_.pedidos.contains(QStringLiteral("/videos/index.php?videos=boleto")));

        QWidget *pagina = navegador->widget()->focusProxy() ? navegador->widget()->focusProxy() : navegador->widget();
        const QPoint meio = pagina->rect().center();
        QTest::mouseClick(pagina, Qt::RightButton, {}, meio);
        QTest::mouseDClick(pagina, Qt::RightButton, {}, meio);
        QTest::qWait(200);
        QVERIFY(!QApplication::activePopupWidget());

        botao(*janela, "Button7")->click();
        QVERIFY(!janela->mostrandoVideo());
        QVERIFY(QTest::qWaitFor([navegador] { return navegador->endereco() == QUrl(QStringLiteral("about:blank")); }, 20000));
        janela->close();
    }

    // The double quote reaches the embedded browser as stored, and the
    // system's browser and the clipboard as %22.
    void aspasNoEndereco()
    {
        Tfrmmanuaison *janela = abrir();
        QVERIFY(janela);
        QVERIFY(escolher(*janela, marca_ + QStringLiteral(" FALA ENTRE ASPAS")));
        const QString esperado = paginas_.base() + QStringLiteral("/videos/index.php?videos=a%22b");
        abertos_.urls.clear();
        botao(*janela, "Button4")->click();
        QCOMPARE(abertos_.urls.size(), 1);
        QCOMPARE(abertos_.urls.first().toString(QUrl::FullyEncoded), esperado);
        botao(*janela, "Button5")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), esperado);
        botao(*janela, "Button3")->click();
        ReprodutorDeVideo *navegador = janela->reprodutor();
        QVERIFY(navegador);
        QVERIFY(QTest::qWaitFor([navegador] { return navegador->titulo() == u"Vídeo a\"b"; }, 60000));
        QCOMPARE(navegador->endereco().query(QUrl::FullyDecoded), QStringLiteral("videos=a\"b"));
        janela->close();
    }

    // When the embedded browser's engine cannot run (here its page process is
    // made to crash), the video opens in the system's browser with a note,
    // and so does every later one.
    void semVisualizador()
    {
        Tfrmmanuaison *janela = abrir();
        QVERIFY(janela);
        QVERIFY(escolher(*janela, marca_ + QStringLiteral(" EMITIR BOLETO")));
        botao(*janela, "Button3")->click();
        ReprodutorDeVideo *navegador = janela->reprodutor();
        QVERIFY(navegador);
        abertos_.urls.clear();
        s_.dialogos.mostradas.clear();
        navegador->carregar(QUrl(QStringLiteral("chrome://crash")));
        QVERIFY(QTest::qWaitFor([this] { return !abertos_.urls.isEmpty(); }, 60000));
        const QUrl pagina(paginas_.base() + QStringLiteral("/videos/index.php?videos=boleto"));
        QCOMPARE(abertos_.urls, QList<QUrl>{pagina});
        QVERIFY(!janela->mostrandoVideo());
        QVERIFY(s_.dialogos.mostradas.join(u' ').contains(QStringLiteral("aberto no navegador")));
        QVERIFY(QTest::qWaitFor([janela] { return !janela->reprodutor(); }, 5000));
        botao(*janela, "Button3")->click();
        QCOMPARE(abertos_.urls, (QList<QUrl>{pagina, pagina}));
        QVERIFY(!janela->mostrandoVideo());
        janela->close();
    }

    // A row whose identifier is a whole other address is not opened anywhere,
    // and the user reads why.
    void enderecoDeFora()
    {
        Tfrmmanuaison *janela = abrir();
        QVERIFY(janela);
        QVERIFY(escolher(*janela, marca_ + QStringLiteral(" OUTRO SITIO")));
        abertos_.urls.clear();
        s_.dialogos.mostradas.clear();
        const qsizetype pedidos = paginas_.pedidos.size();
        for (const char *nome : {"Button3", "Button4", "Button5"})
            botao(*janela, nome)->click();
        QVERIFY(abertos_.urls.isEmpty());
        QVERIFY(!janela->mostrandoVideo());
        QCOMPARE(s_.dialogos.mostradas.size(), 3);
        QVERIFY(s_.dialogos.mostradas.first().contains(QStringLiteral("não foi aberto")));
        QTest::qWait(200);
        QCOMPARE(paginas_.pedidos.size(), pedidos);
        janela->close();
    }
};

int main(int argc, char **argv)
{
    // The player's plugin, where the build puts it beside the program.
    qputenv("VORTELAN_PLUGINS", VORTELAN_PASTA_DO_PROGRAMA);
    // As the program does before its application exists: as root the
    // embedded browser runs without its sandbox.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    TstJanelaDoManual teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_janela_do_manual.moc"
