// The main window on the screens our users have (the screen size comes from
// the test's offscreen configuration: 1280 × 800 and 1366 × 768): it fits in
// every state, its buttons stay on the screen, and what the fields, the
// pages and the titles grid hold can be read whole.
#include "app/core/ambiente.h"
#include "app/core/preferencias.h"
#include "app/core/registro_de_logs.h"
#include "app/gui/TfrmRequerimento.h"
#include "dialogos_roteirizados.h"
#include "entrada_pela_janela.h"
#include "entry/core/catalogo_de_titulos.h"
#include "servidor_de_teste.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace ServidorDeTeste;

namespace {

// Whether the line edit shows its whole text, measured as it lays its text
// out: the contents rectangle less the text margins and its own 2 pixels a side.
bool mostraInteiro(const QLineEdit *e)
{
    QStyleOptionFrame opcao;
    opcao.initFrom(e);
    opcao.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, e) : 0;
    const QRect conteudo = e->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, e);
    const QMargins margens = e->textMargins();
    return e->fontMetrics().horizontalAdvance(e->displayText())
           <= conteudo.width() - margens.left() - margens.right() - 2 * 2;
}

// A text as long as the field takes: digits for numbers and codes, words for names.
QString cheio(const QLineEdit *e)
{
    if (e->maxLength() <= 21)
        return QString(e->maxLength(), u'8');
    return QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA FERREIRA DA COSTA MENDES").left(e->maxLength());
}

} // namespace

class TstJanelaNaTela : public QObject {
    Q_OBJECT

    QTemporaryDir pasta_;
    QString usuario_;
    RegistroDeLogs logs_;
    DialogosRoteirizados dialogos_;
    std::optional<Ambiente> ambiente_;
    std::unique_ptr<TfrmRequerimento> janela_;

    template <typename T> T *controle(const char *nome) { return janela_->findChild<T *>(QString::fromLatin1(nome)); }
    FormularioDeEntrada &f() { return *janela_->formulario; }

    void irPara(const char *pagina)
    {
        controle<QTabWidget>("PageControl1")->setCurrentWidget(controle<QWidget>(pagina));
        QCoreApplication::processEvents();
    }

    // What does not fit: the window past the screen, or a button of the window cut.
    QStringList foraDaTela(const QString &estado)
    {
        QCoreApplication::processEvents();
        QStringList f;
        const QRect area = janela_->screen()->availableGeometry();
        if (janela_->frameGeometry().width() > area.width() || janela_->frameGeometry().height() > area.height())
            f.append(QStringLiteral("%1: janela de %2x%3 numa tela de %4x%5")
                         .arg(estado)
                         .arg(janela_->frameGeometry().width())
                         .arg(janela_->frameGeometry().height())
                         .arg(area.width())
                         .arg(area.height()));
        for (const char *nome : {"Button1", "Button3", "Button10", "Button13", "Button14", "Button16"}) {
            auto *botao = controle<QPushButton>(nome);
            if (botao->isVisible() && botao->visibleRegion() != QRegion(botao->rect()))
                f.append(QStringLiteral("%1: \"%2\" cortado").arg(estado, botao->text()));
        }
        return f;
    }

    // What cannot be read on the page shown: a page that scrolls sideways, a field cut.
    QStringList ilegiveis(const char *pagina)
    {
        irPara(pagina);
        QStringList f;
        auto *rolagem = controle<QScrollArea>((QByteArray("Rolagem") + pagina).constData());
        if (!rolagem)
            return {QStringLiteral("%1 não rola quando não cabe").arg(QString::fromLatin1(pagina))};
        if (rolagem->horizontalScrollBar()->isVisible())
            f.append(QStringLiteral("%1 rola para o lado").arg(QString::fromLatin1(pagina)));
        for (const QLineEdit *e : rolagem->findChildren<QLineEdit *>()) {
            if (e->isVisible() && !e->property("campo").isNull() && !mostraInteiro(e))
                f.append(QStringLiteral("%1 (%2) mostra só parte de \"%3\"")
                             .arg(e->objectName(), e->property("campo").toString(), e->displayText()));
        }
        return f;
    }

