#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// The notary's intake rules for a remittance file, checked before it is
// delivered: its name, framing, record order, the layout's constants and
// kinds, dates, documents, codes, sequence numbers, counts and sums. Any
// remittance file can be checked, whatever program made it.
namespace Remessa {

enum class Gravidade { Erro, Aviso };

struct Problema {
    Gravidade gravidade = Gravidade::Erro;
    int linha = 0;        // 1-based; 0: the file as a whole (its name, its end)
    int colunaInicial = 0; // 1-based, inclusive; 0 when no column applies
    int colunaFinal = 0;
    QString campo;        // the layout's field name, or what is checked ("nome do arquivo")
    QString encontrado;
    QString esperado;

    // "erro: linha 3, colunas 236-243 (DTVCTO): encontrado "31022024"; esperado uma data válida (ddmmaaaa)"
    QString texto() const;
};

// Every problem of the file `nomeDoArquivo` (its name only) with these bytes,
// in the order of the file. Errors make the notary refuse the file; warnings
// only inform (a document whose check digits do not match, which the entry
// form lets the user type).
QList<Problema> VerificarArquivoDeRemessa(const QString &nomeDoArquivo, QByteArrayView conteudo);

bool TemErros(const QList<Problema> &problemas);

// The list as text, one problem a line, for the clipboard, a report file or a terminal.
QString TextoDosProblemas(const QList<Problema> &problemas);

} // namespace Remessa
