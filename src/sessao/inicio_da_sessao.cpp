/*
 * Turns the account row read at login into the session's fields and words the texts that show its
 * limits. AbrirSessao first settles the server's day, since the counters count per day, and only
 * then lets PreencherSessao copy the row. The remaining functions read the filled session and
 * change nothing.
 */
#include "sessao/inicio_da_sessao.h"

#include "funcoes/textos.h"

namespace {

// The file digit 1 to 9; 0 for anything else, which no file name accepts.
int digitoDoArquivo(const QString &texto)
{
    // The length is tested first, so texto[0] is not read from an empty string; "7" gives 7, while
    // "0" and "12" give 0.
    return texto.size() == 1 && texto[0] >= u'1' && texto[0] <= u'9' ? texto[0].unicode() - u'0' : 0;
}

bool semLimite(const Sessao &s)
{
    // An empty maxtit column also converts to 0, so it too means no limit.
    return s.maxtit == 0;
}

} // namespace

void AbrirSessao(Sessao &sessao, Conta conta, Contas &contas)
{
    const auto [dia, hora] = contas.dataDoServidor();
    // An empty DtMov converts to an invalid date, which differs from the server's day, so such an
    // account also starts the day.
    if (conta.valor(QStringLiteral("DtMov")).toDate() != dia) {
        // On success the local copy is given the reset values without a second read. Otherwise the
        // row is read again, and if none comes back the account passed in is used as it was.
        if (contas.iniciarDia(dia)) {
            conta.setValor(QStringLiteral("DtMov"), dia);
            conta.setValor(QStringLiteral("SecArq"), QStringLiteral("1"));
            conta.setValor(QStringLiteral("gerados"), 0);
        } else if (const std::optional<Conta> atual = contas.minhaConta()) {
            // Another session started the day first: its counters stand.
            conta = *atual;
        }
    }
    PreencherSessao(sessao, conta, dia, hora);
}

void PreencherSessao(Sessao &s, const Conta &conta, const QDate &dataServidor, const QTime &horaServidor)
{
    const auto t = [&conta](const char *coluna) { return conta.texto(QString::fromLatin1(coluna)); };
    s.idConta = conta.id();
    s.usuario = t("Usuario");
    s.apresent = t("NomeApres");
    s.cnpjapres = t("Cpfcnpj");
    s.endeapres = t("End");
    s.Codigoprinc = t("Codigoprinc");
    s.pracaanue = t("Praca");
    s.cidapres = t("Cidade");
    s.estapres = t("Uf");
    s.cepcid = t("Cep");
    s.Dataser = dataServidor;
    s.Horaser = horaServidor;
    s.cidcomp = t("cidcomp");
    s.explica = t("Explica");
    s.dmidsi = t("DMIDSI");
    // The same column as pracaanue above, which keeps the accents.
    s.cidade = Funcoes::SemAcentos(t("Praca"));
    s.apresnm = t("NomeApres");
    // The main code wins when there is one: Codigoprinc "123" with Codigo "0456" gives "123".
    s.aprescod = s.Codigoprinc.isEmpty() ? t("Codigo") : s.Codigoprinc;
    s.seqarq = digitoDoArquivo(t("SecArq"));
    s.seqnum = conta.valor(QStringLiteral("Sequencial")).toLongLong();
    s.codpraca = t("CodPraca");
    s.convenio = t("convenio");
    // An empty count reads as 0.
    s.maxtit = conta.valor(QStringLiteral("maxtit")).toLongLong();
    s.Gerados = conta.valor(QStringLiteral("gerados")).toLongLong();
    // Only an exact "N" sets this; an empty column or another letter leaves it false.
    s.semsoli = t("Solicitacao") == u"N";
}

bool DiaBloqueado(const Sessao &s)
{
    // With a limit of 100, 99 titles leave the day open and 100 lock it. Without the first test an
    // unlimited account would lock at once, since 0 >= 0.
    return !semLimite(s) && s.Gerados >= s.maxtit;
}

QString TextoDoCodigo(const Sessao &s)
{
    return QStringLiteral("Código: ") + (s.Codigoprinc.isEmpty() ? s.aprescod : s.Codigoprinc);
}

QString TextoDoApresentante(const Sessao &s)
{
    return QStringLiteral("Apresentante: ") + s.apresnm;
}

QString TextoDoMaximo(const Sessao &s)
{
    // An account without a limit gets an empty text here and in TextoDosGerados, so neither figure
    // is shown.
    return semLimite(s) ? QString() : QStringLiteral("Máximo de títulos diário: ") + QString::number(s.maxtit);
}

QString TextoDosGerados(const Sessao &s)
{
    return semLimite(s) ? QString() : QStringLiteral("Títulos gerados no dia: ") + QString::number(s.Gerados);
}

QString TextoDoContadorDiario(const Sessao &s)
{
    // Has no empty form for an unlimited account, unlike the two texts above, so it makes sense
    // only where a limit exists.
    return QStringLiteral("FORAM GERADOS ") + QString::number(s.Gerados) + QStringLiteral(" TÍTULOS DO MÁXIMO DIÁRIO DE ")
           + QString::number(s.maxtit)
           + QStringLiteral(" TÍTULOS.");
}
