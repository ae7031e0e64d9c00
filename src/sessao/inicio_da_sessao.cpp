#include "sessao/inicio_da_sessao.h"

#include "funcoes/textos.h"

namespace {

QString inteiro(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("0") : QString::number(v.toLongLong());
}

bool semLimite(const Sessao &s)
{
    return s.maxtit == u"0";
}

} // namespace

void PreencherSessao(Sessao &s, const Conta &conta, const QDate &dataServidor, const QTime &horaServidor)
{
    const auto t = [&conta](const char *coluna) { return conta.texto(QString::fromLatin1(coluna)); };
    s.idConta = conta.id();
    s.usuario = t("Usuario");
    s.hashSenha = t("Senha");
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
    s.cidade = Funcoes::SemAcentos(t("Praca"));
    s.apresnm = t("NomeApres");
    s.aprescod = s.Codigoprinc.isEmpty() ? t("Codigo") : s.Codigoprinc;
    s.seqarq = t("SecArq");
    s.seqnum = inteiro(conta.valor(QStringLiteral("Sequencial")));
    s.codpraca = t("CodPraca");
    s.convenio = t("convenio");
    s.maxtit = inteiro(conta.valor(QStringLiteral("maxtit")));
    s.Gerados = inteiro(conta.valor(QStringLiteral("gerados")));
    s.semsoli = t("Solicitacao") == u"N";
}

bool DiaBloqueado(const Sessao &s)
{
    return !semLimite(s) && s.Gerados.toLongLong() >= s.maxtit.toLongLong();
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
    return semLimite(s) ? QString() : QStringLiteral("Máximo de títulos diário: ") + s.maxtit;
}

QString TextoDosGerados(const Sessao &s)
{
    return semLimite(s) ? QString() : QStringLiteral("Títulos gerados no dia: ") + s.Gerados;
}

QString TextoDoContadorDiario(const Sessao &s)
{
    return QStringLiteral("FORAM GERADOS ") + s.Gerados + QStringLiteral(" TÍTULOS DO MÁXIMO DIÁRIO DE ") + s.maxtit
           + QStringLiteral(" TÍTULOS.");
}
