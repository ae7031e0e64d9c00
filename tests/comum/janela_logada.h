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
        QList<std::pair<QString, QString>> dados{
            {QStringLiteral("ativo"), QStringLiteral("S")},
            {QStringLiteral("NomeApres"), QStringLiteral("ESCRITORIO MODELO")},
            {QStringLiteral("Cpfcnpj"), QStringLiteral("11.222.333/0001-81")},
            {QStringLiteral("End"), QStringLiteral("AV BRASIL 1500")},
            {QStringLiteral("Bairro"), QStringLiteral("CENTRO")},
            {QStringLiteral("Cidade"), QStringLiteral("JI-PARANA")},
            {QStringLiteral("Uf"), QStringLiteral("RO")},
            {QStringLiteral("Cep"), QStringLiteral("76900000")},
            {QStringLiteral("Codigo"), QStringLiteral("0308")},
            {QStringLiteral("Praca"), QStringLiteral("JI-PARANÁ")},
            {QStringLiteral("CodPraca"), QStringLiteral("1100122")},
            {QStringLiteral("SecArq"), QStringLiteral("1")},
            {QStringLiteral("Sequencial"), QStringLiteral("1")},
            {QStringLiteral("maxtit"), QStringLiteral("0")},
            {QStringLiteral("DtMov"), QDate::currentDate().toString(Qt::ISODate)},
        };
        for (const auto &extra : extras) {
            const auto igual = [&extra](const auto &d) { return d.first == extra.first; };
            dados.erase(std::remove_if(dados.begin(), dados.end(), igual), dados.end());
            dados.append(extra);
        }
        if (!ServidorDeTeste::criarConta(usuario, QStringLiteral("segredo"), dados))
            return false;
        PreferenciasDoUsuario().marcarAvisoDoFirewall();
        ambiente.emplace(Ambiente{c, pasta.path(), ModoDesenvolvedor(pasta.path()), &logs, &dialogos});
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

    FormularioDeEntrada &f() { return *janela->formulario; }

    template <typename T> T *controle(const char *nome) const { return janela->findChild<T *>(QString::fromLatin1(nome)); }
    QPushButton *botao(const char *nome) const { return controle<QPushButton>(nome); }

    void texto(const char *campo, const QString &valor) { f().vinculo().definirTexto(QString::fromLatin1(campo), valor); }

    void devedor() { DigitarDevedorJoao(f()); }

    // Title line n of kind `especie`, issued 40 days ago and due 10 days ago.
    void linha(int n, const QString &especie, qint64 original, qint64 valor)
    {
        const int item = ItensDeEspecie().indexOf(ItensDeEspecie().filter(QRegularExpression(u'^' + especie + u' ')).first());
        f().linha(n).escolherEspecie(item);
        f().AtualizarLinha(n);
        f().vinculo().definirTexto(NomeDoCampo(CampoLinha::Numero, n), QStringLiteral("NF%1").arg(n));
        f().vinculo().definirTexto(NomeDoCampo(CampoLinha::NossoNumero, n), QStringLiteral("NN%1").arg(n));
        f().vinculo().definirData(NomeDoCampo(CampoLinha::DataEmissao, n), QDate::currentDate().addDays(-40));
        f().vinculo().definirData(NomeDoCampo(CampoLinha::Vencimento, n), QDate::currentDate().addDays(-10));
        f().vinculo().definirCentavos(NomeDoCampo(CampoLinha::ValorOriginal, n), original);
        f().vinculo().definirCentavos(NomeDoCampo(CampoLinha::Valor, n), valor);
    }
};
