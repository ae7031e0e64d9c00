// The returns window of a logged-in presenter, on rows the notary's office
// published on the test server.
#include "base/cifra.h"
#include "abertos.h"
#include "janela_logada.h"
#include "retornos/core/exportacao_de_retornos.h"
#include "retornos/gui/TfrmFebraVerTitu1.h"
#include "retornos/gui/modelo_dos_retornos.h"

#include <QAction>
#include "reports/core/saida_pdf.h"
#include "reports/gui/janela_de_visualizacao.h"

#include "retornos/gui/resumo_dos_retornos.h"

#include <QChartView>
#include <QComboBox>
#include <QTimer>
#include <QDesktopServices>
#include <QTableView>

using namespace ServidorDeTeste;

// The tests share one login and one set of rows, both prepared in initTestCase. Those going
// through abrirRetornos open the window from the main window's action, wait for its rows and close
// it at the end. Scripted dialog answers and recorded messages outlive a test, so a test that
// counts messages clears them first.
class TstJanelaDeRetornos : public QObject {
    Q_OBJECT

    std::optional<Configuracao> configuracao_;
    JanelaLogada s_;
    // Receives each file URL that would otherwise go to the desktop. exportacaoDoFiltro looks at
    // the first entry and does not clear the list, so a test placed before it must not leave a URL
    // here.
    Abertos abertos_;
    // Four random digits from 1000 to 9998, so it can never equal the "0000" used for the other
    // presenter.
    QString codigo_;
    QString praca_;

    // Publishes rows with vortelan-admin, as the notary's office does; a
    // debtor "!" is then damaged in the table, as a bad copy would leave it.
    void publicar(const QList<QStringList> &linhas)
    {
        // The folder goes with its contents when this method returns, so the import has to finish
        // inside it.
        QTemporaryDir pasta;
        const QString csv = pasta.filePath(QStringLiteral("retornos.csv"));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The rows must follow this column order: below, l[1] is Apres, l[2] Protocolo and l[5]
        // Devedor. Values are joined without quoting, so one holding ";" would shift the columns
        // after it.
        f.write("Praca;Apres;Protocolo;DataProtoc;Situacao;Devedor;Diligencia;ValorProt;OutrasInf\n");
        for (const QStringList &l : linhas)
            f.write(l.join(u';').toUtf8() + '\n');
        // Writes are buffered; closing puts them on disk before the other process reads the file.
        f.close();
        // A failed check leaves only this method, not its caller. Publishing is the last step of
        // initTestCase, so nothing there runs on without the rows.
        const ProcessoExecutado e = Admin(IniDoAdmin(arquivoDeConfiguracao()), {"retorno", "importar", csv});
        QVERIFY2(e.codigo == 0, qPrintable(e.tudo()));
        const Configuracao admin = Configuracao::Ler(IniDoAdmin(arquivoDeConfiguracao()));
        BancoDeDados banco = BancoDeDados::Servidor(admin, admin.bancoContas, nullptr, nullptr);
        banco.conectar();
        // The damage needs a second pass, after the import has created the rows. The UPDATE
        // matches code and protocol but not the city, so the two together must be unique among the
        // published rows.
        for (const QStringList &l : linhas) {
            if (l[5] == u"!")
                banco.executar(QStringLiteral("UPDATE retorno SET Devedor = 'v1:estragado' WHERE Apres = ? AND Protocolo = ?"),
                               {l[1], l[2]});
        }
    }

