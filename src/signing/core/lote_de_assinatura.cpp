/*
 * Keeps the table of PDFs in a batch, one row per file name with its outcome, and finds the PDFs
 * of a folder. Rows enter through listar as not signed, change state through registrarSucesso and
 * leave through remover, which removerAusentes also uses. Each change to linhas_ goes with the
 * model signals that keep attached views in step.
 */
#include "signing/core/lote_de_assinatura.h"

#include <QDir>
#include <QFileInfo>

namespace Assinatura {

namespace {

// The grid's column holds at most this many characters of a name.
constexpr int TamanhoDoNome = 255;

QString TextoDaSituacao(ArquivosDoLote::Situacao situacao)
{
    switch (situacao) {
    case ArquivosDoLote::Situacao::Assinado: return QStringLiteral("SIM");
    case ArquivosDoLote::Situacao::ComErro: return QStringLiteral("ERRO");
    case ArquivosDoLote::Situacao::NaoAssinado: break;
    }
    return QStringLiteral("NÃO");
}

} // namespace

void EscolhasDoLote::esquecerEscolhas()
{
    ascenprot.clear();
    ascenprotind.clear();
    motivo.clear();
    naoexibir.clear();
    todas.clear();
    segassin.clear();
}

QString PastaDoLote(const QString &pasta)
{
    // A path that already ends in a separator gets no second one: " /docs " becomes "/docs/" and
    // "/docs/" stays. removerAusentes joins names directly to its folder, so it needs this ending.
    QString p = pasta.trimmed();
    if (!p.endsWith(u'/') && !p.endsWith(QDir::separator()))
        p += u'/';
    return p;
}

QStringList PdfsDaPasta(const QString &pasta)
{
    // Without QDir::CaseSensitive the pattern takes a.pdf and B.PDF alike.
    return QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void ArquivosDoLote::listar(const QStringList &nomes)
{
    beginResetModel();
    linhas_.clear();
    for (const QString &nome : nomes)
        linhas_.append({nome.left(TamanhoDoNome), Situacao::NaoAssinado});
    endResetModel();
}

void ArquivosDoLote::remover(int linha)
{
    // The row must exist, and Qt requires this call before the list shrinks.
    beginRemoveRows({}, linha, linha);
    linhas_.removeAt(linha);
    endRemoveRows();
}

int ArquivosDoLote::removerAusentes(const QString &pasta)
{
    int removidas = 0;
    // Going from the last row up keeps the indexes still to visit valid: when row 1 of 0 to 2 is
    // removed, old row 2 has already been checked.
    for (int linha = quantidade() - 1; linha >= 0; --linha) {
        if (!QFileInfo::exists(pasta + linhas_[linha].arquivo)) {
            remover(linha);
            ++removidas;
        }
    }
    return removidas;
}

void ArquivosDoLote::registrarSucesso(int linha, const QString &sucesso)
{
    if (sucesso == SucessoDoArquivo)
        linhas_[linha].situacao = Situacao::Assinado;
    else if (sucesso == FalhaDoArquivo)
        linhas_[linha].situacao = Situacao::ComErro;
    else
        return;
    // Only the outcome cell can have changed; an unknown value returned above without a signal.
    emit dataChanged(index(linha, ColunaAssinado), index(linha, ColunaAssinado));
}

int ArquivosDoLote::rowCount(const QModelIndex &pai) const
{
    // Rows of a table have no children, so a valid parent reports none.
    return pai.isValid() ? 0 : quantidade();
}

int ArquivosDoLote::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : Colunas;
}

QVariant ArquivosDoLote::data(const QModelIndex &indice, int papel) const
{
    // This keeps the row within linhas_ and leaves ColunaAssinado as the only column besides
    // ColunaArquivo.
    if (!checkIndex(indice, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (papel != Qt::DisplayRole)
        return {};
    const Linha &l = linhas_[indice.row()];
    return indice.column() == ColunaArquivo ? l.arquivo : TextoDaSituacao(l.situacao);
}

QVariant ArquivosDoLote::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (papel != Qt::DisplayRole || orientacao != Qt::Horizontal)
        return {};
    switch (secao) {
    case ColunaArquivo: return QStringLiteral("Arquivo");
    case ColunaAssinado: return QStringLiteral("Assinado");
    default: return {};
    }
}

} // namespace Assinatura