    void adicionarUmTitulo(qint64 centavos)
    {
        DigitarDevedorJoao(f());
        const int cheque = ItensDeEspecie().indexOf(ItensDeEspecie().filter(QStringLiteral("CHEQUE")).first());
        f().linha(1).escolherEspecie(cheque);
        f().AtualizarLinha(1);
        f().vinculo().definirTexto(QStringLiteral("numero1"), QStringLiteral("88888888888"));
        f().vinculo().definirData(QStringLiteral("dataemi1"), QDate(2024, 1, 5));
        f().vinculo().definirData(QStringLiteral("vencimento1"), QDate(2024, 2, 5));
        f().vinculo().definirCentavos(QStringLiteral("valororig1"), centavos);
        f().vinculo().definirCentavos(QStringLiteral("valor1"), centavos);
        controle<QCheckBox>("CheckBox10")->setChecked(true);
        dialogos_.respostas = {true};
        dialogos_.mostradas.clear();
        controle<QPushButton>("Button3")->click();
        QVERIFY2(controle<QPushButton>("Button10")->isVisible(), qPrintable(dialogos_.mostradas.join(u'|')));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(disponivel());
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        usuario_ = usuarioUnico(QStringLiteral("tela"));
        QVERIFY(criarConta(usuario_, QStringLiteral("segredo"),
                           {{QStringLiteral("ativo"), QStringLiteral("S")},
                            {QStringLiteral("NomeApres"), QStringLiteral("ESCRITORIO MODELO")},
                            {QStringLiteral("Cpfcnpj"), QStringLiteral("11.222.333/0001-81")},
                            {QStringLiteral("End"), QStringLiteral("AV BRASIL 1500")},
                            {QStringLiteral("Bairro"), QStringLiteral("CENTRO")},
                            {QStringLiteral("Cidade"), QStringLiteral("JI-PARANA")},
                            {QStringLiteral("Uf"), QStringLiteral("RO")},
                            {QStringLiteral("Cep"), QStringLiteral("76900000")},
                            {QStringLiteral("Codigo"), QStringLiteral("0308")},
                            {QStringLiteral("Praca"), QStringLiteral("JI-PARANA")},
                            {QStringLiteral("SecArq"), QStringLiteral("1")},
                            {QStringLiteral("Sequencial"), QStringLiteral("1")},
                            {QStringLiteral("maxtit"), QStringLiteral("0")}}));
    }

    void init()
    {
        ambiente_.emplace(Ambiente{configuracao(), pasta_.path(), ModoDesenvolvedor(pasta_.path()), &logs_, &dialogos_});
        janela_ = std::make_unique<TfrmRequerimento>(*ambiente_);
        QVERIFY(EntrarPelaJanela(*janela_, usuario_, QStringLiteral("segredo")));
    }

    void cleanup() { janela_.reset(); }

    void cabeNaTelaEmTodoEstado()
    {
        QStringList falhas;
        for (const char *pagina : {"TabSheet2", "TabSheet5", "TabSheet4", "TabSheet3"}) {
            irPara(pagina);
            falhas += foraDaTela(QString::fromLatin1(pagina));
        }
        irPara("TabSheet5");
        controle<QCheckBox>("CheckBox6")->click();
        falhas += foraDaTela(QStringLiteral("2º devedor"));
        irPara("TabSheet4");
        controle<QCheckBox>("CheckBox9")->click();
        falhas += foraDaTela(QStringLiteral("falimentar"));
        controle<QCheckBox>("CheckBox8")->click();
        irPara("TabSheet5");
        controle<QCheckBox>("CheckBox6")->click();
        adicionarUmTitulo(99999999999999);
        for (const char *pagina : {"TabSheet5", "TabSheet4", "TabSheet3"}) {
            irPara(pagina);
            falhas += foraDaTela(QStringLiteral("com títulos, ") + QString::fromLatin1(pagina));
        }
        QVERIFY(controle<QPushButton>("Button16")->isVisible());
        // Other kinds of request show the charges column or the judicial-debt block.
        irPara("TabSheet4");
        for (int tipo : {0, 2}) {
            f().RadioGroup3Click(tipo);
            falhas += foraDaTela(QStringLiteral("tipo %1").arg(tipo));
        }
        QCOMPARE(falhas, QStringList());
    }

    void camposLegiveis()
    {
        // Every field of the pages holding as much as it takes.
        controle<QCheckBox>("CheckBox4")->click();
        controle<QCheckBox>("CheckBox5")->click();
        controle<QCheckBox>("CheckBox6")->click();
        for (QLineEdit *e : janela_->findChildren<QLineEdit *>()) {
            const QString campo = e->property("campo").toString();
            if (campo.isEmpty())
                continue;
            if (e->inputMask().startsWith(QStringLiteral("00/")))
                f().vinculo().definirData(campo, QDate(2024, 12, 28));
            else if (e->maxLength() == 32767)
                f().vinculo().definirCentavos(campo, 9999999999);
            else
                f().vinculo().definirTexto(campo, cheio(e));
        }
        QStringList falhas;
        for (const char *pagina : {"TabSheet2", "TabSheet5", "TabSheet4"})
            falhas += ilegiveis(pagina);
        QCOMPARE(falhas, QStringList());
    }

    // The titles grid: whole headings, whole dates and values, on one line.
    void gradeLegivel()
    {
        adicionarUmTitulo(99999999999999);
        adicionarUmTitulo(1);
        irPara("TabSheet3");
        auto *grade = controle<QTableView>("DBGrid2");
        QVERIFY(grade->model()->rowCount() > 0);
        QVERIFY(!grade->wordWrap());
        const QAbstractItemView *vista = grade;
        for (int c = 0; c < grade->model()->columnCount(); ++c) {
            const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(grade->columnWidth(c) >= grade->horizontalHeader()->sectionSizeHint(c), qPrintable(titulo));
            QVERIFY2(grade->columnWidth(c) >= vista->sizeHintForColumn(c), qPrintable(titulo));
        }
    }
};

QTEST_MAIN(TstJanelaNaTela)
#include "tst_janela_na_tela.moc"
