// The main window on the screens our users have (the screen size comes from
// the test's offscreen configuration: 1280 × 800 and 1366 × 768): it fits in
// every state, its buttons stay on the screen, and what the fields, the
// pages and the titles grid hold can be read whole.
#include "janela_logada.h"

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

    std::optional<JanelaLogada> s_;

    template <typename T> T *controle(const char *nome) { return s_->controle<T>(nome); }
    FormularioDeEntrada &f() { return s_->f(); }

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
        const QRect area = s_->janela->screen()->availableGeometry();
        if (s_->janela->frameGeometry().width() > area.width() || s_->janela->frameGeometry().height() > area.height())
            f.append(QStringLiteral("%1: janela de %2x%3 numa tela de %4x%5")
                         .arg(estado)
                         .arg(s_->janela->frameGeometry().width())
                         .arg(s_->janela->frameGeometry().height())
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

    // One cheque of the given value on line 1, added without printing.
    void adicionarUmTitulo(qint64 centavos)
    {
        s_->devedor();
        s_->linha(1, QStringLiteral("CH"), centavos, centavos);
        f().vinculo().definirTexto(Campo::numero1, QStringLiteral("88888888888"));
        controle<QCheckBox>("CheckBox10")->setChecked(true);
        s_->dialogos.respostas = {true};
        s_->dialogos.mostradas.clear();
        controle<QPushButton>("Button3")->click();
        QVERIFY2(controle<QPushButton>("Button10")->isVisible(), qPrintable(s_->dialogos.mostradas.join(u'|')));
    }

private slots:
    void initTestCase() { QVERIFY(disponivel()); }

    void init()
    {
        s_.emplace();
        QVERIFY(s_->abrir(configuracao()));
    }

    void cleanup() { s_.reset(); }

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
            f().escolherTipo(tipo);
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
        for (QLineEdit *e : s_->janela->findChildren<QLineEdit *>()) {
            const std::optional<Campo> campo = CampoPeloNome(e->property("campo").toString());
            if (!campo)
                continue;
            if (e->inputMask().startsWith(QStringLiteral("00/")))
                f().vinculo().definirData(*campo, QDate(2024, 12, 28));
            else if (e->maxLength() == 32767)
                f().vinculo().definirCentavos(*campo, 9999999999);
            else
                f().vinculo().definirTexto(*campo, cheio(e));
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
