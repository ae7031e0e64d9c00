#pragma once

#include "retornos/core/resumo_de_retornos.h"

#include <QWidget>

class QChartView;
class QHBoxLayout;
class QLabel;

// Above the listing: per situation of the listed rows, how many and how much
// to protest, in the listing's colour, and a bar of the same colour. A click
// on a bar asks to list only that situation.
class ResumoDosRetornos : public QWidget {
    Q_OBJECT

public:
    explicit ResumoDosRetornos(QWidget *parent = nullptr);

    void mostrar(const QList<Retornos::SituacaoResumida> &resumo);
    // The texts shown, one per situation, in order.
    QStringList textos() const;
    QChartView *grafico() const { return grafico_; }

signals:
    void situacaoEscolhida(const QString &situacao);

private:
    QHBoxLayout *linhas_;
    QList<QLabel *> rotulos_;
    QChartView *grafico_;
};
