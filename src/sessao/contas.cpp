/*
 * Describes the columns of the account table and reads the logged-in account's row into a Conta.
 * One column list drives everything: it sizes and indexes the values of a Conta, and tells
 * minhaConta which fields to decrypt and which to skip. Callers name columns by text, and indice
 * turns the name into a position. The server clock and the new-day routine are reached through the
 * same connection, which Contas holds by reference, as it does the cipher, so both must outlive
 * it.
 */
#include "sessao/contas.h"

#include "base/banco_de_dados.h"
#include "base/cifra.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

namespace {

ColunaConta texto(const char *nome, int tamanho, Protecao protecao = Protecao::Nenhuma)
{
    return {QString::fromLatin1(nome), TipoColuna::Texto, tamanho, protecao};
}

QList<ColunaConta> montar()
{
    using enum Protecao;
    // A column's place here is its place in Conta's values. Code elsewhere finds columns by name,
    // so the order may change, but a renamed column breaks its callers at run time.
    return {
        {QStringLiteral("id"), TipoColuna::Inteiro, 0, Nenhuma},
        texto("Usuario", 45),
        texto("Senha", 20, Hash),
        texto("Email", 255),
        texto("Cpfcnpj", 20, Cifrada),
        texto("NomeApres", 36, Cifrada),
        texto("End", 45),
        texto("Bairro", 20),
        texto("Cidade", 20),
        texto("Uf", 2),
        texto("Cep", 8),
        texto("Tel", 45),
        texto("RG", 20, Cifrada),
        texto("Nacio", 45),
        texto("EstCiv", 45),
        texto("Prof", 45),
        texto("Mae", 45),
        texto("Pai", 45),
        texto("NomeRep", 45, Cifrada),
        texto("CpfRep", 20, Cifrada),
        texto("RgREp", 20, Cifrada),
        texto("NacioREp", 20),
        texto("EstCivRep", 20),
        texto("ProfiRep", 45),
        texto("EndRep", 45),
        texto("BairroRep", 20),
        texto("CepRep", 8),
        texto("MaeRep", 45),
        texto("PaiRep", 45),
        texto("banco", 45),
        texto("Favorecido", 45),
        texto("Agencia", 20),
        texto("Conta", 20),
        texto("Praca", 45),
        texto("Codigo", 4),
        texto("Codigoprinc", 3),
        texto("CodPraca", 7),
        {QStringLiteral("DtMov"), TipoColuna::Data, 0, Nenhuma},
        texto("SecArq", 1),
        {QStringLiteral("Sequencial"), TipoColuna::Inteiro, 0, Nenhuma},
        {QStringLiteral("maxtit"), TipoColuna::Inteiro, 0, Nenhuma},
        {QStringLiteral("gerados"), TipoColuna::Inteiro, 0, Nenhuma},
        texto("Solicitacao", 1),
        texto("ativo", 1),
        texto("Emailcart", 100),
        texto("DMIDSI", 1),
        texto("Explica", 1),
        texto("convenio", 1),
        texto("cidcomp", 45),
        texto("versao", 10),
    };
}

int indice(const QString &coluna)
{
    const auto &colunas = ColunasDaConta();
    // The comparison is case-sensitive, so irregular spellings such as "RgREp" must be given
    // exactly. An unknown name throws std::invalid_argument instead of returning an empty value.
    for (int i = 0; i < colunas.size(); ++i) {
        if (colunas[i].nome == coluna)
            return i;
    }
    throw std::invalid_argument("unknown account column: " + coluna.toStdString());
}

} // namespace

const QList<ColunaConta> &ColunasDaConta()
{
    // Built on first use and kept for the rest of the program, so the returned reference stays
    // valid and each Conta gets the same number of values.
    static const QList<ColunaConta> colunas = montar();
    return colunas;
}

QVariant Conta::valor(const QString &coluna) const
{
    // A column that was not set yields a null QVariant, which reads as empty text or 0.
    return valores_[indice(coluna)];
}

void Conta::setValor(const QString &coluna, const QVariant &valor)
{
    valores_[indice(coluna)] = valor;
}

Contas::Contas(BancoDeDados &banco, const CifraDeCampos &cifra) : banco_(banco), cifra_(cifra) {}

std::optional<Conta> Contas::minhaConta()
{
    QSqlQuery consulta = banco_.executar(QStringLiteral("SELECT * FROM minha_conta"));
    // No row is an ordinary outcome, left to the caller to interpret; a login with no account ends
    // here.
    if (!consulta.next())
        return std::nullopt;
    const QSqlRecord linha = consulta.record();
    Conta conta;
    for (const ColunaConta &c : ColunasDaConta()) {
        // The view has no password column, so looking it up would find nothing; Senha stays null
        // in the result.
        if (c.protecao == Protecao::Hash)
            continue;
        // Looked up by name, so the view's column order does not matter.
        QVariant v = linha.value(c.nome);
        if (c.protecao == Protecao::Cifrada)
            v = cifra_.decifrar(v.toString());
        conta.setValor(c.nome, v);
    }
    // The view selects by exact name, so there is never a second row.
    return conta;
}

std::pair<QDate, QTime> DataDoServidor(BancoDeDados &banco)
{
    // Both values come from one statement, which the server evaluates at a single moment; two
    // queries could fall on either side of midnight.
    QSqlQuery consulta = banco.executar(QStringLiteral("SELECT CURDATE(), CURTIME() FROM DUAL"));
    if (!consulta.next())
        throw Erro(QStringLiteral("O servidor não informou a data e a hora."));
    const QDate dia = consulta.value(0).toDate();
    // Keeps the first eight characters, so "14:05:09.000" is parsed as "14:05:09"; a fraction
    // would not match the format.
    const QTime hora = QTime::fromString(consulta.value(1).toString().left(8), QStringLiteral("HH:mm:ss"));
    if (!dia.isValid())
        throw Erro(QStringLiteral("O servidor informou uma data inválida."));
    return {dia, hora};
}

std::pair<QDate, QTime> Contas::dataDoServidor()
{
    return DataDoServidor(banco_);
}

// False means that no row was changed, as when the row already holds this day. The caller's copy
// of the account may then be stale, and AbrirSessao reads it again.
bool Contas::iniciarDia(const QDate &dia)
{
    // The routine's one UPDATE is the statement whose rows the call reports.
    return banco_.executar(QStringLiteral("CALL iniciar_dia(?)"), {dia}).numRowsAffected() == 1;
}
