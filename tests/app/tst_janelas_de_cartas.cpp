// The letter windows of a logged-in presenter: their defaults, the fields'
// rules, the letters as PDF in the day's folders, and batch signing of
// exactly the new PDF with a certificate of the test PKI.
#include "abertos.h"
#include "documentos_de_teste.h"
#include "janela_logada.h"
#include "pki_de_teste.h"
#include "reports/gui/janela_de_visualizacao.h"
#include "servidor_de_revogacao.h"
#include "entry/gui/lista_da_linha.h"
#include "signing/gui/TFrmAssinAvulsos.h"
#include "signing/gui/TfrmAssinLote.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDesktopServices>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>

using namespace ServidorDeTeste;

class TstJanelasDeCartas : public QObject {
    Q_OBJECT

    QTemporaryDir base_;
    ServidorDeRevogacao revogacao_;
    PkiDeTeste::Pki pki_;
    JanelaLogada s_;
    Abertos abertos_;

    template <typename T> T *abrir(const char *acao, T *(TfrmRequerimento::*janela)() const)
    {
        QAction *entrada = s_.janela->findChild<QAction *>(QString::fromLatin1(acao));
        if (!entrada || !entrada->isEnabled())
            return nullptr;
        entrada->trigger();
        return (s_.janela.get()->*janela)();
    }
    TFrmAnuencia *anuencia() { return abrir("GerarCartadeAnuencia1", &TfrmRequerimento::janelaDeAnuencia); }
    TFrmAutoMedInc *autorizacao() { return abrir("GerarAutorizacao1", &TfrmRequerimento::janelaDeAutorizacao); }

