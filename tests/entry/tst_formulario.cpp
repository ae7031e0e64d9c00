/*
 * Drives the entry form through its real widgets and checks field texts, colours, the record, the
 * log and the messages shown. Each test builds a Tela, which sets up session, record, dialogs and
 * address book and starts the form. Typing goes through digitar(), which sends key events and then
 * moves the focus away, because many of the form's rules run when a field is left; passing false
 * for sair stops before that. Settings changed in sessao afterwards still reach the form.
 */
#include "base/ambiente.h"
#include "sessao/contas.h"
#include "base/registro_de_logs.h"
#include "sessao/sessao.h"
#include "dialogos_roteirizados.h"
#include "entry/core/agenda_de_devedores.h"
#include "entry/core/requerimento_inicial.h"
#include "entry/gui/formulario_de_entrada.h"
#include "entry/gui/lista_da_linha.h"
#include "funcoes/datas.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The form copies these values into the creditor fields, as chavesDeCopia() checks. The document
// has valid check digits, so the copied field starts out green.
Conta contaDeExemplo()
{
    Conta c;
    const auto v = [&c](const char *coluna, const QString &valor) { c.setValor(QString::fromLatin1(coluna), valor); };
    v("NomeApres", QStringLiteral("ESCRITORIO MODELO"));
    v("Cpfcnpj", QStringLiteral("11.222.333/0001-81"));
    v("End", QStringLiteral("AV BRASIL 1500"));
    v("Cidade", QStringLiteral("JI-PARANA"));
    v("Cep", QStringLiteral("76900000"));
    v("Praca", QStringLiteral("JI-PARANÁ"));
    return c;
}

// The entry form on tab pages named as the main window's, with a session, a
// record, scripted dialogs and a real address book in a folder of its own.
struct Tela {
    // Members are destroyed in reverse order. Declared first, the folder is removed last, after
    // the address book that keeps its file there; the form likewise goes before the tabs, record
    // and session it works on.
    QTemporaryDir pasta;
    RegistroDeLogs logs;
    DialogosRoteirizados dialogos;
    std::optional<Ambiente> ambiente;
    Sessao sessao;
    Requerimento requerimento;
    QTabWidget abas;
    std::unique_ptr<FormularioDeEntrada> f;
    std::unique_ptr<AgendaDeDevedores> agenda;

    // With false the form gets no address book, so that a test can place a file of its own in the
    // folder and hand over its own book.
    explicit Tela(bool abrirAgenda = true)
    {
        ambiente.emplace(Ambiente{Configuracao{}, pasta.path(), ModoDesenvolvedor(pasta.path()), &logs, &dialogos});
        sessao.cidade = QStringLiteral("JI-PARANA");
        sessao.cepcid = QStringLiteral("76900000");
        // The fixed server date against which the warning about costs is worked out. It keeps the
        // expected results the same on whatever day the tests run.
        sessao.Dataser = QDate(2024, 3, 15);
        QHash<QString, QWidget *> folhas;
        // TabSheet3 becomes a tab like the others but is not among the pages handed to the form
        // below.
        for (const char *nome : {"TabSheet1", "TabSheet2", "TabSheet5", "TabSheet4", "TabSheet3", "TabSheet9"}) {
            auto *folha = new QWidget;
            folha->setObjectName(QString::fromLatin1(nome));
            new QVBoxLayout(folha);
            abas.addTab(folha, QString::fromLatin1(nome));
            folhas.insert(folha->objectName(), folha);
        }
        f = std::make_unique<FormularioDeEntrada>(
            *ambiente, sessao, requerimento,
            FormularioDeEntrada::Folhas{&abas, folhas[QStringLiteral("TabSheet1")], folhas[QStringLiteral("TabSheet2")],
                                        folhas[QStringLiteral("TabSheet5")], folhas[QStringLiteral("TabSheet4")],
                                        folhas[QStringLiteral("TabSheet9")]});
        // The account's data goes into the record before iniciar(), so the fields show it from the
        // start.
        PrepararRequerimentoInicial(contaDeExemplo(), requerimento);
        f->iniciar();
        agenda = std::make_unique<AgendaDeDevedores>(pasta.path(), &logs, nullptr);
        if (abrirAgenda) {
            agenda->abrir();
            f->usarAgenda(agenda.get());
        }
        abas.resize(1200, 900);
        // The window has to be shown and active before a field can take the focus, and without
        // focus changes the rules run on leaving a field would not be reached.
        abas.show();
        QApplication::setActiveWindow(&abas);
    }

    // Focus moves, and leaving a field is seen, only in the active window; a
    // list that was dropped down may have taken that from the form.
    void ativar()
    {
        // QTRY_VERIFY keeps the event loop running while it waits. A failure is recorded and ends
        // this helper, not the test that called it.
        if (QApplication::activeWindow() != &abas) {
            QApplication::setActiveWindow(&abas);
            QTRY_VERIFY(abas.isActiveWindow());
        }
    }

