#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

// Signing the PDF files of one folder in a row with one certificate choice.
namespace Assinatura {

// What the first signing of a batch chose, for the files after it; and how
// the last file went. A check box is "True" when ticked, empty otherwise.
struct EscolhasDoLote {
    QString ascenprot;    // subject name of the chosen certificate
    QString ascenprotind; // its index in the certificate list, as text
    QString motivo;
    QString naoexibir;
    QString todas;
    QString segassin;
    QString sucesso; // SucessoDoArquivo or FalhaDoArquivo after each file

    // Forgets the choices; the outcome of the last file stays.
    void esquecerEscolhas();
};

inline const QString Marcado = QStringLiteral("True");
inline const QString SucessoDoArquivo = QStringLiteral("true");
inline const QString FalhaDoArquivo = QStringLiteral("erro");

// The folder as the batch keeps it: blanks trimmed, ending in a separator.
QString PastaDoLote(const QString &pasta);

// Names of the files of `pasta` ending in ".pdf" in any case, by name.
QStringList PdfsDaPasta(const QString &pasta);

// The files of a batch and how each went.
class ArquivosDoLote : public QAbstractTableModel {
    Q_OBJECT

public:
    enum class Situacao { NaoAssinado, Assinado, ComErro };
    enum Coluna { ColunaArquivo, ColunaAssinado, Colunas };

    using QAbstractTableModel::QAbstractTableModel;

    int quantidade() const { return int(linhas_.size()); }
    QString arquivo(int linha) const { return linhas_.at(linha).arquivo; }
    Situacao situacao(int linha) const { return linhas_.at(linha).situacao; }

    // Replaces the rows by these names, none signed yet.
    void listar(const QStringList &nomes);
    void remover(int linha);
    // Drops the rows whose file is no longer in `pasta`; returns how many.
    int removerAusentes(const QString &pasta);
    // Records the outcome a signing left in EscolhasDoLote::sucesso; any other
    // value leaves the row as it was.
    void registrarSucesso(int linha, const QString &sucesso);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    struct Linha {
        QString arquivo;
        Situacao situacao = Situacao::NaoAssinado;
    };
    QList<Linha> linhas_;
};

} // namespace Assinatura
