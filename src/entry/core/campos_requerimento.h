#pragma once

#include <QList>
#include <QString>

// The fields of the request record: stored size and the most the edit control
// accepts when typed. Values written by the program are cut to the size.
enum class TipoCampo { Inteiro, Texto, Data, Dinheiro };
enum class Mascara { Nenhuma, Cep, Data };

struct DefinicaoCampo {
    QString nome;
    TipoCampo tipo;
    int tamanho; // stored width of a text field, 0 for other kinds
    int limite;  // input limit when typed, 0 for none of its own
    Mascara mascara;
};

// The fields of one title line; the line number completes the name.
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

const QList<DefinicaoCampo> &CamposDoRequerimento();
// Index of a field in CamposDoRequerimento(), -1 when there is none.
int IndiceDoCampo(const QString &nome);
// "numero3", "valororig2", "valororgi5": the base value of lines 3 to 7 is
// spelled with "orgi". Throws std::out_of_range for a line outside 1 to 7.
const QString &NomeDoCampo(CampoLinha campo, int linha);
// Index of a line field in CamposDoRequerimento(), without a name lookup.
int IndiceDoCampo(CampoLinha campo, int linha);
