#pragma once

#include "base/ambiente.h"
#include "app/core/preferencias.h"
#include "base/registro_de_logs.h"
#include "app/gui/TfrmRequerimento.h"
#include "dialogos_roteirizados.h"
#include "entrada_pela_janela.h"
#include "entry/core/catalogo_de_titulos.h"
#include "servidor_de_teste.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QTemporaryDir>

// A logged-in main window on a fresh account of the test server, in a
// program folder of its own, ready for requests.
struct JanelaLogada {
    QTemporaryDir pasta;
    RegistroDeLogs logs;
    DialogosRoteirizados dialogos;
    std::optional<Ambiente> ambiente;
    std::unique_ptr<TfrmRequerimento> janela;
    QString usuario;

    // `extras` replace or add account columns.
    bool abrir(const Configuracao &c, const QList<std::pair<QString, QString>> &extras = {})
    {
        usuario = ServidorDeTeste::usuarioUnico(QStringLiteral("janela"));
        if (!ServidorDeTeste::criarConta(usuario, QStringLiteral("segredo"), ServidorDeTeste::DadosDoApresentante(extras)))
            return false;
        return entrar(c, pasta.path(), usuario);
    }

    // The program started on the program folder `pastaDoPrograma`, logged in as `conta`.
    bool entrar(const Configuracao &c, const QString &pastaDoPrograma, const QString &conta)
    {
        usuario = conta;
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        ambiente.emplace(Ambiente{c, pastaDoPrograma, ModoDesenvolvedor(pastaDoPrograma), &logs, &dialogos});
        return reabrir();
    }

    // The program started again on the same folder and account.
    bool reabrir()
    {
        janela.reset();
        janela = std::make_unique<TfrmRequerimento>(*ambiente);
        return EntrarPelaJanela(*janela, usuario, QStringLiteral("segredo"));
    }

    // "Imprimir e adicionar ao arquivo", confirmed, without printing.
    void adicionar()
    {
        controle<QCheckBox>("CheckBox10")->setChecked(true);
        dialogos.respostas = {true};
        botao("Button3")->click();
    }

    // "Concluir o Arquivo" with the given answers, waiting for its end (it works off the window thread).
    bool concluir(const QList<bool> &respostas)
    {
        dialogos.respostas = respostas;
        QSignalSpy fim(janela.get(), &TfrmRequerimento::conclusaoTerminada);
        botao("Button10")->click();
        return fim.count() == 1 || fim.wait(60000);
    }

    FormularioDeEntrada &f() { return janela->formularioDeEntrada(); }

    template <typename T> T *controle(const char *nome) const { return janela->findChild<T *>(QString::fromLatin1(nome)); }
    QPushButton *botao(const char *nome) const { return controle<QPushButton>(nome); }

    void texto(Campo campo, const QString &valor) { f().vinculo().definirTexto(campo, valor); }

    void devedor() { DigitarDevedorJoao(f()); }

    // Title line n of kind `especie`, issued 40 days ago and due 10 days ago.
    void linha(int n, const QString &especie, qint64 original, qint64 valor)
    {
        const int item = ItensDeEspecie().indexOf(ItensDeEspecie().filter(QRegularExpression(u'^' + especie + u' ')).first());
        f().linha(n).escolherEspecie(item);
        f().atualizarLinha(n);
        f().vinculo().definirTexto(CampoDaLinha(CampoLinha::Numero, n), QStringLiteral("NF%1").arg(n));
        f().vinculo().definirTexto(CampoDaLinha(CampoLinha::NossoNumero, n), QStringLiteral("NN%1").arg(n));
        f().vinculo().definirData(CampoDaLinha(CampoLinha::DataEmissao, n), QDate::currentDate().addDays(-40));
        f().vinculo().definirData(CampoDaLinha(CampoLinha::Vencimento, n), QDate::currentDate().addDays(-10));
        f().vinculo().definirCentavos(CampoDaLinha(CampoLinha::ValorOriginal, n), original);
        f().vinculo().definirCentavos(CampoDaLinha(CampoLinha::Valor, n), valor);
    }
};