    // The letter made by `gerar` with the preview closed at once; its text read back.
    QString gerar(JanelaDeCarta *janela, const char *botao)
    {
        const QMetaObject::Connection fechar = connect(janela, &JanelaDeCarta::cartaMontada, this, [this] {
            QTimer::singleShot(0, this, [] {
                if (auto *previa = qobject_cast<Relatorio::JanelaDeVisualizacao *>(QApplication::activeModalWidget()))
                    previa->accept();
            });
        });
        janela->findChild<QPushButton *>(QString::fromLatin1(botao))->click();
        disconnect(fechar);
        return SaidaDe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), janela->ultimaCarta(), QStringLiteral("-")})
            .simplified();
    }

    // What the batch window listed when the letter handed itself over; the
    // batch then signs it with ANA PAULA SOUZA's certificate and is left.
    struct Lote {
        QString arquivo;
        QStringList listados;
        bool concluido = false;
    };
    void assinarNoLote(JanelaDeCarta *janela, Lote &lote)
    {
        connect(janela, &JanelaDeCarta::assinaturaAberta, this, [&lote](TfrmAssinLote *l) {
            lote.arquivo = l->arquivo;
            connect(l, &TfrmAssinLote::janelaDeAssinaturaAberta, l, [](TFrmAssinAvulsos *a) {
                QTimer::singleShot(0, a, [a] {
                    auto *certificados = a->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
                    certificados->setCurrentIndex(
                        certificados->findText(QString::fromLatin1(PkiDeTeste::Ana), Qt::MatchStartsWith));
                    a->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
                });
            });
            connect(l, &TfrmAssinLote::loteConcluido, l, [l, &lote] {
                lote.concluido = true;
                QTimer::singleShot(0, l, [l] { l->findChild<QPushButton *>(QStringLiteral("Button4"))->click(); });
            });
            QTimer::singleShot(0, l, [l, &lote] {
                for (int i = 0; i < l->arquivos().quantidade(); ++i)
                    lote.listados.append(l->arquivos().arquivo(i));
                l->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
            });
        });
    }

    // The letter in its folder carries a valid signature of the test signer.
    static QString assinaturaValida(const QString &pdf, const QString &nssdb)
    {
        const QString verificacao = DocumentosDeTeste::Pdfsig(pdf, nssdb);
        if (!verificacao.contains(QStringLiteral("Signature Validation: Signature is Valid."))
            || !verificacao.contains(QStringLiteral("Signer Certificate Common Name: ANA PAULA SOUZA")))
            return verificacao.isEmpty() ? QStringLiteral("(pdfsig não disse nada)") : verificacao;
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(disponivel());
        QVERIFY(base_.isValid());
        const quint16 porta = revogacao_.iniciar();
        QVERIFY(porta != 0);
        pki_ = PkiDeTeste::Criar(base_.filePath(QStringLiteral("pki")), porta);
        QVERIFY(pki_.valida());
        revogacao_.definirPasta(pki_.pasta);
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &abertos_, "abrir");
        Configuracao c = configuracao();
        c.bancoCertificados = pki_.nssdb();
        // A CNPJ stored as bare digits, as some accounts hold it.
        QVERIFY(s_.abrir(c, {{QStringLiteral("Cpfcnpj"), QStringLiteral("11222333000181")},
                             {QStringLiteral("Praca"), QStringLiteral("ESPIGÃO D OESTE")}}));
    }

    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    // The creditor starts as the presenter, its document read as after
    // leaving the field, so the letter speaks of a company.
    void cartaComOsDadosDaConta()
    {
        TFrmAnuencia *janela = anuencia();
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Gerar Carta de Anuência"));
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

        const QString texto = gerar(janela, "Button1");
        QVERIFY2(texto.contains(QStringLiteral("TABELIONATO DE PROTESTO DE ESPIGAO D'OESTE-RO")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("pessoa jurídica de direito privado, devidamente inscrita no CNPJ Nº "
                                              "11.222.333/0001-81")));
        QVERIFY(texto.contains(QStringLiteral("CPF: 529.982.247-25")));
        QVERIFY(texto.contains(QStringLiteral("Valor: 1234,56")));
        // An untouched due date prints as nothing, not as the mask's separators.
        QVERIFY2(texto.contains(QStringLiteral("Vencimento: Valor:")), qPrintable(texto));
        const QString dia = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
        QCOMPARE(QFileInfo(janela->ultimaCarta()).path(), s_.pasta.filePath(QStringLiteral("Arquivos/Anuencia/") + dia));
        QVERIFY(QFileInfo(janela->ultimaCarta()).fileName().endsWith(QStringLiteral("_77.PDF")));
        janela->close();
    }

    // In the amount "." types the decimal comma: "12.50" is twelve and a half,
    // not a hundred times more. Text that is no number stays, and is logged.
    void valorDigitado()
    {
        TFrmAnuencia *janela = anuencia();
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

    // Leaving a document looks it up in the address book: the creditor takes
    // name, address, city and state from the row; the debtor only the name.
    // A document the book does not hold changes nothing but its colour.
    void documentosNaAgenda()
    {
        {
            AgendaDeDevedores agenda(s_.pasta.path(), &s_.logs, nullptr);
            agenda.salvar({QStringLiteral("529.982.247-25"), QStringLiteral("MARIA DA AGENDA"), QStringLiteral("RUA B 20"),
                           QStringLiteral("CENTRO"), QStringLiteral("CACOAL"), QStringLiteral("RO"),
                           QStringLiteral("76960000"), QString()},
                          false);
            agenda.fechar();
        }
        TFrmAnuencia *janela = anuencia();
        QVERIFY(janela);
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela));
        QLineEdit *credor = janela->campo("Edit2");
        credor->setFocus();
        credor->setText(QStringLiteral("52998224725"));
        janela->campo("Edit4")->setFocus(); // leaving the field, as the user does
        QCOMPARE(credor->text(), QStringLiteral("529.982.247-25"));
        QCOMPARE(janela->campo("Edit1")->text(), QStringLiteral("MARIA DA AGENDA"));
        QCOMPARE(janela->campo("Edit8")->text(), QStringLiteral("RUA B 20"));
        QCOMPARE(janela->campo("Edit9")->text(), QStringLiteral("CACOAL"));
        QCOMPARE(janela->campo("Edit10")->text(), QStringLiteral("RO"));

        janela->campo("Edit4")->setText(QStringLiteral("529.982.247-25"));
        janela->campo("Edit3")->setText(QStringLiteral("OUTRO"));
        janela->NormalizarDevedor();
        QCOMPARE(janela->campo("Edit3")->text(), QStringLiteral("MARIA DA AGENDA"));
        QCOMPARE(janela->campo("Edit4")->palette().color(QPalette::Base), QColor(0, 0xFF, 0));

        credor->setText(QStringLiteral("11222333000182"));
        janela->NormalizarCredor();
        QCOMPARE(credor->text(), QStringLiteral("11.222.333/0001-82"));
        QCOMPARE(credor->palette().color(QPalette::Base), QColor(0xFF, 0, 0));
        QCOMPARE(janela->campo("Edit1")->text(), QStringLiteral("MARIA DA AGENDA"));
        janela->close();
    }

    // The kind list turns to a fixed-pitch font while dropped down, wide
    // enough for its longest entry; a choice brings the normal font back.
    void listaDeEspecies()
    {
        TFrmAnuencia *janela = anuencia();
        QVERIFY(janela);
        janela->show();
        auto *especie = janela->findChild<ListaDaLinha *>(QStringLiteral("Combobox1"));
        QVERIFY(especie);
        QCOMPARE(especie->count(), 41);
        QCOMPARE(especie->toolTip(), QStringLiteral("Espécie do título (Apenas títulos de crédito)"));
        especie->showPopup();
        QVERIFY(QFontInfo(especie->font()).fixedPitch());
        const QFontMetrics medida(especie->view()->font());
        int maior = 0;
        for (int i = 0; i < especie->count(); ++i)
            maior = std::max(maior, medida.horizontalAdvance(especie->itemText(i)));
        QVERIFY2(especie->view()->width() >= maior, qPrintable(QStringLiteral("%1 < %2").arg(especie->view()->width()).arg(maior)));
        especie->hidePopup();
        especie->setCurrentIndex(3);
        emit especie->activated(3);
        QCOMPARE(especie->font().family(), QStringLiteral("Tahoma"));
        janela->close();
    }

    // With the sign box ticked, batch signing opens with the new PDF alone;
    // once signed, the letter in its folder is the signed one, and the
    // folder is opened.
    void assinaturaDaAnuencia()
    {
        TFrmAnuencia *janela = anuencia();
        QVERIFY(janela);
        janela->campo("Edit5")->setText(QStringLiteral("A-1"));
        janela->findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->setChecked(true);
        Lote lote;
        assinarNoLote(janela, lote);
        abertos_.urls.clear();
        gerar(janela, "Button1");
        QVERIFY(lote.concluido);
        QCOMPARE(lote.arquivo, janela->ultimaCarta());
        QCOMPARE(lote.listados, QStringList{QFileInfo(janela->ultimaCarta()).fileName()});
        const QString falha = assinaturaValida(janela->ultimaCarta(), pki_.nssdb());
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QCOMPARE(abertos_.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(janela->ultimaCarta()).path())});
        janela->close();
    }

    // The authorization: creditor and payee from the account, the bank group
    // only for payment at the office, and the letter without a bank block
    // otherwise, in its own folder under a name without a title number.
    void autorizacaoSemBanco()
    {
        TFrmAutoMedInc *janela = autorizacao();
        QVERIFY(janela);
        janela->show();
        QCOMPARE(janela->windowTitle(), QStringLiteral("Autorização para Medidas de Incentivo a Quitação"));
        QCOMPARE(janela->campo("Edit2")->text(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(janela->campo("Edit1")->text(), QStringLiteral("ESCRITORIO MODELO"));
        QCOMPARE(janela->campo("Edit14")->text(), QStringLiteral("ESCRITORIO MODELO"));
        QCOMPARE(janela->comoCobrar(), 0);
        QCOMPARE(janela->formaDePagamento(), 0);
        auto *banco = janela->findChild<QGroupBox *>(QStringLiteral("GroupBox3"));
        QVERIFY(banco && banco->isVisible());
        QCOMPARE(banco->title(), QStringLiteral("Dados bancario para recebimento dos pagamentos"));

        const QList<QRadioButton *> formas =
            janela->findChild<QGroupBox *>(QStringLiteral("RadioGroup2"))->findChildren<QRadioButton *>();
        QCOMPARE(formas.size(), 6);
        // On its circle: a choice takes clicks on its circle and caption only.
        const auto clicar = [](QRadioButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); };
        clicar(formas[3]);
        QCOMPARE(janela->formaDePagamento(), 3);
        QVERIFY(!banco->isVisible());
        clicar(formas[0]);
        QVERIFY(banco->isVisible());
        janela->escolher(1, 5);
        QVERIFY(!banco->isVisible());

        const QString texto = gerar(janela, "Button2");
        QVERIFY2(texto.contains(QStringLiteral("DA COMARCA DE ESPIGAO D'OESTE-RO")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("RAZÃO SOCIAL: ESCRITORIO MODELO")));
        QVERIFY(texto.contains(QStringLiteral("CNPJ Nº: 11.222.333/0001-81")));
        QVERIFY(texto.contains(QStringLiteral("FORMA DE PAGAMENTO: Até 12 vezes diretamente com o credor.")));
        QVERIFY(texto.contains(QStringLiteral("VALOR: Pelo valor protestado apenas sem atualização")));
        QVERIFY(!texto.contains(QStringLiteral("DADOS BANCÁRIOS")));
        QVERIFY(!texto.contains(QStringLiteral("FAVORECIDO")));
        const QString dia = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
        const QFileInfo pdf(janela->ultimaCarta());
        QCOMPARE(pdf.path(), s_.pasta.filePath(QStringLiteral("Arquivos/MedidasInc/") + dia));
        QVERIFY2(pdf.fileName().startsWith(QStringLiteral("MedidasInc") + dia), qPrintable(pdf.fileName()));
        QVERIFY(pdf.fileName().endsWith(QStringLiteral("_.PDF")));
        janela->close();
    }

    // Payment at the office: the bank block with what was typed, and the
    // letter signed in its folder when asked.
    void autorizacaoComBancoAssinada()
    {
        TFrmAutoMedInc *janela = autorizacao();
        QVERIFY(janela);
        janela->campo("Edit12")->setText(QStringLiteral("BANCO DO BRASIL"));
        janela->campo("Edit11")->setText(QStringLiteral("1234-5"));
        janela->campo("Edit13")->setText(QStringLiteral("98765-0"));
        janela->findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->setChecked(true);
        Lote lote;
        assinarNoLote(janela, lote);
        abertos_.urls.clear();
        const QString texto = gerar(janela, "Button2");
        QVERIFY2(texto.contains(QStringLiteral("DADOS BANCÁRIOS PARA RECEBIMENTO DOS PAGAMENTOS BANCO: BANCO DO BRASIL, "
                                               "AGÊNCIA: 1234-5, CONTA: 98765-0 FAVORECIDO:ESCRITORIO MODELO")),
                 qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("FORMA DE PAGAMENTO: A vista com o pagamento no Tabelionato de Protestos.")));
        QVERIFY(lote.concluido);
        QCOMPARE(lote.listados, QStringList{QFileInfo(janela->ultimaCarta()).fileName()});
        const QString falha = assinaturaValida(janela->ultimaCarta(), pki_.nssdb());
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QCOMPARE(abertos_.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(janela->ultimaCarta()).path())});
        janela->close();
    }
};

QTEST_MAIN(TstJanelasDeCartas)
#include "tst_janelas_de_cartas.moc"
