// The consent-letter window of a logged-in presenter: its defaults, the
// fields' rules, the letter as PDF in the day's folder, and the hand-over of
// exactly that PDF to batch signing.
#include "abertos.h"
#include "janela_logada.h"
#include "reports/gui/janela_de_visualizacao.h"
#include "signing/gui/TfrmAssinLote.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QTimer>

using namespace ServidorDeTeste;

class TstJanelaDeAnuencia : public QObject {
    Q_OBJECT

    JanelaLogada s_;
    Abertos abertos_;

    TFrmAnuencia *abrir()
    {
        s_.janela->findChild<QAction *>(QStringLiteral("GerarCartadeAnuencia1"))->trigger();
        return s_.janela->janelaDeAnuencia();
    }

    // The letter made with the preview closed at once; its text read back.
    QString gerar(TFrmAnuencia *janela)
    {
        const QMetaObject::Connection fechar = connect(janela, &TFrmAnuencia::cartaMontada, this, [this] {
            QTimer::singleShot(0, this, [] {
                if (auto *previa = qobject_cast<Relatorio::JanelaDeVisualizacao *>(QApplication::activeModalWidget()))
                    previa->accept();
            });
        });
        janela->Button1Click();
        disconnect(fechar);
        return SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), janela->ultimaCarta(), QStringLiteral("-")})
            .simplified();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(disponivel());
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &abertos_, "abrir");
        // A CNPJ stored as bare digits, as some accounts hold it.
        QVERIFY(s_.abrir(configuracao(), {{QStringLiteral("Cpfcnpj"), QStringLiteral("11222333000181")},
                                          {QStringLiteral("Praca"), QStringLiteral("ESPIGÃO D OESTE")}}));
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    // The creditor starts as the presenter, its document read as after
    // leaving the field, so the letter speaks of a company.
    void cartaComOsDadosDaConta()
    {
        TFrmAnuencia *janela = abrir();
        QVERIFY(janela);
        QCOMPARE(janela->campo("Edit2")->text(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(janela->campo("Edit1")->text(), QStringLiteral("ESCRITORIO MODELO"));
        QCOMPARE(janela->campo("Edit2")->palette().color(QPalette::Base), QColor(0, 0xFF, 0));
        janela->campo("Edit4")->setText(QStringLiteral("52998224725"));
        janela->NormalizarDevedor();
        QCOMPARE(janela->campo("Edit4")->text(), QStringLiteral("529.982.247-25"));
        janela->campo("Edit3")->setText(QStringLiteral("JOAO DA SILVA"));
        janela->findChild<QComboBox *>(QStringLiteral("Combobox1"))->setCurrentIndex(
            janela->findChild<QComboBox *>(QStringLiteral("Combobox1"))->findText(QStringLiteral("CC"), Qt::MatchStartsWith));
        janela->campo("Edit5")->setText(QStringLiteral("77"));
        janela->campo("Edit7")->setText(QStringLiteral("1.234,567"));
        janela->NormalizarValor();
        QCOMPARE(janela->campo("Edit7")->text(), QStringLiteral("1234,56"));

        const QString texto = gerar(janela);
        QVERIFY2(texto.contains(QStringLiteral("TABELIONATO DE PROTESTO DE ESPIGAO D'OESTE-RO")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("pessoa jurídica de direito privado, devidamente inscrita no CNPJ Nº "
                                              "11.222.333/0001-81")));
        QVERIFY(texto.contains(QStringLiteral("CPF: 529.982.247-25")));
        QVERIFY(texto.contains(QStringLiteral("Valor: 1234,56")));
        const QString dia = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
        QCOMPARE(QFileInfo(janela->ultimaCarta()).path(), s_.pasta.filePath(QStringLiteral("Arquivos/Anuencia/") + dia));
        QVERIFY(QFileInfo(janela->ultimaCarta()).fileName().endsWith(QStringLiteral("_77.PDF")));
        janela->close();
    }

    // In the amount "." types the decimal comma: "12.50" is twelve and a half,
    // not a hundred times more. Text that is no number stays, and is logged.
    void valorDigitado()
    {
        TFrmAnuencia *janela = abrir();
        QVERIFY(janela);
        QLineEdit *valor = janela->campo("Edit7");
        valor->setFocus();
        QTest::keyClicks(valor, QStringLiteral("12.50"));
        QCOMPARE(valor->text(), QStringLiteral("12,50"));
        janela->NormalizarValor();
        QCOMPARE(valor->text(), QStringLiteral("12,50"));
        valor->setText(QStringLiteral("doze reais"));
        janela->NormalizarValor();
        QCOMPARE(valor->text(), QStringLiteral("dozereais"));
        QVERIFY(s_.logs.erros().join(u'\n').contains(QStringLiteral("\"doze reais\" não é um valor válido.")));
        janela->close();
    }

    // With the sign box ticked, batch signing opens with the new PDF alone;
    // afterwards the letter's folder is opened.
    void assinaturaDaCarta()
    {
        TFrmAnuencia *janela = abrir();
        QVERIFY(janela);
        janela->findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->setChecked(true);
        QStringList noLote;
        QString arquivoDoLote;
        connect(janela, &TFrmAnuencia::assinaturaAberta, this, [&noLote, &arquivoDoLote](TfrmAssinLote *lote) {
            arquivoDoLote = lote->arquivo;
            QTimer::singleShot(0, lote, [lote, &noLote] {
                for (int i = 0; i < lote->arquivos().quantidade(); ++i)
                    noLote.append(lote->arquivos().arquivo(i));
                lote->reject();
            });
        });
        abertos_.urls.clear();
        gerar(janela);
        QCOMPARE(arquivoDoLote, janela->ultimaCarta());
        QCOMPARE(noLote, QStringList{QFileInfo(janela->ultimaCarta()).fileName()});
        QCOMPARE(abertos_.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(janela->ultimaCarta()).path())});
        janela->close();
    }
};

QTEST_MAIN(TstJanelaDeAnuencia)
#include "tst_janela_de_anuencia.moc"