    // A field can have more than one control, and controles() lists them. This returns the one
    // that controle() picks, so a test that needs a certain control looks it up by object name.
    QLineEdit *campo(Campo c) const { return f->vinculo().controle(c); }
    // Gives null when there is no child with this name and type.
    template <typename T> T *controle(const char *nome) const { return abas.findChild<T *>(QString::fromLatin1(nome)); }

    // Climbs from the widget to the page that holds it and selects that tab, since a field on
    // another tab cannot take the focus. The widget itself is then shown even if the form had
    // hidden it, so check isHidden() before typing into a field.
    void mostrar(QWidget *w)
    {
        for (QWidget *p = w; p; p = p->parentWidget()) {
            if (abas.indexOf(p) >= 0)
                abas.setCurrentWidget(p);
        }
        w->setVisible(true);
    }

    // Gives the field the focus, types, and leaves it for another field.
    void digitar(Campo c, const QString &texto, bool sair = true)
    {
        digitarEm(campo(c), texto, sair);
    }

    // Shows the field, focuses it, lets the events of entering it run, and selects the old text so
    // that the typing replaces it. Real key events are used because setText() does not count as
    // editing and does not emit textEdited().
    void digitarEm(QLineEdit *e, const QString &texto, bool sair = true)
    {
        mostrar(e);
        ativar();
        e->setFocus();
        QCoreApplication::processEvents();
        e->selectAll();
        // With no characters to send, Delete removes the selected text, so an empty text means
        // clearing the field.
        if (texto.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        // Sending the character as text with an unknown key lets letters such as Ã be typed, which
        // have no simple key code.
        for (QChar c : texto)
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        if (sair)
            deixar(e);
    }

    void deixar(QWidget *e)
    {
        // The phone field is the usual place to go. When it is the one being left, the e-mail
        // field stands in, as focusing the same field again would not count as leaving it.
        QLineEdit *outro = campo(e == campo(Campo::Foneapre) ? Campo::EmailApre : Campo::Foneapre);
        outro->setVisible(true);
        ativar();
        outro->setFocus();
        QCoreApplication::processEvents();
    }

    QColor cor(Campo c) const { return campo(c)->palette().color(QPalette::Base); }
};

// Text on a coloured field meets the 4.5:1 contrast ratio, in the state the field is in.
bool contrasteLegivel(const QLineEdit *e)
{
    const auto luminancia = [](const QColor &c) {
        // Each channel is turned from its stored sRGB value into linear light before being
        // weighted, as the contrast formula of WCAG requires.
        const auto canal = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    // A locked field is painted with the Disabled colours, which can differ from the active ones.
    const QPalette::ColorGroup grupo = e->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const qreal a = luminancia(e->palette().color(grupo, QPalette::Text));
    const qreal b = luminancia(e->palette().color(grupo, QPalette::Base));
    // The lighter colour goes on top whichever it is. Black on pure red gives 0.2626 / 0.05, about
    // 5.3, and passes; white on it gives 1.05 / 0.2626, about 4.0, and fails.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 4.5;
}

} // namespace

// Every test creates its Tela in its own body, so each data row too starts with a new form, folder
// and log.
class TstFormulario : public QObject {
    Q_OBJECT

private slots:
    // A limit of 0 means the length is not checked for that row. An empty accessible name means
    // the field must have a caption label instead.
    void controlesNomeadosELigados_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<Campo>("campo");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QString>("nomeAcessivel");
        QTest::newRow("numero da linha 1") << "DBEdit23" << Campo::numero1 << 11 << "Nº do Título linha 1";
        QTest::newRow("vencimento da linha 3") << "DBEdit37" << Campo::vencimento3 << 0 << "Vencimento linha 3";
        QTest::newRow("valor original da linha 7") << "DBEdit94" << Campo::valororgi7 << 0 << "Valor Original linha 7";
        QTest::newRow("encargos da linha 7") << "DBEdit120" << Campo::juros7 << 0 << "Encargos/Multa/Juros linha 7";
        QTest::newRow("nosso numero da linha 4") << "DBEdit152" << Campo::nossnun4 << 15 << "Nosso Número linha 4";
        QTest::newRow("devedor") << "DBEdit40" << Campo::devedor1 << 45 << "";
        QTest::newRow("documento do credor") << "DBEdit12" << Campo::CNPJcred << 18 << "";
        QTest::newRow("e-mail guarda menos do que aceita") << "DBEdit_EmailApre" << Campo::EmailApre << 50 << "";
    }

