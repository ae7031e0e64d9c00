#pragma once

#include "remessa/gui/modelo_dos_problemas.h"

#include <QDialog>

class Dialogos;
class QSortFilterProxyModel;
class QTableView;

// "Verificação do arquivo de remessa": the problems the notary's intake
// rules find in one or more files, sortable, copyable and savable as text.
class TfrmVerificacao : public QDialog {
    Q_OBJECT

public:
    TfrmVerificacao(QList<Remessa::ProblemaNoArquivo> problemas, const QStringList &arquivos, Dialogos &dialogos,
                    QWidget *parent = nullptr);

    const Remessa::ModeloDosProblemas &modelo() const { return modelo_; }
    QString resumo() const;

    // "Copiar", "Salvar..."
    void Button1Click();
    void Button2Click();

private:
    Remessa::ModeloDosProblemas modelo_;
    QStringList arquivos_;
    Dialogos &dialogos_;
    QSortFilterProxyModel *ordem_;
    QTableView *grade_;
};

// Reads and checks each file (off the window thread is the caller's choice):
// the problems, each named by its file, and a problem for a file that cannot
// be read.
QList<Remessa::ProblemaNoArquivo> VerificarArquivosDeRemessa(const QStringList &arquivos);
