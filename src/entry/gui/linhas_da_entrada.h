#pragma once

#include "entry/core/campos_requerimento.h"
#include "entry/core/linha_de_titulo.h"

#include <QObject>
#include <array>
#include <memory>

struct Ambiente;
struct Sessao;
class PaginaTitulos;
class QLineEdit;
class VinculoDoRequerimento;

// The title lines of the titles page and of its judicial-debt block: their
// four lists, the refresh with the explanation panel and the cost warning,
// the line clear and the rules of the line's fields.
class LinhasDaEntrada : public QObject {
    Q_OBJECT

public:
    LinhasDaEntrada(Ambiente &ambiente, const Sessao &sessao, PaginaTitulos &pagina, VinculoDoRequerimento &vinculo,
                    QObject *parent = nullptr);
    ~LinhasDaEntrada() override;

    LinhaDeTitulo &linha(int n) { return *linhas_[n - 1]; }
    const LinhaDeTitulo &linha(int n) const { return *linhas_[n - 1]; }

    // Interest is typed, and added to the suggested protest value, only in an
    // ordinary request.
    void usarJuros(bool comJuros);
    // The line worked out again from the record and shown, with the panel.
    void atualizar(int n);
    // "Limpar" of a line.
    void limpar(int n);
    // Every line emptied, charges included.
    void limparTodas();
    void mostrarTodas();

signals:
    // The protest value of line n was left differing from its original value
    // while the account asks for interest explanations.
    void explicacaoDeJurosPedida(int linha);

private:
    void montar(int n);
    void mostrar(int n);
    void entrarEmCampo(int n, CampoLinha campo, QLineEdit *controle);
    // The rules read the text of the control the user left, never another control of the field.
    void sairDeCampo(int n, CampoLinha campo, const QString &textoDeixado);

    Ambiente &ambiente_;
    const Sessao &sessao_;
    PaginaTitulos &pagina_;
    VinculoDoRequerimento &vinculo_;
    std::array<std::unique_ptr<LinhaDeTitulo>, NumeroDeLinhas> linhas_;
    bool comJuros_ = false;
};
