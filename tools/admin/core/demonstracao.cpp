/*
 * Fills an empty server with a demonstration that looks like a presenter's real day. The accounts
 * come from a JSON resource and go through CriarConta as the same options the command line would
 * give. The return rows are computed here: a table of cases supplies what must vary on purpose,
 * and the row's index picks everything else, so the same day gives the same rows. These rows
 * belong to the first account, so they carry its Praca and Codigo. The accounts, returns and
 * manuals are written first and the program's version last.
 */
#include "admin/core/demonstracao.h"

#include "admin/core/manuais_admin.h"
#include "help/core/manuais.h"

#include "admin/core/contas_admin.h"
#include "admin/core/retornos_admin.h"
#include "admin/core/versoes.h"
#include "base/banco_de_dados.h"
#include "funcoes/textos.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <iterator>

namespace {

QJsonArray contasDeDemonstracao()
{
    // The file is compiled into the program as a Qt resource, so failing to open it means the
    // build left it out, not that a path is wrong.
    QFile arquivo(QStringLiteral(":/admin/demonstracao.json"));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Os dados de demonstração não foram incluídos nesta compilação."));
    return QJsonDocument::fromJson(arquivo.readAll()).object().value(QStringLiteral("contas")).toArray();
}

// Turns an account's JSON members into the options CriarConta takes, so each key must be a column
// name it accepts. Going through QVariant lets numbers in too: 3 becomes "3", where
// QJsonValue::toString would give empty text.
QList<Opcao> opcoesDe(const QJsonObject &conta)
{
    QList<Opcao> opcoes;
    for (auto i = conta.begin(); i != conta.end(); ++i)
        opcoes.append({i.key(), i.value().toVariant().toString()});
    return opcoes;
}

// What varies from one return row of the demo to the next: every situation,
// convention and diligence code, and the cases the returns window shows
// apart (an unknown diligence, the reasons of a return without costs, a
// convention row under provision 86, bankruptcy, endorsements).
struct CasoDeRetorno {
    const char *situacao;
    const char *convenio;
    // Empty on the PROTOCOLO rows and on the one without a situation.
    const char *diligencia;
    // Filled only on the DEVOLVIDO SEM CUSTAS rows.
    const char *outrasInf;
    const char *aceite;
    const char *endosso;
    bool falimentar;
    bool prov86;
};

// A row's position counts as much as its contents: it sets the protocol number, the dates, the
// people and the amounts, so inserting a case shifts those of every case after it. The 30 cases
// end two days before today; a 32nd would be protocolled two days after it.
constexpr CasoDeRetorno CasosDeRetorno[] = {
    {"PAGO", "*", "1", "", "A", "M", false, true},
    {"PAGO", "#", "2", "", "N", "T", false, false},
    {"PAGO", "", "3", "", "A", "", false, false},
    {"RETIRADO", "*", "4", "", "N", "", false, false},
    {"RETIRADO", "", "1", "", "A", "M", false, false},
    {"DEVOLVIDO SEM CUSTAS", "#", "25", "0315", "N", "", false, false},
    {"DEVOLVIDO SEM CUSTAS", "", "26", "0152", "A", "T", false, false},
    {"CANCELADO", "*", "1", "", "A", "", false, false},
    {"CANCELADO", "", "2", "", "N", "M", false, false},
    {"SUSTADO/SUSPENSO", "#", "3", "", "A", "", false, false},
    {"SUSTADO/SUSPENSO", "", "4", "", "N", "T", false, false},
    {"PROTESTO", "*", "25", "", "A", "", true, false},
    {"PROTESTO", "", "26", "", "N", "M", false, false},
    {"PROTESTO", "#", "99", "", "A", "", false, false},
    {"PROTESTO", "", "1", "", "N", "T", true, false},
    {"PROTOCOLO", "*", "", "", "A", "", false, false},
    {"PROTOCOLO", "#", "", "", "N", "M", false, false},
    {"PROTOCOLO", "", "", "", "A", "", false, false},
    {"", "", "", "", "N", "", false, false},
    {"PAGO", "*", "2", "", "A", "T", false, false},
    {"PAGO", "", "1", "", "N", "", false, false},
    {"PAGO", "#", "4", "", "A", "M", false, false},
    {"RETIRADO", "", "3", "", "N", "", false, false},
    {"CANCELADO", "#", "26", "", "A", "T", false, false},
    {"PROTESTO", "*", "2", "", "A", "", false, false},
    {"PROTESTO", "", "3", "", "N", "", false, false},
    {"DEVOLVIDO SEM CUSTAS", "", "25", "0315", "A", "", false, false},
    {"SUSTADO/SUSPENSO", "*", "1", "", "N", "M", false, false},
    {"PAGO", "", "1", "", "A", "", false, false},
    {"PROTOCOLO", "", "", "", "N", "", false, false},
};

// The document is kept as typed, with no normalising, because its varied forms are part of what
// the demo shows.
struct Pessoa {
    const char *nome;
    const char *documento;
};

// Documents as presenters type them: punctuated, bare, and a CNPJ that lost
// its leading zero.
constexpr Pessoa Credores[] = {
    {"COMERCIAL DEMONSTRACAO LTDA", "12.345.678/0001-95"},
    {"MARIA APARECIDA DOS SANTOS", "52998224725"},
    {"FOMENTO MERCANTIL RONDONIA", "1122233300018"},
};

constexpr Pessoa Devedores[] = {
    {"JOSÉ DA CONCEIÇÃO ARAÚJO", "529.982.247-25"},
    {"MERCADO BOA VISTA LTDA", "11.222.333/0001-81"},
    {"ANTONIO CARLOS PEREIRA", "11144477735"},
    {"AUTO PECAS RONDON EIRELI", "45.612.378/0001-84"},
    {"LUCIANA FERREIRA GOMES", "390.533.447-05"},
};

constexpr const char *Cidades[] = {"JI-PARANÁ", "OURO PRETO DO OESTE", "PRESIDENTE MÉDICI", "CACOAL"};
constexpr const char *Especies[] = {"DMI", "DSI", "CBI", "NP"};
// Cents, among them a value with every decimal place used and one below a real.
constexpr qint64 Valores[] = {123456, 7, 250000, 8990, 1530075, 10001, 45050, 99, 300000, 6789};

// The literals hold accented letters as UTF-8 bytes, so names such as JOSÉ must be decoded as
// UTF-8, not Latin-1.
QString texto(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Picks by index and wraps at the list's own length, which the compiler deduces, so a list can
// grow without touching its callers. With the five debtors, row 12 takes index 2. The lists differ
// in length, so a creditor and debtor pair repeats only after 15 rows.
template <typename T, std::size_t N>
const T &ciclo(const T (&lista)[N], std::size_t i)
{
    return lista[i % N];
}

// The rows of praça `praca` (as the notary writes it, unaccented) and
// presenter code `apres`, protocolled over the two months before `hoje`.
QList<Retornos::Retorno> retornosDeDemonstracao(const QString &praca, const QString &apres, const QDate &hoje)
{
    using enum Retornos::Campo;
    QList<Retornos::Retorno> retornos;
    for (std::size_t i = 0; i < std::size(CasosDeRetorno); ++i) {
        const CasoDeRetorno &caso = CasosDeRetorno[i];
        const QString situacao = texto(caso.situacao);
        // Row 0 falls 60 days before `hoje` and each next one two days later, so row 29 falls two
        // days before it.
        const QDate protocolo = hoje.addDays(-60 + 2 * qint64(i));
        const qint64 valor = ciclo(Valores, i);
        const Pessoa &credor = ciclo(Credores, i);
        const Pessoa &devedor = ciclo(Devedores, i);
        // Costs go only to rows whose situation is settled with costs: PAGO gets them, while an
        // empty situation, PROTOCOLO and DEVOLVIDO SEM CUSTAS leave Custas unset.
        const bool comCustas = !situacao.isEmpty() && situacao != u"PROTOCOLO" && situacao != u"DEVOLVIDO SEM CUSTAS";

        Retornos::Retorno r;
        // Praca, Apres and the other field names are enumerators of Retornos::Campo; some differ
        // from the parameters only in letter case.
        r.setTexto(Praca, praca);
        r.setTexto(Apres, apres);
        r.setTexto(Protocolo, QString::number(58101 + i));
        r.setTexto(DataProtoc, Retornos::TextoArmazenadoDeData(protocolo));
        // For presenter code 123 protocolled on 5 March 2025 this gives "B1230503.251": day and
        // month before the dot, the two-digit year and a fixed 1 after it.
        r.setTexto(NMArquivo, QStringLiteral("B%1%2.%3").arg(apres, protocolo.toString(QStringLiteral("ddMM")),
                                                              protocolo.toString(QStringLiteral("yy")) + u'1'));
        r.setTexto(Convenio, texto(caso.convenio));
        r.setTexto(Situacao, situacao);
        if (!situacao.isEmpty()) {
            // A PROTOCOLO row is dated on its protocol day, the others three days later. Row 28
            // thus lands on yesterday, and row 29 stays in the past only because it is PROTOCOLO.
            const QDate dataDaSituacao = protocolo.addDays(situacao == u"PROTOCOLO" ? 0 : 3);
            r.setTexto(DataSituacao, Retornos::TextoArmazenadoDeData(dataDaSituacao));
        }
        r.setTexto(Devedor, texto(devedor.nome));
        r.setTexto(cnpj, texto(devedor.documento));
        r.setTexto(Cidade, texto(ciclo(Cidades, i)));
        r.setTexto(credorAtual, texto(credor.nome));
        r.setTexto(cnpjcredor, texto(credor.documento));
        // An empty endosso means no endorsement, and then no endorsing creditor is set either.
        if (*caso.endosso)
            r.setTexto(credorendosa, QStringLiteral("BANCO DEMONSTRAÇÃO S.A."));
        r.setTexto(Cedente, texto(Credores[0].nome));
        r.setTexto(Diligencia, texto(caso.diligencia));
        r.setTexto(Falimentar, caso.falimentar ? QStringLiteral("F") : QString());
        r.setTexto(Especie, texto(ciclo(Especies, i)));
        r.setTexto(Nrotit, QStringLiteral("NF%1").arg(4100 + i));
        // Padded with zeros to twelve digits: row 1 gives 907919, stored as "000000907919".
        r.setTexto(NossoNumero, QStringLiteral("%1").arg(900000 + 7919 * i, 12, 10, QLatin1Char('0')));
        r.setTexto(Aceite, texto(caso.aceite));
        r.setTexto(Endosso, texto(caso.endosso));
        r.setTexto(Declaracao, i % 2 ? QString() : QStringLiteral("S"));
        // Issue and due dates precede the protocol in that order: for row 0, 100 and 70 days
        // before `hoje` against 60.
        r.setTexto(Emissao, Retornos::TextoArmazenadoDeData(protocolo.addDays(-40)));
        r.setTexto(Vencimento, Retornos::TextoArmazenadoDeData(protocolo.addDays(-10)));
        r.setTexto(ValorOrig, Retornos::TextoArmazenadoDeCentavos(valor));
        r.setTexto(ValorProt, Retornos::TextoArmazenadoDeCentavos(valor));
        // Costs cycle through 45.20, 55.20 and 65.20, counted in cents; row 4 gets 5520.
        if (comCustas)
            r.setTexto(Custas, Retornos::TextoArmazenadoDeCentavos(4520 + 1000 * qint64(i % 3)));
        r.setTexto(OutrasInf, texto(caso.outrasInf));
        r.setTexto(prov86, caso.prov86 ? QStringLiteral("S") : QString());
        retornos.append(r);
    }
    return retornos;
}

} // namespace

DemonstracaoSemeada SemearDemonstracao(BancoDeDados &contas, BancoDeDados &versoes, const CifraDeCampos &cifraDasContas,
                                       const CifraDeCampos &cifraDosRetornos, const QString &versao)
{
    // Only apres is counted, so rows already in the other tables do not stop the seeding.
    QSqlQuery quantas = contas.executar(QStringLiteral("SELECT COUNT(*) FROM apres"));
    if (quantas.next() && quantas.value(0).toLongLong() > 0)
        return {};

    const QJsonArray contasDaDemo = contasDeDemonstracao();
    DemonstracaoSemeada semeada;
    for (const QJsonValue &valor : contasDaDemo) {
        const QJsonObject conta = valor.toObject();
        CriarConta(contas, cifraDasContas, opcoesDe(conta));
        // The password is taken from the JSON because the account keeps only its hash. These reads
        // use QJsonValue::toString, so Usuario and Senha, like Praca and Codigo below, must be
        // JSON strings: a number would come out empty.
        semeada.logins.append(conta.value(QStringLiteral("Usuario")).toString() + QStringLiteral(" / ")
                              + conta.value(QStringLiteral("Senha")).toString());
    }
    // The notary publishes a city's name without accents; the presenter's
    // view matches it to the account's all the same.
    const QJsonObject primeira = contasDaDemo.first().toObject();
    const QList<Retornos::Retorno> retornos =
        retornosDeDemonstracao(Funcoes::SemAcentos(primeira.value(QStringLiteral("Praca")).toString()),
                               primeira.value(QStringLiteral("Codigo")).toString(), QDate::currentDate());
    PublicarRetornos(contas, cifraDosRetornos, retornos);
    semeada.retornos = retornos.size();
    // The list's Cbu is not passed on; the insert gets its key from the server.
    for (const Manual &m : ManuaisDeDemonstracao())
        AdicionarManual(contas, m.assunto, m.pchaves, m.url);
    semeada.manuais = ManuaisDeDemonstracao().size();
    RegistrarVersao(versoes, QStringLiteral("Vortelan"), versao);
    return semeada;
}