    void controlesNomeadosELigados()
    {
        QFETCH(QString, controle);
        QFETCH(Campo, campo);
        QFETCH(int, limite);
        QFETCH(QString, nomeAcessivel);
        Tela t;
        auto *e = t.abas.findChild<QLineEdit *>(controle);
        QVERIFY2(e, qPrintable(controle));
        QCOMPARE(e->property("campo").toString(), NomeDoCampo(campo));
        // The control has to be one of those linked to the field, not necessarily the one
        // controle() returns.
        QVERIFY(t.f->vinculo().controles(campo).contains(e));
        if (limite > 0)
            QCOMPARE(e->maxLength(), limite);
        if (!nomeAcessivel.isEmpty()) {
            QCOMPARE(e->accessibleName(), nomeAcessivel);
        } else {
            // A field with its own caption has it as the label's buddy.
            const QLabel *rotulo = nullptr;
            for (const QLabel *l : t.abas.findChildren<QLabel *>()) {
                if (l->buddy() == e)
                    rotulo = l;
            }
            QVERIFY(rotulo);
            QVERIFY(!rotulo->text().isEmpty());
        }
    }

    void todoCampoTemControle()
    {
        Tela t;
        for (const DefinicaoCampo &d : CamposDoRequerimento()) {
            // The key, the protest type (its tick boxes), the codes the lists store and parents' fields the form does not show.
            if (d.nome == u"Cbu" || d.nome == u"comun" || d.nome == u"falimentar" || d.nome.startsWith(QStringLiteral("aceite"))
                || d.nome.startsWith(QStringLiteral("endosso")) || d.nome.startsWith(QStringLiteral("declara"))
                || d.nome.startsWith(QStringLiteral("mae")) || d.nome.startsWith(QStringLiteral("pai")))
                continue;
            QVERIFY2(t.campo(d.campo), qPrintable(d.nome));
        }
        // displayText() shows the mask with blanks for the empty positions: 2, 2 and 4 around the
        // slashes for a date, 8 for the postal code.
        QCOMPARE(t.campo(Campo::dataemi2)->displayText(), QStringLiteral("  /  /    "));
        QCOMPARE(t.campo(Campo::cepdev1)->displayText(), QStringLiteral("        "));
    }

    void digitacaoEmMaiusculasECortada()
    {
        Tela t;
        // The field is not left yet: capitals and the copy to the record happen while typing, but
        // the accent is still there.
        t.digitar(Campo::devedor1, QStringLiteral("joão da silva"), false);
        QCOMPARE(t.campo(Campo::devedor1)->text(), QStringLiteral("JOÃO DA SILVA"));
        QCOMPARE(t.requerimento.texto(Campo::devedor1), QStringLiteral("JOÃO DA SILVA"));
        // Pasting more than the field takes keeps what fits.
        t.campo(Campo::numero1)->setFocus();
        // insert() puts the text in at once, as pasting does. Of the 20 digits the first 11 fit.
        t.campo(Campo::numero1)->insert(QStringLiteral("12345678901234567890"));
        QCOMPARE(t.campo(Campo::numero1)->text(), QStringLiteral("12345678901"));
        // Letters pasted into a mask stay out; the neighbour is untouched.
        t.campo(Campo::cepdev1)->setFocus();
        t.campo(Campo::cepdev1)->insert(QStringLiteral("ABCDEFGH"));
        QCOMPARE(t.campo(Campo::cepdev1)->text(), QString());
        t.campo(Campo::dataemi1)->setFocus();
        t.campo(Campo::dataemi1)->insert(QStringLiteral("xx/yy/zzzz"));
        // With a mask, text() drops the blanks but keeps the separators, so an empty date reads as
        // two slashes and not as an empty string.
        QCOMPARE(t.campo(Campo::dataemi1)->text(), QStringLiteral("//"));
        QCOMPARE(t.requerimento.texto(Campo::devedor1), QStringLiteral("JOAO DA SILVA")); // folded on leaving
    }

    void documentosAoSair_data()
    {
        QTest::addColumn<Campo>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fica");
        QTest::addColumn<bool>("valido");
        QTest::newRow("cnpj sem pontos") << Campo::cnpjdev1 << "11222333000181" << "11.222.333/0001-81" << true;
        // For 112223330001 the weighted sums are 102 and 120, with remainders 3 and 10 by 11;
        // subtracted from 11 they give the check digits 8 and 1. Ending in 82 it still gets its
        // punctuation, but turns red.
        QTest::newRow("cnpj com digito errado") << Campo::cnpjdev1 << "11222333000182" << "11.222.333/0001-82" << false;
        QTest::newRow("cpf pontuado") << Campo::cnpjdev1 << "123.456.789-09" << "123.456.789-09" << true;
        // Ten digits fit neither length, so the text stays as typed and the field turns red.
        QTest::newRow("dez digitos") << Campo::cnpjdev1 << "1234567890" << "1234567890" << false;
        // Leaving the field empty counts as valid.
        QTest::newRow("vazio") << Campo::cnpjdev1 << "" << "" << true;
        QTest::newRow("portador") << Campo::cpfport << "52998224725" << "529.982.247-25" << true;
        QTest::newRow("avalista") << Campo::cnpjfiadoravalista << "11111111112" << "111.111.111-12" << false;
    }

