#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

// The fields of the request record: stored size and the most the edit control
// accepts when typed. Values written by the program are cut to the size.
enum class TipoCampo { Inteiro, Texto, Data, Dinheiro };
enum class Mascara { Nenhuma, Cep, Data };

// A field of the request record. Named in code by this key, so that a
// misspelt field does not compile; by its name only where the name comes
// from outside (a control's property, a column of the grid).
enum class Campo : int {
#define CAMPO(nome, tipo, tamanho, limite, mascara) nome,
#include "entry/core/campos_do_requerimento.inc"
#undef CAMPO
};

constexpr int NumeroDeCampos = 0
#define CAMPO(nome, tipo, tamanho, limite, mascara) +1
#include "entry/core/campos_do_requerimento.inc"
#undef CAMPO
    ;

inline size_t qHash(Campo campo, size_t semente = 0) noexcept
{
    return qHash(int(campo), semente);
}

struct DefinicaoCampo {
    Campo campo;
    QString nome;
    TipoCampo tipo;
    int tamanho; // stored width of a text field, 0 for other kinds
    int limite;  // input limit when typed, 0 for none of its own
    Mascara mascara;
};

// The fields of one title line; the line number completes the field.
enum class CampoLinha {
    Especie,
    Numero,
    DataEmissao,
    Vencimento,
    ValorOriginal,
    Valor,
    Juros,
    NossoNumero,
    Aceite,
    Endosso,
    Declara,
};

constexpr int NumeroDeLinhas = 7;
constexpr int CamposPorLinha = int(CampoLinha::Declara) + 1;

// Every field, in record order (the order of the grid).
const QList<DefinicaoCampo> &CamposDoRequerimento();
const DefinicaoCampo &Definicao(Campo campo);
const QString &NomeDoCampo(Campo campo);
// The field a name from outside stands for, none when no field has it.
std::optional<Campo> CampoPeloNome(const QString &nome);

// The field of title line 1 to 7: "numero3", "valororig2", "valororgi5" (the
// base value of lines 3 to 7 is spelled with "orgi"). Throws
// std::out_of_range for a line outside 1 to 7.
Campo CampoDaLinha(CampoLinha campo, int linha);

struct LugarNaLinha {
    int linha;
    CampoLinha campo;
};
// Where a title-line field stands; none for a field outside the lines.
std::optional<LugarNaLinha> LugarDoCampo(Campo campo);
