// What a screen reader finds on the real main window after login: every
// input control named, and named by something other than what it holds, and
// nothing hidden offered as if it were on the screen.
#include "entry/gui/lista_da_linha.h"
#include "janela_logada.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace ServidorDeTeste;

namespace {

bool entrada(QAccessible::Role papel)
{
    switch (papel) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::SpinBox:
        return true;
    default:
        return false;
    }
}

QString descrever(QAccessibleInterface *i)
{
    const QObject *o = i->object();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(o ? o->objectName() : QStringLiteral("-"), i->text(QAccessible::Name))
        .arg(int(i->role()));
}

// Every fault of the tree below `raiz`, one line each.
void examinar(QAccessibleInterface *raiz, QStringList &falhas)
{
    if (!raiz)
        return;
    const QAccessible::State estado = raiz->state();
    if (auto *w = qobject_cast<QWidget *>(raiz->object()); w && !w->isVisible() && !estado.invisible)
        falhas.append(QStringLiteral("escondido exposto como visível: ") + descrever(raiz));
    if (entrada(raiz->role())) {
        const QString nome = raiz->text(QAccessible::Name);
        const QString valor = raiz->text(QAccessible::Value);
        if (nome.trimmed().isEmpty())
            falhas.append(QStringLiteral("sem nome: ") + descrever(raiz));
        else if (!valor.isEmpty() && nome == valor)
            falhas.append(QStringLiteral("nome igual ao valor: ") + descrever(raiz));
    }
    if (raiz->role() == QAccessible::PageTabList) {
        auto *barra = qobject_cast<QTabBar *>(raiz->object());
        for (int i = 0; i < raiz->childCount(); ++i) {
            QAccessibleInterface *aba = raiz->child(i);
            if (aba->role() != QAccessible::PageTab)
                continue;
            bool mostrada = false;
            for (int t = 0; t < barra->count(); ++t)
                mostrada = mostrada || (barra->isTabVisible(t) && barra->tabText(t) == aba->text(QAccessible::Name));
            if (!mostrada || aba->state().invisible || aba->state().disabled)
                falhas.append(QStringLiteral("aba escondida oferecida: ") + aba->text(QAccessible::Name));
        }
    }
    // A list's own parts (its items, its typing box) are the list's business.
    if (raiz->role() == QAccessible::ComboBox)
        return;
    for (int i = 0; i < raiz->childCount(); ++i)
        examinar(raiz->child(i), falhas);
}

} // namespace

class TstAcessibilidade : public QObject {
    Q_OBJECT

    std::optional<JanelaLogada> s_;

    template <typename T> T *controle(const char *nome) { return s_->controle<T>(nome); }

    QStringList falhas()
    {
        QStringList f;
        examinar(QAccessible::queryAccessibleInterface(s_->janela.get()), f);
        return f;
    }

private slots:
    void initTestCase() { QVERIFY(disponivel()); }

    void init()
    {
        s_.emplace();
        QVERIFY(s_->abrir(configuracao()));
    }

    void cleanup() { s_.reset(); }

