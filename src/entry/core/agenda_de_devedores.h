#pragma once

#include "base/banco_de_dados.h"

#include <QString>
#include <optional>

// One row of the book; texts as the request held them, cut to the column widths.
struct Contato {
    QString cnpj, devedor, end, bairro, cidade, uf, cep, telefone;
};

// The local address book of debtors and creditors, "devedor.db3" in the
// program folder, created empty when it is missing.
class AgendaDeDevedores {
public:
    static QString InstrucaoDeCriacao();

    AgendaDeDevedores(const QString &pastaPrograma, RegistroDeLogs *logs, const ModoDesenvolvedor *modo);

    // Connects, creating the file and its table when they are missing (an
    // empty file included), and makes sure the document index exists. Does nothing when already
    // open; stays closed on failure. Throws ErroDeBanco.
    void abrir();
    void fechar();
    bool aberta() const;

    // The first row whose document equals `cnpj` exactly. Opens the book when closed.
    std::optional<Contato> buscar(const QString &cnpj);
    // Updates the first row of that document, or adds one; opens the book when
    // closed. With `soNome` only the name and document are written (an
    // existing row keeps the rest).
    void salvar(const Contato &contato, bool soNome);
    BancoDeDados &banco() { return banco_; }

private:
    QString arquivo_;
    BancoDeDados banco_;
};