    // Returns the window only once its rows are loaded, or null when it did not open or took over
    // 30 seconds. Callers check for null before using it.
    Tfrmretornos *abrirRetornos()
    {
        s_.janela->findChild<QAction *>(QStringLiteral("Retornodettulos1"))->trigger();
        Tfrmretornos *janela = s_.janela->janelaDeRetornos();
        if (!janela)
            return nullptr;
        // The spy exists before the state is checked. If loading has already ended, the wait is
        // skipped, as the signal would not come again and the 30 seconds would run out.
        QSignalSpy fim(janela, &Tfrmretornos::carregado);
        if (janela->carregando() && !fim.wait(30000))
            return nullptr;
        return janela;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(disponivel());
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &abertos_, "abrir");
        configuracao_ = configuracao();
        // The mark goes into both the code and the cities, keeping these rows apart from those of
        // a run that drew another number. The upper bound is exclusive.
        const QString marca = QString::number(QRandomGenerator::global()->bounded(1000, 9999));
        codigo_ = marca;
        // The account holds the city with its accent while the rows are published without it, so
        // the listing finds them only if the window matches the two spellings.
        praca_ = QStringLiteral("SÃO MIGUEL ") + marca;
        QVERIFY(s_.abrir(*configuracao_, {{QStringLiteral("Codigo"), codigo_}, {QStringLiteral("Praca"), praca_}}));
        const QString cidade = QStringLiteral("SAO MIGUEL ") + marca;
        // Published out of date order, with two date formats and both decimal marks, so that
        // sorting and reading are put to the test. Of the five rows, only P1, P2 and P3 match both
        // code and city.
        publicar({
            {cidade, codigo_, "P3", "09/03/2024", "PAGO", "JOSÉ DA SILVA", "25", "1234,56", ""},
            {cidade, codigo_, "P1", "2024-03-01", "DEVOLVIDO SEM CUSTAS", "MARIA", "1", "0.07", "0152"},
            {cidade, codigo_, "P2", "2024-03-05", "PROTESTO", "!", "4", "10", ""},
            // Another presenter's code in the same city, and the same code in another city.
            {cidade, QStringLiteral("0000"), "X1", "2024-03-02", "PAGO", "OUTRO", "1", "1", ""},
            {QStringLiteral("OUTRA ") + marca, codigo_, "X2", "2024-03-03", "PAGO", "OUTRO", "1", "1", ""},
        });
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    // Only the presenter's rows, in protocol-date order, as the grid words
    // and colours them; an unreadable value is marked and logged, never fatal.
    void listagem()
    {
        Tfrmretornos *janela = abrirRetornos();
        QVERIFY(janela);
        const ModeloDosRetornos &m = janela->modelo();
        QCOMPARE(m.rowCount(), 3);
        const auto celula = [&m](int linha, int coluna) { return m.index(linha, coluna).data().toString(); };
        QCOMPARE(celula(0, 0), QStringLiteral("P1"));
        QCOMPARE(celula(1, 0), QStringLiteral("P2"));
        QCOMPARE(celula(2, 0), QStringLiteral("P3"));
        QCOMPARE(celula(2, 1), QStringLiteral("09/03/2024"));
        // Published as "1234,56"; the grid adds the currency and the thousands point.
        QCOMPARE(celula(2, 6), QStringLiteral("R$ 1.234,56"));
        // The diligence is published as a number and shown as a word: P3's 25 reads URBANA and
        // P1's 1 reads CARTORIO.
        QCOMPARE(celula(2, 7), QStringLiteral("URBANA"));
        QCOMPARE(celula(0, 7), QStringLiteral("CARTORIO"));
        // Row 1 is P2, whose debtor publicar overwrote. The row stays in the list with the marker
        // in that one cell.
        QCOMPARE(celula(1, 2), Retornos::MarcaDeIlegivel());
        QCOMPARE(m.index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0x80, 0));
        QCOMPARE(m.index(0, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0x80, 0x80));
        QVERIFY(s_.logs.erros().join(u'\n').contains(QStringLiteral("Retorno do protocolo P2")));
        QCOMPARE(janela->grade()->currentIndex().row(), 0);
        janela->close();
    }

    // The summary counts the listed rows per situation, follows the filter,
    // and a click on a situation's bar lists only that situation.
    void resumoEGrafico()
    {
        Tfrmretornos *janela = abrirRetornos();
        QVERIFY(janela);
        // The situations do not follow the rows: PAGO comes first although its only row, P3, is
        // last in the grid.
        QCOMPARE(janela->resumo().textos(),
                 (QStringList{QStringLiteral("PAGO: 1 (R$ 1.234,56)"), QStringLiteral("DEVOLVIDO SEM CUSTAS: 1 (R$ 0,07)"),
                              QStringLiteral("PROTESTO: 1 (R$ 10,00)")}));
        janela->show();
        QChartView *grafico = janela->resumo().grafico();
        // The plot area gets its real size only after the shown window is laid out, so a click
        // computed earlier could miss the bar.
        QTRY_VERIFY(grafico->chart()->plotArea().width() > 30);
        // The first segment of the bar is the first situation's.
        const QRectF area = grafico->chart()->plotArea();
        // Four pixels inside the left edge, at mid-height. The mouse event goes to the viewport,
        // so the scene point is first turned into viewport coordinates.
        const QPoint ponto = grafico->mapFromScene(QPointF(area.left() + 4, area.center().y()));
        QTest::mouseClick(grafico->viewport(), Qt::LeftButton, {}, ponto);
        QTRY_COMPARE(janela->modelo().rowCount(), 1);
        QCOMPARE(janela->modelo().retorno(0).texto(Retornos::Campo::Situacao), QStringLiteral("PAGO"));
        QCOMPARE(janela->resumo().textos(), QStringList{QStringLiteral("PAGO: 1 (R$ 1.234,56)")});
        janela->Button6Click(); // removes it
        QCOMPARE(janela->modelo().rowCount(), 3);
        janela->close();
    }

    // Button5Click searches and moves the current row; Button6Click filters the list, or drops the
    // filter already set. Both take the criterion from ComboBox8 and the text from a dialog,
    // answered here through dialogos.textos.
    void pesquisaEFiltro()
    {
        Tfrmretornos *janela = abrirRetornos();
        QVERIFY(janela);
        auto *criterios = janela->findChild<QComboBox *>(QStringLiteral("ComboBox8"));
        QCOMPARE(criterios->currentText(), QStringLiteral("PROTOCOLO"));

        s_.dialogos.textos = {QStringLiteral("P3")};
        janela->Button5Click();
        QCOMPARE(janela->grade()->currentIndex().row(), 2);
        // A search without a match leaves the current row where the last one put it.
        s_.dialogos.textos = {QStringLiteral("nenhum")};
        janela->Button5Click();
        QCOMPARE(janela->grade()->currentIndex().row(), 2);

        // The enum value serves as the combo's index, so the items must keep the order of
        // Retornos::Criterio.
        criterios->setCurrentIndex(int(Retornos::Criterio::EntreDatasDeProtocolo));
        s_.dialogos.mostradas.clear();
        janela->Button5Click();
        QCOMPARE(s_.dialogos.mostradas, QStringList{QStringLiteral("Disponível apenas por Filtro.")});

        // A range: the second question only after a first answer.
        s_.dialogos.textos = {QString()};
        // After the empty answer exactly one dialog may have been shown: the second date is not
        // asked for and no filter is set.
        s_.dialogos.mostradas.clear();
        janela->Button6Click();
        QCOMPARE(s_.dialogos.mostradas.size(), 1);
        QVERIFY(!janela->modelo().filtrado());
        s_.dialogos.textos = {QStringLiteral("01/03/2024"), QStringLiteral("05/03/2024")};
        janela->Button6Click();
        // Both ends count: P1 on 1 March and P2 on 5 March stay, P3 on 9 March goes.
        QCOMPARE(janela->modelo().rowCount(), 2);
        // Pressed again, the filter goes without a question.
        s_.dialogos.mostradas.clear();
        janela->Button6Click();
        QVERIFY(s_.dialogos.mostradas.isEmpty());
        QCOMPARE(janela->modelo().rowCount(), 3);
        // A mistyped date: a message and no filter.
        criterios->setCurrentIndex(int(Retornos::Criterio::DataDoProtocolo));
        // Well formed, but no such day exists, so checking the pattern alone would let it through.
        s_.dialogos.textos = {QStringLiteral("31/02/2024")};
        janela->Button6Click();
        QVERIFY(!janela->modelo().filtrado());
        QVERIFY(s_.dialogos.mostradas.last().contains(QStringLiteral("dd/mm/aaaa")));
        janela->close();
    }

    // The export writes the filtered rows, then says so.
    void exportacaoDoFiltro()
    {
        Tfrmretornos *janela = abrirRetornos();
        QVERIFY(janela);
        janela->findChild<QComboBox *>(QStringLiteral("ComboBox8"))->setCurrentIndex(int(Retornos::Criterio::NomeDoDevedor));
        s_.dialogos.textos = {QStringLiteral("MARIA")};
        janela->Button6Click();
        QCOMPARE(janela->modelo().rowCount(), 1);
        s_.dialogos.mostradas.clear();
        janela->Button4Click();
        // The file name may be set only after the click has returned, so the test keeps events
        // running until it appears.
        QTRY_VERIFY_WITH_TIMEOUT(!janela->ultimoExportado().isEmpty(), 10000);
        QFile f(janela->ultimoExportado());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(QFileInfo(f.fileName()).path().endsWith(QStringLiteral("/Exportados")));
        // The file holds UTF-16, two bytes a unit, hence half its size as the length. It was
        // opened without text mode, so the CR LF pairs survive for the split.
        const QString texto = QString::fromUtf16(reinterpret_cast<const char16_t *>(f.readAll().constData()),
                                                 f.size() / 2);
        const QStringList linhas = texto.split(QStringLiteral("\r\n"));
        QCOMPARE(linhas.size(), 3); // header, one row, and the empty rest after the last CR LF
        QCOMPARE(linhas[0], Retornos::CabecalhoCsv());
        // Published as 2024-03-01 and 0.07; the export writes the day first and a decimal comma.
        QVERIFY2(linhas[1].startsWith(QStringLiteral("P1;01/03/2024;")), qPrintable(linhas[1]));
        QVERIFY(linhas[1].contains(QStringLiteral(";0,07;")));
        QVERIFY(linhas[1].contains(QStringLiteral("Motivo da devolução: ")));
        QCOMPARE(s_.dialogos.mostradas.last(),
                 QStringLiteral("Dados exportados com sucesso.\rArquivo: ") + QFileInfo(f.fileName()).fileName());
        // value(0) gives an empty URL when nothing was opened, so the comparison fails instead of
        // reading past the list.
        QCOMPARE(abertos_.urls.value(0), QUrl::fromLocalFile(f.fileName()));
        janela->close();
    }

    // The report of the listed rows goes to the preview; "Página 1 de 1".
    void relatorio()
    {
        Tfrmretornos *janela = abrirRetornos();
        QVERIFY(janela);
        std::optional<Relatorio::Documento> documento;
        bool previaFechada = false;
        connect(janela, &Tfrmretornos::relatorioPronto, this, [&](const Relatorio::Documento &d) {
            documento = d;
            // The timer fires once events run again, by which time the preview is the active modal
            // window. Closing it from here lets a modal preview end without a user.
            QTimer::singleShot(0, this, [&] {
                if (auto *previa = qobject_cast<Relatorio::JanelaDeVisualizacao *>(QApplication::activeModalWidget())) {
                    previa->accept();
                    previaFechada = true;
                }
            });
        });
        janela->Button2Click();
        QTRY_VERIFY_WITH_TIMEOUT(previaFechada, 10000);
        QCOMPARE(janela->paginas, 1);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
        // The document is set by now, because previaFechada turns true only after the signal
        // delivered it. The test renders it again to a file of its own, which pdftotext can read.
        Relatorio::GerarPdfDoRelatorio(*documento, pdf);
        const QString texto = SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(texto.contains(QStringLiteral("RETORNO DE TÍTULOS")));
        QVERIFY(texto.contains(QStringLiteral("Página 1 de 1")));
        for (const char *protocolo : {"P1", "P2", "P3"})
            QVERIFY(texto.contains(QString::fromLatin1(protocolo)));
        QVERIFY(texto.contains(QStringLiteral("R$ 1.234,56")));
        QVERIFY(texto.contains(QStringLiteral("TOTAL: 3 títulos")));
        janela->close();
    }

    // The navigation bar moves the current row; reading again brings the
    // same rows back.
    void navegacaoEAtualizacao()
    {
        Tfrmretornos *janela = abrirRetornos();
        QVERIFY(janela);
        const auto clicar = [janela](const char *nome) { janela->findChild<QPushButton *>(QString::fromLatin1(nome))->click(); };
        clicar("NavUltimo");
        QCOMPARE(janela->grade()->currentIndex().row(), 2);
        // On the last row, next must stay put rather than wrap round or lose the current row.
        clicar("NavProximo");
        QCOMPARE(janela->grade()->currentIndex().row(), 2);
        clicar("NavAnterior");
        QCOMPARE(janela->grade()->currentIndex().row(), 1);
        clicar("NavPrimeiro");
        QCOMPARE(janela->grade()->currentIndex().row(), 0);
        QSignalSpy fim(janela, &Tfrmretornos::carregado);
        clicar("NavAtualizar");
        // The reload may end within the click itself, when the spy has already counted it, or
        // later, when it must be waited for.
        QVERIFY(fim.count() == 1 || fim.wait(30000));
        QCOMPARE(janela->modelo().rowCount(), 3);
        // Three and not six: reading again replaces the rows held instead of adding to them.
        QCOMPARE(janela->modelo().todas().size(), 3);
        janela->close();
    }

    // Without the server the window says so and closes.
    void semServidorFecha()
    {
        Configuracao fechado = configuracao_->comLogin(s_.usuario, QStringLiteral("segredo"));
        fechado.porta = 9; // nothing listens on the discard port here
        Tfrmretornos janela(*s_.ambiente, ConexaoAoServidor{fechado, fechado.bancoContas, &s_.logs, s_.ambiente->modo},
                            QStringLiteral("X"), QStringLiteral("Y"));
        // carregado is emitted for a failed load too, so it marks the end of the attempt, not its
        // success. open() returns at once, which leaves the test free to wait for it.
        QSignalSpy fim(&janela, &Tfrmretornos::carregado);
        janela.open();
        QVERIFY(fim.wait(20000));
        QCOMPARE(s_.dialogos.erros.last(),
                 QStringLiteral("Não foi possível conectar ao servidor por favor verifique a conexão."));
        QVERIFY(!janela.isVisible());
        QCOMPARE(janela.result(), int(QDialog::Rejected));
    }

    // The viewer picks its title by protocol from all rows, filtered or not. P1, returned with
    // "0152", must show the codes label and two reasons; P3, paid, has the plain label and none.
    void visualizadorDoTitulo()
    {
        Tfrmretornos *janela = abrirRetornos();
        QVERIFY(janela);
        TfrmFebraVerTitu1 devolvido(janela->modelo().todas(), QStringLiteral("P1"));
        QCOMPARE(devolvido.rotuloDasOutrasInformacoes(), QStringLiteral("Outras Informações - Códigos:"));
        QCOMPARE(devolvido.motivos().size(), 2);
        QCOMPARE(devolvido.campo(QStringLiteral("Diligência")), QStringLiteral("Cartório"));
        QCOMPARE(devolvido.campo(QStringLiteral("Valor a Protestar")), QStringLiteral("R$ 0,07"));
        TfrmFebraVerTitu1 pago(janela->modelo().todas(), QStringLiteral("P3"));
        QCOMPARE(pago.rotuloDasOutrasInformacoes(), QStringLiteral("Outras Informações:"));
        QVERIFY(pago.motivos().isEmpty());
        QCOMPARE(pago.campo(QStringLiteral("Diligência")), QStringLiteral("Urbana"));
        // A protocol not in the list still gives a usable viewer, with its fields empty.
        TfrmFebraVerTitu1 nenhum(janela->modelo().todas(), QStringLiteral("inexistente"));
        QCOMPARE(nenhum.campo(QStringLiteral("Protocolo")), QString());
        janela->close();
    }
};

// Runs the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last.
QTEST_MAIN(TstJanelaDeRetornos)
#include "tst_janela_de_retornos.moc"
