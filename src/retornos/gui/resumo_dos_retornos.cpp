/*
 * Shows the totals per situation twice, as a line of coloured labels and as one stacked bar. Each
 * call of mostrar throws away the previous labels, series and axes and builds them again from the
 * list given. Labels and segments follow the order of that list and take their colours from the
 * listing's model. A click on a segment leaves the widget as situacaoEscolhida, and filtering is
 * left to the receiver.
 */
#include "retornos/gui/resumo_dos_retornos.h"

#include "funcoes/numeros.h"
#include "retornos/gui/modelo_dos_retornos.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

QString nomeDa(const QString &situacao)
{
    return situacao.isEmpty() ? QStringLiteral("SEM SITUAÇÃO") : situacao;
}

QColor corDa(const QString &situacao, const QPalette &paleta)
{
    // A situation without a colour of its own uses the palette's text colour, as its rows in the
    // grid keep their default.
    return ModeloDosRetornos::CorDaSituacao(situacao).value_or(paleta.color(QPalette::WindowText));
}

} // namespace

ResumoDosRetornos::ResumoDosRetornos(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ResumoDosRetornos"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    linhas_ = new QHBoxLayout;
    layout->addLayout(linhas_);
    grafico_ = new QChartView(this);
    grafico_->setObjectName(QStringLiteral("GraficoDoResumo"));
    grafico_->setRenderHint(QPainter::Antialiasing);
    grafico_->setFixedHeight(110);
    grafico_->chart()->legend()->hide();
    grafico_->chart()->setMargins(QMargins(2, 2, 2, 2));
    layout->addWidget(grafico_);
}

void ResumoDosRetornos::mostrar(const QList<Retornos::SituacaoResumida> &resumo)
{
    // Deleting a label also takes it out of the layout; the list is cleared next so that textos()
    // does not read deleted labels.
    for (QLabel *r : rotulos_)
        delete r;
    rotulos_.clear();
    QChart *chart = grafico_->chart();
    // This deletes the old series with its bar sets, and their click connections go with them.
    // Axes are not removed with the series, so without the loop below they would pile up on each
    // call.
    chart->removeAllSeries();
    for (QAbstractAxis *eixo : chart->axes())
        chart->removeAxis(eixo);

    // One stacked bar: each situation a segment of its colour, sized by its count.
    auto *serie = new QHorizontalStackedBarSeries(chart);
    for (const Retornos::SituacaoResumida &s : resumo) {
        const QColor cor = corDa(s.situacao, palette());
        auto *rotulo = new QLabel(QStringLiteral("%1: %2 (%3)")
                                      .arg(nomeDa(s.situacao))
                                      .arg(s.titulos)
                                      .arg(Funcoes::MoedaDeCentavos(s.centavos)),
                                  this);
        QPalette p = rotulo->palette();
        p.setColor(QPalette::WindowText, cor);
        rotulo->setPalette(p);
        linhas_->addWidget(rotulo);
        rotulos_.append(rotulo);

        auto *barra = new QBarSet(nomeDa(s.situacao), serie);
        // One value per set gives the chart a single category, so the sets line up as segments of
        // one bar: counts 3 and 5 make a bar that ends at 8.
        barra->append(s.titulos);
        barra->setColor(cor);
        barra->setBorderColor(cor);
        // The lambda outlives this loop, so it captures a copy. It is the raw situation, not the
        // label: a click on "SEM SITUAÇÃO" emits an empty string.
        const QString situacao = s.situacao;
        connect(barra, &QBarSet::clicked, this, [this, situacao](int) { emit situacaoEscolhida(situacao); });
        serie->append(barra);
    }
    // The series and the axis both have to belong to the chart before attachAxis can join them.
    chart->addSeries(serie);
    auto *eixo = new QValueAxis(chart);
    eixo->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(eixo, Qt::AlignBottom);
    serie->attachAxis(eixo);
}

QStringList ResumoDosRetornos::textos() const
{
    QStringList t;
    for (const QLabel *r : rotulos_)
        t.append(r->text());
    return t;
}
