#pragma once

#include "entry/core/planilha.h"
#include "entry/core/requerimento.h"
#include "remessa/core/verificacao_do_requerimento.h"
#include "reports/core/descricoes_de_juros.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Requests read from a spreadsheet: one row a title, consecutive rows of the
// same creditor, debtors and protest type one request of up to seven lines.
// Each request is checked by the add action's own checks, after what the
// import itself finds in its rows.
namespace Importacao {

struct Coluna {
    QString nome;    // the header of the column
    QString forma;   // what the template's comment row says of it
    QString exemplo; // the template's example row
};
// Every column, in the template's order.
const QList<Coluna> &Colunas();

// The template: the header with every column, a comment row with the form
// each expects, and one example row; CSV with ";" in UTF-8 with BOM, as a
// Brazilian Excel opens it.
QByteArray Modelo();

struct LinhaImportada {
    int linhaDaPlanilha = 0; // 1-based, the header being 1
    int requerimento = 0;    // 1-based number of its request
    QStringList problemas;   // empty: the row can enter
};

struct RequerimentoImportado {
    Requerimento requerimento;
    Remessa::EstadoDaEntrada estado;
    DescricoesDeJuros descricoes;
    QList<int> linhas; // indices into Resultado::linhas
    bool valido = false;
    bool credorEhApresentante = true;
    bool endossanteEhApresentante = true;
    int titulos() const { return int(linhas.size()); }
};

struct Resultado {
    QStringList problemasDoArquivo; // unknown columns, a missing header
    QList<LinhaImportada> linhas;
    QList<RequerimentoImportado> requerimentos;
    int linhasValidas() const;
};

// `base`: the request as a session starts (presenter, creditor and endorser
// as the presenter, the hyphen runs); `explica`: the account asks for the
// interest explanation of a line whose protested value differs from its
// original value.
Resultado Analisar(const Planilha &planilha, const Requerimento &base, bool explica);

} // namespace Importacao
