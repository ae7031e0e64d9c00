/*
 * Drives the window Tfrmdescri with simulated keys and clicks and checks what it shows, stores and
 * refuses. Typed text goes into the field Memo1; saving passes it to DescricoesDeJuros, which
 * keeps it by line in two halves and also as the latest text, in descant and descant2, for the
 * button that loads the previous one. DialogosRoteirizados collects the messages in mostradas, so
 * a test can compare them in order. The last test puts a log in place of the failure handling for
 * a line that cannot be stored.
 */
#include "base/falhas.h"
#include "base/registro_de_logs.h"
#include "dialogos_roteirizados.h"
#include "reports/gui/Tfrmdescri.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Compared in full, so the 3 here must match the line number that Janela gives the window.
const QString MensagemVazio = QStringLiteral("Por favor descreva as alterações de valor no título da linha 3, como "
                                             "juros ou correção, para o relatório descritivo do título.");
const QString MensagemFechar = QStringLiteral("Para fechar esta tela descreva os dados da atualização da dívida e "
                                              "clique no botão \"Salvar e Sair\".");

// The window for line 3, shown, with its controls.
struct Janela {
    // The order of the members matters: the window is built from the two above it, and texto is
    // looked up inside the window. Destruction runs backwards, so the window goes before the
    // objects it was given.
    DescricoesDeJuros descricoes;
    DialogosRoteirizados dialogos;
    // The amounts are in cents: 100000 shows as R$ 1.000,00 and 123456 as R$ 1.234,56.
    Tfrmdescri janela{3, 100000, 123456, descricoes, dialogos};
    QPlainTextEdit *texto = janela.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));

    Janela() { janela.show(); }
    // Finds a button by its exact caption and returns null when there is none, so a caption
    // changed in the window must be changed here too.
    QPushButton *botao(const QString &legenda) const
    {
        for (QPushButton *b : janela.findChildren<QPushButton *>())
            if (b->text() == legenda)
                return b;
        return nullptr;
    }
    void salvar() const { QTest::mouseClick(botao(QStringLiteral("Salvar e Sair")), Qt::LeftButton); }
    void carregar() const { QTest::mouseClick(botao(QStringLiteral("Carregar Texto do anterior")), Qt::LeftButton); }
};