    // Lists keep their own name once a choice shows; the choice is their value.
    void listasGuardamONome()
    {
        auto *especie = controle<ListaDaLinha>("ComboBox3");
        especie->setCurrentIndex(0);
        emit especie->activated(0);
        auto *aceite = controle<ListaDaLinha>("ComboBox18");
        aceite->setCurrentIndex(0);
        emit aceite->activated(0);
        controle<QComboBox>("ComboBox8")->setCurrentIndex(1);
        const std::pair<const char *, QString> listas[] = {
            {"ComboBox3", QStringLiteral("Espécie linha 3")},
            {"ComboBox18", QStringLiteral("Aceite linha 3")},
            {"ComboBox20", QStringLiteral("Declaração linha 3")},
            {"ComboBox8", QStringLiteral("Pesquisar por:")},
        };
        for (const auto &[nome, esperado] : listas) {
            auto *lista = controle<QComboBox>(nome);
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(lista);
            QVERIFY2(!lista->currentText().isEmpty(), nome);
            QCOMPARE(i->text(QAccessible::Name).remove(u'&'), esperado);
            QCOMPARE(i->text(QAccessible::Value), lista->currentText());
        }
        // The creditor's pickers, typed into, are named by their captions.
        controle<QCheckBox>("CheckBox4")->click();
        auto *profissao = controle<QComboBox>("ComboBox16");
        profissao->setEditText(QStringLiteral("ADVOGADO"));
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(profissao);
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("Profissão"));
        QCOMPARE(i->text(QAccessible::Value), QStringLiteral("ADVOGADO"));
    }

    // The whole window, page by page, as login leaves it and with the co-debtor open.
    void janelaInteira()
    {
        auto *abas = controle<QTabWidget>("PageControl1");
        for (int i = 0; i < abas->count(); ++i) {
            if (abas->isTabVisible(i)) {
                abas->setCurrentIndex(i);
                QCoreApplication::processEvents();
                QCOMPARE(falhas(), QStringList());
            }
        }
        abas->setCurrentWidget(controle<QWidget>("TabSheet5"));
        controle<QCheckBox>("CheckBox6")->click();
        QCOMPARE(falhas(), QStringList());
    }

    // The letter windows, the updater and the video manual, opened from the
    // menu, with the authorization's bank group shown and hidden.
    void janelasDoMenu()
    {
        const auto examinarJanela = [](QWidget *janela) {
            QCoreApplication::processEvents();
            QStringList f;
            examinar(QAccessible::queryAccessibleInterface(janela), f);
            return f;
        };
        s_->janela->findChild<QAction *>(QStringLiteral("GerarCartadeAnuencia1"))->trigger();
        QVERIFY(s_->janela->janelaDeAnuencia());
        QCOMPARE(examinarJanela(s_->janela->janelaDeAnuencia()), QStringList());
        s_->janela->janelaDeAnuencia()->close();
        s_->janela->findChild<QAction *>(QStringLiteral("GerarAutorizacao1"))->trigger();
        TFrmAutoMedInc *autorizacao = s_->janela->janelaDeAutorizacao();
        QVERIFY(autorizacao);
        QCOMPARE(examinarJanela(autorizacao), QStringList());
        autorizacao->escolher(0, 2);
        QCOMPARE(examinarJanela(autorizacao), QStringList());
        autorizacao->close();
        // The updater, from the menu: not forced.
        s_->janela->findChild<QAction *>(QStringLiteral("Atualizacao1"))->trigger();
        Tfrmatualziadors *atualizador = s_->janela->janelaDoAtualizador();
        QVERIFY(atualizador && !atualizador->forcar);
        QCOMPARE(examinarJanela(atualizador), QStringList());
        atualizador->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QVERIFY(!atualizador->isVisible());
        // The video manual, its list read.
        s_->janela->findChild<QAction *>(QStringLiteral("ManualemVideo1"))->trigger();
        Tfrmmanuaison *manual = s_->janela->janelaDoManual();
        QVERIFY(manual);
        QSignalSpy lidos(manual, &Tfrmmanuaison::manuaisLidos);
        QVERIFY(lidos.wait(20000));
        QCOMPARE(examinarJanela(manual), QStringList());
        manual->close();
    }

    // Hidden pages (presenter, grid, notice, file made) are not offered as tabs.
    void abasEscondidasNaoSaoOferecidas()
    {
        auto *abas = controle<QTabWidget>("PageControl1");
        QAccessibleInterface *barra = QAccessible::queryAccessibleInterface(abas->tabBar());
        QStringList oferecidas;
        for (int i = 0; i < barra->childCount(); ++i) {
            if (barra->child(i)->role() == QAccessible::PageTab)
                oferecidas.append(barra->child(i)->text(QAccessible::Name));
        }
        QCOMPARE(oferecidas, (QStringList{QStringLiteral("CREDOR"), QStringLiteral("DEVEDOR"),
                                          QStringLiteral("DADOS DOS TÍTULOS"), QStringLiteral("TÍTULOS PARA O ARQUIVO")}));
        // Picking a tab through the reader's action opens its page.
        QAccessibleInterface *devedor = barra->child(1);
        devedor->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(abas->currentWidget()->objectName(), QStringLiteral("TabSheet5"));
    }
};

QTEST_MAIN(TstAcessibilidade)
#include "tst_acessibilidade.moc"