    void documentosAoSair()
    {
        QFETCH(Campo, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, fica);
        QFETCH(bool, valido);
        Tela t;
        // The guarantor row ticks its box before typing; the other rows need no box.
        if (campo == Campo::cnpjfiadoravalista)
            t.controle<QCheckBox>("CheckBox7")->click();
        t.digitar(campo, digitado);
        QCOMPARE(t.campo(campo)->text(), fica);
        QCOMPARE(t.f->corDoDocumento(campo), valido ? FormularioDeEntrada::Cor::Verde : FormularioDeEntrada::Cor::Vermelha);
        QCOMPARE(t.cor(campo), valido ? QColor(0, 255, 0) : QColor(255, 0, 0));
        QVERIFY(contrasteLegivel(t.campo(campo)));
        // Typing again turns the field white until it is left.
        t.digitar(campo, QStringLiteral("1"), false);
        QCOMPARE(t.cor(campo), QColor(Qt::white));
    }

    void nomesEnderecosELugares()
    {
        Tela t;
        t.digitar(Campo::devedor1, QStringLiteral("AÇÃO & CIA."));
        QCOMPARE(t.requerimento.texto(Campo::devedor1), QStringLiteral("ACAO E CIA."));
        // In an address the apostrophe, the ordinal sign, the hyphen and the full stop each become
        // one blank, while the comma stays. The hyphen with a blank on either side therefore
        // leaves three. A name, as above, keeps its full stop.
        t.digitar(Campo::enddev1, QStringLiteral("RUA D'ÁGUA, Nº 5 - APTO. 2"));
        QCOMPARE(t.requerimento.texto(Campo::enddev1), QStringLiteral("RUA D AGUA, N  5   APTO  2"));
        // From here on fields are emptied and left: each gets a default instead of staying blank,
        // and the city and postal code equal those of the session.
        t.digitar(Campo::bairodev1, QString());
        QCOMPARE(t.campo(Campo::bairodev1)->text(), QStringLiteral("NAO INFORMADO"));
        t.digitar(Campo::cidadedev1, QString());
        QCOMPARE(t.requerimento.texto(Campo::cidadedev1), QStringLiteral("JI-PARANA"));
        t.digitar(Campo::ufdev1, QString());
        QCOMPARE(t.requerimento.texto(Campo::ufdev1), QStringLiteral("RO"));
        t.digitar(Campo::cepdev1, QString());
        QCOMPARE(t.requerimento.texto(Campo::cepdev1), QStringLiteral("76900000"));
        QCOMPARE(t.campo(Campo::cepdev1)->text(), QStringLiteral("76900000"));
    }

    void valores()
    {
        Tela t;
        // The point is read as the decimal mark and the third decimal is cut, not rounded: 10.999
        // is stored as 1099 cents, where rounding would give 1100.
        t.digitar(Campo::valororig1, QStringLiteral("10.999"));
        QCOMPARE(t.requerimento.centavos(Campo::valororig1), std::optional<qint64>(1099));
        QCOMPARE(t.campo(Campo::valororig1)->text(), QStringLiteral("R$ 10,99"));

        // A text that is no value: logged, the record keeps its value, nothing else changes.
        t.digitar(Campo::valororig2, QStringLiteral("50"));
        t.campo(Campo::valororig2)->setFocus();
        // setText() brings the text in whole, without passing through the keyboard.
        t.campo(Campo::valororig2)->setText(QStringLiteral("1.2.3,4,5"));
        t.deixar(t.campo(Campo::valororig2));
        QVERIFY(t.logs.erros().last().contains(QStringLiteral("1.2.3,4,5")));
        QCOMPARE(t.requerimento.centavos(Campo::valororig2), std::optional<qint64>(5000));
        QCOMPARE(t.requerimento.centavos(Campo::valororig1), std::optional<qint64>(1099));

        // Entering an empty protest value proposes the original value.
        t.digitar(Campo::valor1, QString(), false);
        t.deixar(t.campo(Campo::valor1));
        // The proposal is made on entering, so the emptied field has to be left and entered again.
        t.campo(Campo::valor1)->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(t.requerimento.centavos(Campo::valor1), std::optional<qint64>(1099));
        // With no original value there is nothing to propose: the conversion error is logged.
        const qsizetype antes = t.logs.erros().size();
        t.campo(Campo::valor3)->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(t.logs.erros().size(), antes + 1);
        QVERIFY(!t.requerimento.centavos(Campo::valor3));
    }

