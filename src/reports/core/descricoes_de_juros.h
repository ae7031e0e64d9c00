#pragma once

#include <QString>
#include <array>

// The interest descriptions typed for the title lines of the request being
// entered: at most 510 characters each, kept as two halves of 255, and the
// last one saved, offered for the next line.
struct DescricoesDeJuros {
    static constexpr int Metade = 255;

    std::array<QString, 7> primeiraMetade; // desc1 ... desc7
    std::array<QString, 7> segundaMetade;  // desc12 ... desc72
    QString descant, descant2;

    // Line 1 to 7, both halves joined.
    QString texto(int linha) const;
    // Stores the text (cut to 510) for the line and as the last one saved.
    void guardar(int linha, const QString &texto);
    QString anterior() const { return descant + descant2; }
    // The request was added: the line texts go, the last saved one stays.
    void limparLinhas();
};
