/*
 * Converts command-line options into values ready to bind to the accounts table. Each option name
 * is matched to its column, whose type picks the converter; text is then hashed, encrypted or kept
 * according to its protection. The first invalid option throws, so the caller receives either the
 * full list or nothing. The results keep the order of the options, and a repeated option yields
 * two entries.
 */
#include "admin/core/valores_da_conta.h"

#include "base/cifra.h"
#include "sessao/contas.h"

#include <QDate>
#include <limits>

namespace {

const ColunaConta &coluna(const QString &nome)
{
    for (const ColunaConta &c : ColunasDaConta()) {
        // The id is passed over, so asking for it ends in the same error as an unknown name.
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0 && c.nome != u"id")
            return c;
    }
    throw ErroDeUso(QStringLiteral("A tabela de contas não tem a coluna \"%1\".").arg(nome));
}

QVariant inteiro(const ColunaConta &c, const QString &texto)
{
    bool ok = false;
    const qlonglong valor = texto.toLongLong(&ok);
    // The upper bound is that of the INT column: 2147483647 is accepted and 2147483648 refused.
    // Empty text fails the conversion.
    if (!ok || valor < 0 || valor > std::numeric_limits<qint32>::max())
        throw ErroDeUso(QStringLiteral("--%1 deve ser um número inteiro de 0 em diante (recebido \"%2\").")
                            .arg(c.nome, texto));
    return valor;
}

QVariant data(const ColunaConta &c, const QString &texto)
{
    // A typed null is bound as NULL, which clears the date.
    if (texto.isEmpty())
        return QVariant(QMetaType::fromType<QDate>());
    const QDate dia = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
    if (!dia.isValid())
        throw ErroDeUso(QStringLiteral("--%1 deve ser uma data no formato aaaa-mm-dd (recebido \"%2\").")
                            .arg(c.nome, texto));
    return dia;
}

QVariant texto(const ColunaConta &c, const QString &valor, const CifraDeCampos &cifra)
{
    const qsizetype caracteres = valor.toUcs4().size();
    // Length is measured on the clear text, before hashing or encryption makes it longer. Unlike
    // the number and date errors, the message leaves the value out, as it may be a password.
    if (caracteres > c.tamanho)
        throw ErroDeUso(QStringLiteral("--%1 aceita até %2 caracteres.").arg(c.nome, QString::number(c.tamanho)));
    if (valor.isEmpty() && (c.nome == u"Usuario" || c.protecao == Protecao::Hash))
        throw ErroDeUso(QStringLiteral("O valor de --%1 não pode ficar vazio.").arg(c.nome));
    switch (c.protecao) {
    case Protecao::Hash:
        return HashDeSenha(valor);
    case Protecao::Cifrada:
        return cifra.cifrar(valor);
    case Protecao::Nenhuma:
        break;
    }
    return valor;
}

} // namespace

QList<ValorDaConta> ValoresDaConta(const QList<Opcao> &opcoes, const CifraDeCampos &cifra)
{
    QList<ValorDaConta> valores;
    for (const Opcao &o : opcoes) {
        const ColunaConta &c = coluna(o.nome);
        switch (c.tipo) {
        case TipoColuna::Inteiro:
            // Uses the column's own spelling, not the one typed.
            valores.append({c.nome, inteiro(c, o.valor)});
            break;
        case TipoColuna::Data:
            valores.append({c.nome, data(c, o.valor)});
            break;
        case TipoColuna::Texto:
            valores.append({c.nome, texto(c, o.valor, cifra)});
            break;
        }
    }
    return valores;
}