    // A protest value left differing from its original value asks for the interest description.
    void explicacaoDeJuros()
    {
        // The request needs two things together: explica set to S in the session, and a protest
        // value that differs from the original when the field is left. With 100 against 150 the
        // signal comes once and carries the line number, 2; putting 100 back sends no other.
        Tela t;
        QSignalSpy pedidos(t.f.get(), &FormularioDeEntrada::explicacaoDeJurosPedida);
        t.digitar(Campo::valororig2, QStringLiteral("100"));
        t.digitar(Campo::valor2, QStringLiteral("150"));
        QCOMPARE(pedidos.count(), 0); // the account does not ask for explanations
        t.sessao.explica = QStringLiteral("S");
        t.digitar(Campo::valor2, QStringLiteral("150"));
        QCOMPARE(pedidos.count(), 1);
        QCOMPARE(pedidos.at(0).at(0).toInt(), 2);
        t.digitar(Campo::valor2, QStringLiteral("100"));
        QCOMPARE(pedidos.count(), 1);
    }

    void datas()
    {
        Tela t;
        // Tabbing through an empty emission date warns.
        t.campo(Campo::dataemi1)->setFocus();
        t.deixar(t.campo(Campo::dataemi1));
        QCOMPARE(t.dialogos.mostradas, QStringList{QStringLiteral("Data Inválida !")});

        // A cheque with no due date falls due on its date of issue.
        auto *especie = t.controle<ListaDaLinha>("Combobox1");
        especie->setFocus();
        // Looks the cheque up by its text, so the test does not depend on its position in the
        // list.
        const int ch = ItensDeEspecie().indexOf(ItensDeEspecie().filter(QStringLiteral("CHEQUE")).first());
        especie->setCurrentIndex(ch);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand.
        emit especie->activated(ch);
        t.dialogos.mostradas.clear();
        t.digitar(Campo::dataemi1, QStringLiteral("05012024"));
        QCOMPARE(t.requerimento.data(Campo::vencimento1), QDate(2024, 1, 5));
        QCOMPARE(t.campo(Campo::vencimento1)->text(), QStringLiteral("05/01/2024"));

        // Due date before the issue date, and a date in the future.
        const QDate amanha = QDate::currentDate().addDays(1);
        t.digitar(Campo::dataemi2, amanha.toString(QStringLiteral("ddMMyyyy")));
        QCOMPARE(t.dialogos.mostradas,
                 QStringList{QStringLiteral("Por favor verifique a data de emissão, pois é maior que a data atual.")});
        t.dialogos.mostradas.clear();
        // 01/01/2024 lies before the emission date just typed, which is tomorrow.
        t.digitar(Campo::vencimento2, QStringLiteral("01012024"));
        QCOMPARE(t.dialogos.mostradas, QStringList{QStringLiteral("A data de emissão não pode ser maior que a data de vencimento.")});
    }

    // Every line's dates are typed in controls of their own; line 1's fields
    // also have controls in the hidden judicial-debt block, which the rules must not read.
    void datasDeCadaLinha_data()
    {
        QTest::addColumn<QString>("emissao");
        QTest::addColumn<QString>("vencimento");
        const char *controles[][2] = {{"DBEdit24", "DBEdit25"}, {"DBEdit30", "DBEdit31"}, {"DBEdit36", "DBEdit37"},
                                      {"DBEdit74", "DBEdit75"}, {"DBEdit80", "DBEdit81"}, {"DBEdit86", "DBEdit87"},
                                      {"DBEdit92", "DBEdit93"}};
        // Lines count from 1 and the table from 0. It needs a pair of controls for every line up
        // to NumeroDeLinhas.
        for (int n = 1; n <= NumeroDeLinhas; ++n)
            QTest::addRow("linha %d", n) << controles[n - 1][0] << controles[n - 1][1];
    }

