/*
 * Converts dates between typed text, QDate, a packed number and Portuguese wording. Text is taken
 * apart in two ways: the parser splits at the slashes and so accepts one-digit days and months,
 * while the wording functions read fixed positions and need two-digit ones. Both check their
 * digits through one helper whose -1 means "not a number". Bad input gives a null date, an empty
 * text or 0.
 */
#include "funcoes/datas.h"

#include "digitos.h"

#include <array>

namespace Funcoes {

namespace {

using Interno::EhDigito;
using Interno::ValorDoDigito;

// The value of a part made of `minimo` to `maximo` ASCII digits, else -1.
int Numero(QStringView parte, qsizetype minimo, qsizetype maximo)
{
    if (parte.size() < minimo || parte.size() > maximo)
        return -1;
    int valor = 0;
    for (QChar c : parte) {
        if (!EhDigito(c))
            return -1;
        valor = valor * 10 + ValorDoDigito(c);
    }
    return valor;
}

const std::array<QString, 12> &NomesDosMeses()
{
    static const std::array<QString, 12> nomes{
        QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),    QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),    QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"),  QStringLiteral("Novembro"),  QStringLiteral("Dezembro"),
    };
    return nomes;
}

} // namespace

QString MensagemDataInvalida()
{
    return QStringLiteral("Data Inválida !");
}

QDate DataDeTexto(const QString &texto)
{
    const QList<QStringView> partes = QStringView(texto).split(u'/');
    if (partes.size() != 3)
        return {};
    const int dia = Numero(partes[0], 1, 2);
    const int mes = Numero(partes[1], 1, 2);
    const int ano = Numero(partes[2], 4, 4);
    if (dia < 0 || mes < 0 || ano < 0)
        return {};
    // The parts are only known to be numbers here; QDate itself refuses impossible days, so
    // "31/02/2024" still ends as an invalid date.
    return QDate(ano, mes, dia);
}

QString NomeDoMes(const QString &data)
{
    // With "05/3/2024" these two characters are "3/", which is no number, so the name is empty.
    const int mes = Numero(QStringView(data).mid(3, 2), 1, 2);
    if (mes < 1 || mes > 12)
        return {};
    return NomesDosMeses()[static_cast<std::size_t>(mes - 1)];
}

QString DataPorExtenso(const QString &data)
{
    return data.mid(0, 2) + QStringLiteral(" de ") + NomeDoMes(data) + QStringLiteral(" de ")
           + data.mid(6, 4);
}

qint64 DataComoNumero(const QDate &data)
{
    if (!data.isValid())
        return 0;
    int ano = 0, mes = 0, dia = 0;
    data.getDate(&ano, &mes, &dia); // one calendar conversion instead of three
    return qint64(dia) * 1000000 + qint64(mes) * 10000 + ano;
}

QString TextoDeDataNumerica(qint64 numero)
{
    // Seven or eight digits, the day of seven lacking its zero; made in one
    // piece, as a listing asks for two per row.
    if (numero < 1000000 || numero > 99999999)
        return {};
    QString texto(10, u'/');
    QChar *c = texto.data();
    // Positions 5 and 2 are skipped to keep their slashes. For 5032023 the last digits 2023 fill 6
    // to 9, then 03 and 5 follow, and the exhausted number supplies the leading 0.
    for (const int i : {9, 8, 7, 6, 4, 3, 1, 0}) {
        c[i] = QChar(u'0' + int(numero % 10));
        numero /= 10;
    }
    return texto;
}

} // namespace Funcoes
