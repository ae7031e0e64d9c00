#pragma once

#include "entry/core/campos_requerimento.h"
#include "entry/core/partes.h"

#include <QHash>
#include <QObject>

struct Ambiente;
struct Sessao;
class AgendaDeDevedores;
class QLineEdit;
class VinculoDoRequerimento;

enum class CorDoCampo { Branca, Verde, Vermelha };

// The rules every entry page shares for the fields outside the title lines:
// documents checked and coloured on leaving, names and addresses without
// accents, the debtors' places defaulted from the session, and the parties
// filled in from the address book.
class CamposDaEntrada : public QObject {
    Q_OBJECT

public:
    CamposDaEntrada(Ambiente &ambiente, const Sessao &sessao, VinculoDoRequerimento &vinculo,
                    QObject *parent = nullptr);

    void usarAgenda(AgendaDeDevedores *agenda) { agenda_ = agenda; }
    // The address book failed (opening, looking up or saving): typing goes on
    // without it; logged every time, told to the user the first time.
    void falhaNaAgenda(const QString &motivo);

    CorDoCampo cor(Campo campo) const { return cores_.value(campo, CorDoCampo::Branca); }
    void colorir(Campo campo, CorDoCampo cor);
    // Green for a valid CPF or CNPJ, red otherwise.
    void colorirDocumento(Campo campo);

private:
    void registrarFalha(const QString &mensagem);
    void aoAlterar(Campo campo);
    void aoSair(Campo campo);
    void sairDoDocumento(Campo campo);
    void preencherDaAgenda(Parte parte);
    void mostrarParte(Parte parte);

    Ambiente &ambiente_;
    const Sessao &sessao_;
    VinculoDoRequerimento &vinculo_;
    AgendaDeDevedores *agenda_ = nullptr;
    bool falhaDaAgendaAvisada_ = false;
    QHash<Campo, CorDoCampo> cores_;
};