    void datasDeCadaLinha()
    {
        QFETCH(QString, emissao);
        QFETCH(QString, vencimento);
        Tela t;
        auto *e = t.abas.findChild<QLineEdit *>(emissao);
        auto *v = t.abas.findChild<QLineEdit *>(vencimento);
        auto *aviso = t.controle<QLabel>("LabelAvisoDeCustas");

        // Valid dates left with Tab or with a click elsewhere warn of nothing.
        t.digitarEm(e, QStringLiteral("05012023"), false);
        // Leaves the date with a real Tab key, while the due date below is left by moving the
        // focus, so both ways out are tried.
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
        t.digitarEm(v, QStringLiteral("01022023"));
        QCOMPARE(t.dialogos.mostradas, QStringList());
        QCOMPARE(e->displayText(), QStringLiteral("05/01/2023"));
        // Due more than a year before the server date (15/03/2024): the notary charges costs.
        QVERIFY(!aviso->isHidden());
        // The server date itself is not overdue, so the warning has to disappear again.
        t.digitarEm(v, QStringLiteral("15032024"));
        QVERIFY(aviso->isHidden());

        // A future emission date has its own warning.
        t.digitarEm(e, QDate::currentDate().addDays(1).toString(QStringLiteral("ddMMyyyy")));
        QCOMPARE(t.dialogos.mostradas,
                 QStringList{QStringLiteral("Por favor verifique a data de emissão, pois é maior que a data atual.")});
        // And a date that is none, the general one.
        t.dialogos.mostradas.clear();
        // February has no 31st. One message is expected: a date that does not exist is not
        // compared with the emission date as well, although that one now lies in the future.
        t.digitarEm(v, QStringLiteral("31022024"));
        QCOMPARE(t.dialogos.mostradas, QStringList{QStringLiteral("Data Inválida !")});
    }