// Types as a keyboard does, accented letters included (keyClicks takes ASCII only).
void digitar(QWidget *campo, const QString &texto)
{
    // The key code is that of the upper-case letter, as Qt numbers its keys, but the text sent
    // keeps the case typed. Any upper case seen in the field is therefore the window's own work.
    for (QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

QStringList textosDosRotulos(const QWidget &janela)
{
    QStringList textos;
    for (const QLabel *rotulo : janela.findChildren<QLabel *>())
        textos.append(rotulo->text());
    return textos;
}

} // namespace

class TstTfrmdescri : public QObject {
    Q_OBJECT

private slots:
    void legendasSemBotoesDeJanela()
    {
        Janela j;
        QCOMPARE(j.janela.windowTitle(), QStringLiteral("Descrição de juros e acrescimos - Linha 3"));
        const QStringList rotulos = textosDosRotulos(j.janela);
        // Whole labels are compared, so the space at the end is part of the expected text.
        QVERIFY2(rotulos.contains(QStringLiteral("Neste campo deve ser descritos os juros e acréscimos da dívida ou o "
                                                 "motivo pelo qual esta foi atualizada do valor original. ")),
                 qPrintable(rotulos.join(u'|')));
        QVERIFY(rotulos.contains(QStringLiteral("Linha: 3")));
        QVERIFY(rotulos.contains(QStringLiteral("Valor Original: R$ 1.000,00")));
        QVERIFY(rotulos.contains(QStringLiteral("Valor a Protestar: R$ 1.234,56")));
        // Neither hint may be set: the window is meant to be left through its save button.
        QVERIFY(!(j.janela.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
        QVERIFY(j.texto);
        QVERIFY(!j.texto->accessibleName().isEmpty());
        QCOMPARE(j.texto->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(j.botao(QStringLiteral("Salvar e Sair")));
        QVERIFY(j.botao(QStringLiteral("Carregar Texto do anterior")));
    }

    void salvarSemTextoFicaAberta()
    {
        Janela j;
        j.salvar();
        QCOMPARE(j.dialogos.mostradas, QStringList{MensagemVazio});
        QVERIFY(j.janela.isVisible());
        // The flag stays false while the window may not close; a successful save sets it.
        QVERIFY(!j.janela.fechar);
        QVERIFY(j.descricoes.texto(3).isEmpty());
        // A refused save must not touch the text kept for the next window either.
        QVERIFY(j.descricoes.descant.isEmpty());
    }

    // Typed in lower case, kept in upper case and cut at 510, stored in two halves.
    void salvarGuardaAsMetades_data()
    {
        QTest::addColumn<int>("digitados");
        QTest::addColumn<int>("segunda");
        // The first half takes up to 255 characters: 300 leave 45 for the second, and 530 are cut
        // to 510, which fills both.
        QTest::newRow("300") << 300 << 45;
        QTest::newRow("além do limite") << 530 << 255;
    }

    void salvarGuardaAsMetades()
    {
        QFETCH(int, digitados);
        QFETCH(int, segunda);
        QString digitado;
        // Whole phrases of 18 characters are added until the length is reached, then the excess is
        // cut: 306 become 300. Those 300 end in a space, which saving must keep.
        while (digitado.size() < digitados)
            digitado += QStringLiteral("correção de juros ");
        digitado.truncate(digitados);
        const QString esperado = digitado.toUpper().left(510);

        Janela j;
        j.descricoes.guardar(1, QStringLiteral("LINHA UM"));
        digitar(j.texto, digitado);
        QCOMPARE(j.texto->toPlainText(), esperado);
        j.salvar();

        QVERIFY(j.dialogos.mostradas.isEmpty());
        QVERIFY(j.janela.fechar);
        QVERIFY(!j.janela.isVisible());
        QCOMPARE(j.janela.result(), int(QDialog::Accepted));
        QCOMPARE(j.descricoes.primeiraMetade[2], esperado.left(255));
        QCOMPARE(j.descricoes.segundaMetade[2].size(), segunda);
        QCOMPARE(j.descricoes.texto(3), esperado);
        QCOMPARE(j.descricoes.descant, esperado.left(255));
        QCOMPARE(j.descricoes.descant2, esperado.mid(255));
        QCOMPARE(j.descricoes.texto(1), QStringLiteral("LINHA UM"));
    }

    void carregarTextoDoAnterior_data()
    {
        QTest::addColumn<QString>("descant");
        QTest::addColumn<QString>("descant2");
        QTest::addColumn<QString>("resultado");
        // With nothing saved before, the button leaves the typed text as it is; otherwise the
        // earlier text replaces it.
        QTest::newRow("nada salvo antes") << "" << "" << "JA DIGITADO";
        // The halves are joined with nothing between them: 255 letters and "FIM" make 258
        // characters.
        QTest::newRow("anterior em duas metades") << QString(255, u'A') << "FIM" << QString(255, u'A') + "FIM";
        QTest::newRow("anterior curto") << "MULTA DE 2%" << "" << "MULTA DE 2%";
    }

    void carregarTextoDoAnterior()
    {
        QFETCH(QString, descant);
        QFETCH(QString, descant2);
        QFETCH(QString, resultado);
        Janela j;
        // Set directly, as if an earlier window had saved them.
        j.descricoes.descant = descant;
        j.descricoes.descant2 = descant2;
        digitar(j.texto, QStringLiteral("ja digitado"));
        j.carregar();
        QCOMPARE(j.texto->toPlainText(), resultado);
        QVERIFY(j.janela.isVisible());
    }

    void fecharSemSalvarRecusado()
    {
        Janela j;
        digitar(j.texto, QStringLiteral("texto nao salvo"));
        // close() returns false when the window refuses. Escape is tried as well, because a dialog
        // handles it apart from closing.
        QVERIFY(!j.janela.close());
        QVERIFY(j.janela.isVisible());
        QTest::keyClick(j.texto, Qt::Key_Escape);
        QVERIFY(j.janela.isVisible());
        // One message for each attempt, in the order made.
        QCOMPARE(j.dialogos.mostradas, (QStringList{MensagemFechar, MensagemFechar}));
        QVERIFY(j.descricoes.texto(3).isEmpty());

        j.salvar();
        QVERIFY(!j.janela.isVisible());
        QCOMPARE(j.descricoes.texto(3), QStringLiteral("TEXTO NAO SALVO"));
        // Still two messages: after the refusals, saving closes the window without another
        // warning.
        QCOMPARE(j.dialogos.mostradas.size(), 2);
    }

    // A line the descriptions do not hold is a fault of the caller: saving
    // reports it to the failure handling, and the window and the other
    // lines' texts stay as they were.
    void linhaInexistenteVaiParaOTratamentoDeFalhas()
    {
        RegistroDeLogs logs;
        // Installed before the window is used, so that the fault raised by the click ends up in
        // this log.
        DefinirTratamentoDeFalhas(&logs, {});
        DescricoesDeJuros descricoes;
        descricoes.guardar(1, QStringLiteral("LINHA UM"));
        DialogosRoteirizados dialogos;
        Tfrmdescri janela(8, 100000, 123456, descricoes, dialogos);
        janela.show();
        auto *texto = janela.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        digitar(texto, QStringLiteral("juros"));
        for (QPushButton *b : janela.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Salvar e Sair"))
                QTest::mouseClick(b, Qt::LeftButton);
        // The handling points to a local log, so it is cleared before the checks, any of which may
        // return early.
        DefinirTratamentoDeFalhas(nullptr, {});
        // One failure leaves two entries, and the last one gives the reason. Had the button not
        // been found, there would be none and this would fail.
        QCOMPARE(logs.erros().size(), 2);
        QVERIFY2(logs.erros().last().contains(QStringLiteral("title line")), qPrintable(logs.erros().last()));
        QVERIFY(janela.isVisible());
        QVERIFY(!janela.fechar);
        QCOMPARE(descricoes.texto(1), QStringLiteral("LINHA UM"));
        QCOMPARE(descricoes.descant, QStringLiteral("LINHA UM"));
    }
};

QTEST_MAIN(TstTfrmdescri)
#include "tst_tfrmdescri.moc"
