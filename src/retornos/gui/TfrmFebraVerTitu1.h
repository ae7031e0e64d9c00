#pragma once

#include "retornos/core/retorno.h"

#include <QDialog>

class QLabel;
class QLineEdit;

// "Visualizador de título": one return row in full, read-only, with the
// cost regime, the diligence and, for a title returned without protest, the
// reasons in words. It shows the first row of the listing with the protocol.
class TfrmFebraVerTitu1 : public QDialog {
    Q_OBJECT

public:
    TfrmFebraVerTitu1(const QList<Retornos::Retorno> &linhas, const QString &protocolo, QWidget *parent = nullptr);

    // The text shown for a field, by its label; empty for an unknown label.
    QString campo(const QString &rotulo) const;
    QString rotuloDasOutrasInformacoes() const;
    // The reason lines, in order (only the ones shown).
    QStringList motivos() const;

    void Button1Click();

private:
    QList<std::pair<QString, QLineEdit *>> campos_;
    QLabel *rotuloOutras_;
    QList<QLabel *> motivos_;
};