    void linhaDeTituloPelaTela()
    {
        Tela t;
        auto *especie = t.controle<ListaDaLinha>("ComboBox2");
        const int cbi = 0; // the first kind of the list
        especie->setCurrentIndex(cbi);
        emit especie->activated(cbi);
        QVERIFY(t.controle<ListaDaLinha>("ComboBox12")->isEnabled());
        QVERIFY(!t.controle<ListaDaLinha>("ComboBox13")->isEnabled());
        auto *declaracao = t.controle<ListaDaLinha>("ComboBox17");
        QVERIFY(!declaracao->isEnabled());
        QCOMPARE(declaracao->count(), 1);
        QCOMPARE(declaracao->currentIndex(), 0);
        QCOMPARE(t.requerimento.texto(Campo::especie2), QStringLiteral("CBI"));
        QCOMPARE(t.requerimento.texto(Campo::declara2), QStringLiteral("C"));
        QCOMPARE(t.requerimento.texto(Campo::aceite2), QStringLiteral("N"));
        QCOMPARE(t.controle<QLabel>("LabelExplicacaoLinha")->text(), QStringLiteral("Linha: 02 - Código: CBI"));
        QVERIFY(t.controle<QLabel>("LabelExplicacaoDeclaracao")->text().startsWith(QStringLiteral("Declaração: Código - C - PARA CÉDULA")));

        // Dropping a list down switches to a fixed-pitch font; a pick brings Tahoma back.
        auto *aceite = t.controle<ListaDaLinha>("ComboBox12");
        aceite->showPopup();
        // QFontInfo tells the font really in use, so Liberation Mono must be installed where this
        // runs. The check for Tahoma below reads the name asked for, which needs no such font.
        QCOMPARE(QFontInfo(aceite->font()).family(), QStringLiteral("Liberation Mono"));
        QVERIFY(QFontInfo(aceite->font()).fixedPitch());
        aceite->hidePopup();
        aceite->setCurrentIndex(0);
        emit aceite->activated(0);
        QCOMPARE(aceite->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(t.requerimento.texto(Campo::aceite2), QStringLiteral("A"));

        // "Limpar" keeps charges and codes, empties the rest.
        t.requerimento.setCentavos(Campo::juros2, 250);
        t.digitar(Campo::numero2, QStringLiteral("123"));
        QCOMPARE(t.requerimento.texto(Campo::nossnun2), QStringLiteral("123")); // copied on leaving
        t.controle<QPushButton>("Button4")->click();
        QCOMPARE(t.requerimento.texto(Campo::numero2), QString());
        QCOMPARE(t.campo(Campo::numero2)->text(), QString());
        QCOMPARE(t.requerimento.centavos(Campo::juros2), std::optional<qint64>(250));
        QCOMPARE(t.requerimento.texto(Campo::aceite2), QStringLiteral("A"));
        // The kind's list goes back to no choice, which also unlocks the list the kind had
        // disabled.
        QCOMPARE(especie->currentIndex(), -1);
        QVERIFY(t.controle<ListaDaLinha>("ComboBox13")->isEnabled());
    }

    void avisoDeCustas()
    {
        Tela t;
        auto *aviso = t.controle<QLabel>("LabelAvisoDeCustas");
        QVERIFY(aviso->isHidden());
        // Typed without leaving the field: the warning follows the typing. One year before the
        // server date is 15/03/2023, so the 14th is just over the limit and the 15th, below, is
        // still within it.
        t.digitar(Campo::vencimento1, QStringLiteral("14032023"), false);
        QVERIFY(!aviso->isHidden());
        t.digitar(Campo::vencimento1, QStringLiteral("15032023"), false);
        QVERIFY(aviso->isHidden());
        // With convenio set to S, the date tried lies three years and one day before the server
        // date, and the warning shows there too.
        t.sessao.convenio = QStringLiteral("S");
        t.digitar(Campo::vencimento1, QStringLiteral("14032021"), false);
        QVERIFY(!aviso->isHidden());
        // An incomplete year leaves it as it is.
        t.digitar(Campo::vencimento1, QStringLiteral("150320"), false);
        QVERIFY(!aviso->isHidden());
    }

    // The box starts ticked, with the creditor fields copied from the account and locked.
    // Unticking empties and unlocks them, and ticking copies the account again.
    void chavesDeCopia()
    {
        Tela t;
        auto *c = t.controle<QCheckBox>("CheckBox4");
        QVERIFY(c->isChecked());
        QCOMPARE(t.campo(Campo::Credoratual)->text(), QStringLiteral("ESCRITORIO MODELO"));
        QVERIFY(!t.campo(Campo::Credoratual)->isEnabled());
        QCOMPARE(t.f->corDoDocumento(Campo::CNPJcred), FormularioDeEntrada::Cor::Verde);
        // Locked and green: its text must still be read.
        QVERIFY(!t.campo(Campo::CNPJcred)->isEnabled());
        QVERIFY(contrasteLegivel(t.campo(Campo::CNPJcred)));
        c->click();
        QCOMPARE(t.requerimento.texto(Campo::Credoratual), QString());
        QCOMPARE(t.campo(Campo::CNPJcred)->text(), QString());
        QVERIFY(t.campo(Campo::Credoratual)->isEnabled());
        QVERIFY(t.controle<QComboBox>("ComboBox16")->isEnabled());
        c->click();
        QCOMPARE(t.requerimento.texto(Campo::cepcred), QStringLiteral("76900000"));

        // The pickers write the hidden creditor fields.
        c->click();
        // Text put into the editable list goes straight to the record, with no item chosen.
        t.controle<QComboBox>("ComboBox16")->setEditText(QStringLiteral("ADVOGADO"));
        QCOMPARE(t.requerimento.texto(Campo::profcred), QStringLiteral("ADVOGADO"));
        // The exact number of entries is pinned, so adding or removing one must change this line
        // too.
        QCOMPARE(t.controle<QComboBox>("ComboBox16")->count(), 749);
    }

    void pessoaOuEmpresaDoCredor()
    {
        Tela t;
        // Unticked first, because the copied document is locked and could not be typed over.
        t.controle<QCheckBox>("CheckBox4")->click();
        // The 14 digits of a company hide the personal details, and the 11 of a person bring them
        // back.
        t.digitar(Campo::CNPJcred, QStringLiteral("11222333000181"));
        QVERIFY(t.campo(Campo::maecred)->isHidden());
        QVERIFY(t.controle<QComboBox>("ComboBox14")->isHidden());
        t.digitar(Campo::CNPJcred, QStringLiteral("52998224725"));
        QVERIFY(!t.campo(Campo::maecred)->isHidden());
        QVERIFY(!t.controle<QComboBox>("ComboBox16")->isHidden());
    }

    void segundoDevedorETipoDeProtesto()
    {
        Tela t;
        // While there is no second debtor, its fields hold rows of dashes in the record, 49 for
        // the name and 17 for the postal code. Ticking the box empties them for typing; unticking
        // puts the dashes back over what was typed.
        QCOMPARE(t.requerimento.texto(Campo::devedor2), QString(49, u'-'));
        auto *solidario = t.controle<QCheckBox>("CheckBox6");
        solidario->click();
        QVERIFY(!t.controle<QWidget>("GroupBoxDevedor2")->isHidden());
        QCOMPARE(t.requerimento.texto(Campo::devedor2), QString());
        t.digitar(Campo::devedor2, QStringLiteral("MARIA"));
        solidario->click();
        QVERIFY(t.controle<QWidget>("GroupBoxDevedor2")->isHidden());
        QCOMPARE(t.requerimento.texto(Campo::devedor2), QString(49, u'-'));
        QCOMPARE(t.requerimento.texto(Campo::cepdev2), QString(17, u'-'));

        auto *falimentar = t.controle<QCheckBox>("CheckBox9");
        auto *comum = t.controle<QCheckBox>("CheckBox8");
        QVERIFY(comum->isChecked());
        // The two boxes exclude each other: the chosen type holds an X in the record and the other
        // is empty.
        falimentar->click();
        QVERIFY(!comum->isChecked());
        QCOMPARE(t.requerimento.texto(Campo::falimentar), QStringLiteral("X"));
        QCOMPARE(t.requerimento.texto(Campo::comun), QString());
        QCOMPARE(t.dialogos.mostradas.size(), 1);
        QVERIFY(t.dialogos.mostradas[0].startsWith(QStringLiteral("Atenção o protesto falimentar")));
        QVERIFY(!t.campo(Campo::falidonome)->isHidden());
        t.digitar(Campo::falidonome, QStringLiteral("SOCIO"));
        // Going back to the common type must also erase the name typed for the bankruptcy request,
        // or it would stay in the record behind a hidden field.
        comum->click();
        QCOMPARE(t.requerimento.texto(Campo::falidonome), QString());
        QVERIFY(t.campo(Campo::falidonome)->isHidden());
        QCOMPARE(t.requerimento.texto(Campo::comun), QStringLiteral("X"));
    }

    void tiposDeRequerimento()
    {
        Tela t;
        // isHidden() asks whether the widget itself was hidden, so it also works for controls on a
        // tab that is not in front, where isVisible() would be false in any case.
        QVERIFY(t.campo(Campo::juros1)->isHidden());
        QVERIFY(t.controle<QWidget>("GroupBoxPortador")->isHidden());
        t.f->escolherTipo(0);
        QVERIFY(!t.campo(Campo::juros1)->isHidden());
        QVERIFY(!t.controle<QWidget>("GroupBoxPortador")->isHidden());
        // The certificate type swaps the title block for its own and takes a whole tab away.
        t.f->escolherTipo(2);
        QVERIFY(!t.controle<QWidget>("GroupBoxCertidao")->isHidden());
        QVERIFY(t.controle<QWidget>("GroupBoxTitulos")->isHidden());
        QVERIFY(!t.abas.isTabVisible(t.abas.indexOf(t.controle<QWidget>("TabSheet2"))));
        QCOMPARE(t.controle<QCheckBox>("CheckBox8")->text(), QStringLiteral("Sem Hornorários Sucumbenciais"));
    }

    // The developer's grid of the record: field names read whole.
    void gradeDoRequerimento()
    {
        Tela t;
        t.abas.setCurrentWidget(t.controle<QWidget>("TabSheet9"));
        // Held as the base class because QTableView makes sizeHintForColumn() protected, while
        // QAbstractItemView has it public.
        const QAbstractItemView *grade = t.f->grade();
        QVERIFY(t.f->grade()->model()->rowCount() > 0);
        QVERIFY(t.f->grade()->columnWidth(0) >= grade->sizeHintForColumn(0));
    }

    void agenda()
    {
        Tela t;
        t.requerimento.setTexto(Campo::cnpjdev1, QStringLiteral("123.456.789-09"));
        t.requerimento.setTexto(Campo::devedor1, QStringLiteral("JOSE DA AGENDA"));
        t.requerimento.setTexto(Campo::enddev1, QStringLiteral("RUA DA AGENDA 1"));
        SalvarNaAgenda(*t.agenda, t.requerimento, false, true, true);

        Tela outra;
        outra.f->usarAgenda(t.agenda.get());
        // Typed without punctuation, the document is still found. The book matches the exact text,
        // so the form must look it up in its punctuated form, 123.456.789-09.
        outra.digitar(Campo::cnpjdev1, QStringLiteral("12345678909"));
        QCOMPARE(outra.campo(Campo::devedor1)->text(), QStringLiteral("JOSE DA AGENDA"));
        QCOMPARE(outra.campo(Campo::enddev1)->text(), QStringLiteral("RUA DA AGENDA 1"));
    }

    void agendaIlegivelNaoParaADigitacao()
    {
        Tela t(false);
        QFile lixo(t.pasta.filePath(QStringLiteral("devedor.db3")));
        QVERIFY(lixo.open(QIODevice::WriteOnly));
        lixo.write(QByteArray(4096, 'x'));
        // Closed so that the bytes are in the file before the book tries to open it.
        lixo.close();
        // Shares the form's log, so that failures of the book and of the form are counted
        // together.
        AgendaDeDevedores estragada(t.pasta.path(), &t.logs, nullptr);
        t.f->usarAgenda(&estragada);
        const qsizetype antes = t.logs.erros().size();
        t.digitar(Campo::cnpjdev1, QStringLiteral("12345678909"));
        QVERIFY(t.logs.erros().size() > antes);
        // The failed lookup must not block the form: the next field still takes its text and
        // passes it to the record.
        t.digitar(Campo::devedor1, QStringLiteral("SEGUE"));
        QCOMPARE(t.requerimento.texto(Campo::devedor1), QStringLiteral("SEGUE"));
        // Every failure is logged; the user reads it once, not at every field.
        t.digitar(Campo::cnpjdev2, QStringLiteral("52998224725"));
        QVERIFY(t.logs.erros().size() > antes + 1);
        const QStringList avisos = t.dialogos.mostradas.filter(QStringLiteral("agenda de devedores"));
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos[0].contains(QStringLiteral("devedor.db3")));
    }
};

// These tests use widgets and need a QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TstFormulario)
#include "tst_formulario.moc"
