// NSS before Qt: its structures have a member named like Qt's `slots` keyword.
#include <cert.h>
#include <cryptohi.h>
#include <keyhi.h>
#include <nss.h>
#include <pk11pub.h>
#include <prerror.h>
#include <secerr.h>
extern "C" { // this header alone lacks the C linkage guard
#include <utilpars.h>
}

#include "signing/core/repositorio_de_certificados.h"

#include "base/erro.h"
#include "signing/core/der.h"

#include <QFile>
#include <QThread>
#include <QtDebug>
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace Assinatura {

namespace {

QString ErroDoNss()
{
    const PRErrorCode codigo = PORT_GetError();
    const char *nome = PORT_ErrorToName(codigo);
    return nome ? QString::fromLatin1(nome) : QString::number(codigo);
}

// The answers the user gave for this store, reached by NSS's password
// callback through its `wincx` argument.
struct Senhas {
    RepositorioDeCertificados::PedirSenha pedir;
    QThread *perguntas = QThread::currentThread(); // the thread that may ask the user
    std::map<QString, std::optional<QByteArray>> respostas; // by token; nullopt: cancelled
    // What happened during the current operation.
    bool recusada = false;
    bool cancelada = false;

    ~Senhas()
    {
        for (auto &[token, senha] : respostas)
            if (senha)
                senha->fill('\0');
    }

    char *responder(PK11SlotInfo *slot, bool novaTentativa)
    {
        // NSS asks again only after the token refused the answer: asking the
        // user again would loop, and repeating the cached one would too.
        if (novaTentativa) {
            recusada = true;
            return nullptr;
        }
        const QString token = QString::fromUtf8(PK11_GetTokenName(slot));
        auto resposta = respostas.find(token);
        if (resposta == respostas.end()) {
            // A dialog cannot be shown from a worker thread.
            if (QThread::currentThread() != perguntas) {
                cancelada = true;
                return nullptr;
            }
            std::optional<QByteArray> senha;
            if (const std::optional<QString> dada = pedir(token))
                senha = dada->toUtf8();
            resposta = respostas.emplace(token, std::move(senha)).first;
        }
        if (!resposta->second) {
            cancelada = true;
            return nullptr;
        }
        return PORT_Strdup(resposta->second->constData());
    }
};

char *SenhaParaNss(PK11SlotInfo *slot, PRBool novaTentativa, void *wincx)
{
    // Other NSS users in the process pass their own or no argument.
    if (!wincx)
        return nullptr;
    return static_cast<Senhas *>(wincx)->responder(slot, novaTentativa);
}

QString NomeComum(const CERTName *nome, const char *nomeCompleto)
{
    char *cn = CERT_GetCommonName(nome);
    if (!cn)
        return QString::fromUtf8(nomeCompleto);
    const QString texto = QString::fromUtf8(cn);
    PORT_Free(cn);
    return texto;
}

// Serial numbers as unsigned integers of any size.
int CompararSeriais(const SECItem &a, const SECItem &b)
{
    const auto significativos = [](const SECItem &s) {
        QByteArray octetos(reinterpret_cast<const char *>(s.data), s.len);
        while (octetos.startsWith('\0'))
            octetos.remove(0, 1);
        return octetos;
    };
    const QByteArray x = significativos(a), y = significativos(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return std::memcmp(x.constData(), y.constData(), x.size());
}

KeyType TipoDaChave(CERTCertificate *certificado)
{
    SECKEYPublicKey *chave = CERT_ExtractPublicKey(certificado);
    if (!chave)
        throw Erro(QStringLiteral("Não foi possível ler a chave pública do certificado (%1).").arg(ErroDoNss()));
    const KeyType tipo = SECKEY_GetPublicKeyType(chave);
    SECKEY_DestroyPublicKey(chave);
    if (tipo != rsaKey && tipo != ecKey)
        throw Erro(QStringLiteral("O certificado escolhido usa um tipo de chave que não pode assinar PDFs; "
                                  "use um certificado RSA ou de curva elíptica."));
    return tipo;
}

} // namespace

struct RepositorioDeCertificados::Dados {
    struct Entrada {
        CERTCertificate *certificado;
        PK11SlotInfo *slot;
    };

    QString banco;
    NSSInitContext *contexto = nullptr;
    std::vector<PK11SlotInfo *> tokens;
    std::vector<Entrada> entradas; // parallel to `certificados`
    QList<CertificadoDoRepositorio> certificados;
    Senhas senhas;

    ~Dados()
    {
        for (const Entrada &e : entradas) {
            CERT_DestroyCertificate(e.certificado);
            PK11_FreeSlot(e.slot);
        }
        for (PK11SlotInfo *slot : tokens) {
            // NSS keeps a slot logged in while any context is open; the
            // password the user typed is good for this object only.
            if (PK11_NeedLogin(slot) && PK11_IsLoggedIn(slot, &senhas))
                PK11_Logout(slot);
            PK11_FreeSlot(slot);
        }
        if (contexto && NSS_ShutdownContext(contexto) != SECSuccess)
            qWarning().noquote() << "Falha ao fechar o repositório de certificados" << banco << ErroDoNss();
    }

    const Entrada &entrada(int indice) const
    {
        if (indice < 0 || indice >= int(entradas.size()))
            throw Erro(QStringLiteral("Certificado %1 inexistente no repositório de certificados.").arg(indice));
        return entradas[indice];
    }

    // The database's own slot and the tokens of the PKCS#11 modules.
    void reunirSlots()
    {
        char *pasta = NSSUTIL_Quote(QFile::encodeName(banco).constData(), '\'');
        const QByteArray parametros = QByteArray("configdir=") + pasta + " flags=readOnly";
        PORT_Free(pasta);
        // The database is open already (by this context or another one):
        // this finds its slot instead of opening a new one.
        PK11SlotInfo *doBanco = SECMOD_OpenUserDB(parametros.constData());
        if (!doBanco)
            throw Erro(QStringLiteral("Não foi possível abrir o repositório de certificados \"%1\" (%2).")
                           .arg(banco, ErroDoNss()));
        tokens.push_back(doBanco);

        PK11SlotList *todos = PK11_GetAllTokens(CKM_INVALID_MECHANISM, PR_FALSE, PR_FALSE, &senhas);
        for (PK11SlotListElement *e = todos ? todos->head : nullptr; e; e = e->next)
            // The soft token's other slots hold other databases.
            if (!PK11_IsInternal(e->slot) && PK11_IsPresent(e->slot))
                tokens.push_back(PK11_ReferenceSlot(e->slot));
        if (todos)
            PK11_FreeSlotList(todos);
    }

    void listarCertificados()
    {
        for (PK11SlotInfo *slot : tokens) {
            CERTCertList *lista = PK11_ListCertsInSlot(slot);
            if (!lista)
                continue; // an empty token
            for (CERTCertListNode *no = CERT_LIST_HEAD(lista); !CERT_LIST_END(no, lista); no = CERT_LIST_NEXT(no)) {
                CERTCertificate *c = no->cert;
                // The user trust flag means NSS found the certificate's key
                // pair on a token, without logging in to it.
                if (!CERT_IsUserCert(c))
                    continue;
                const QByteArray der(reinterpret_cast<const char *>(c->derCert.data), int(c->derCert.len));
                const bool repetido = std::any_of(certificados.cbegin(), certificados.cend(),
                                                  [&](const CertificadoDoRepositorio &x) { return x.der == der; });
                if (repetido)
                    continue;
                certificados.append(
                    {NomeComum(&c->subject, c->subjectName), NomeComum(&c->issuer, c->issuerName), der});
                entradas.push_back({CERT_DupCertificate(c), PK11_ReferenceSlot(slot)});
            }
            CERT_DestroyCertList(lista);
        }
        ordenar();
    }

    void ordenar()
    {
        std::vector<int> ordem(entradas.size());
        for (int i = 0; i < int(ordem.size()); ++i)
            ordem[i] = i;
        std::stable_sort(ordem.begin(), ordem.end(), [this](int a, int b) {
            const CertificadoDoRepositorio &x = certificados[a], &y = certificados[b];
            if (const int c = x.titular.compare(y.titular, Qt::CaseInsensitive))
                return c < 0;
            if (const int c = x.emissor.compare(y.emissor, Qt::CaseInsensitive))
                return c < 0;
            return CompararSeriais(entradas[a].certificado->serialNumber, entradas[b].certificado->serialNumber) < 0;
        });
        QList<CertificadoDoRepositorio> certificadosOrdenados;
        std::vector<Entrada> entradasOrdenadas;
        for (int i : ordem) {
            certificadosOrdenados.append(certificados[i]);
            entradasOrdenadas.push_back(entradas[i]);
        }
        certificados = std::move(certificadosOrdenados);
        entradas = std::move(entradasOrdenadas);
    }

    // The Portuguese error of an operation the password may have failed.
    Erro erroDaOperacao(const QString &contexto) const
    {
        if (senhas.recusada)
            return Erro(QStringLiteral("Senha do repositório de certificados incorreta."));
        if (senhas.cancelada)
            return Erro(QStringLiteral("A senha do repositório de certificados não foi informada: nada foi assinado."));
        return Erro(contexto + QStringLiteral(" (") + ErroDoNss() + QStringLiteral(")."));
    }
};

RepositorioDeCertificados::RepositorioDeCertificados(const QString &banco, PedirSenha pedirSenha)
    : d_(std::make_unique<Dados>())
{
    d_->banco = banco;
    d_->senhas.pedir = std::move(pedirSenha);
    NSSInitParameters parametros{};
    parametros.length = sizeof parametros;
    // Read-only: other NSS users of the process may have the same database
    // open, each through a context of its own.
    d_->contexto = NSS_InitContext(QFile::encodeName(banco).constData(), "", "", "", &parametros,
                                   NSS_INIT_READONLY | NSS_INIT_NOROOTINIT | NSS_INIT_PK11RELOAD);
    if (!d_->contexto)
        throw Erro(QStringLiteral("Não foi possível abrir o repositório de certificados \"%1\" (%2).")
                       .arg(banco, ErroDoNss()));
    PK11_SetPasswordFunc(SenhaParaNss);
    d_->reunirSlots();
    d_->listarCertificados();
}

RepositorioDeCertificados::~RepositorioDeCertificados() = default;

const QList<CertificadoDoRepositorio> &RepositorioDeCertificados::certificados() const
{
    return d_->certificados;
}

QList<QByteArray> RepositorioDeCertificados::cadeia(int indice) const
{
    QList<QByteArray> cadeia;
    const PRTime agora = PR_Now();
    for (CERTCertificate *atual = CERT_DupCertificate(d_->entrada(indice).certificado); atual;) {
        const QByteArray der(reinterpret_cast<const char *>(atual->derCert.data), int(atual->derCert.len));
        CERTCertificate *emissor = nullptr;
        // A self-issued root ends it, and so does a loop of cross certificates.
        if (!cadeia.contains(der)) {
            cadeia.append(der);
            if (!atual->isRoot)
                emissor = CERT_FindCertIssuer(atual, agora, certUsageAnyCA);
        }
        CERT_DestroyCertificate(atual);
        atual = emissor;
    }
    return cadeia;
}

void RepositorioDeCertificados::entrar(int indice) const
{
    PK11SlotInfo *slot = d_->entrada(indice).slot;
    d_->senhas.recusada = d_->senhas.cancelada = false;
    PK11_SetPasswordFunc(SenhaParaNss);
    // Its failure is in the answers kept: the signature reports it.
    PK11_Authenticate(slot, PR_TRUE, &d_->senhas);
}

QByteArray RepositorioDeCertificados::assinar(int indice, const QByteArray &dados) const
{
    const Dados::Entrada &e = d_->entrada(indice);
    const SECOidTag algoritmo = TipoDaChave(e.certificado) == rsaKey ? SEC_OID_PKCS1_SHA256_WITH_RSA_ENCRYPTION
                                                                      : SEC_OID_ANSIX962_ECDSA_SHA256_SIGNATURE;
    d_->senhas.recusada = d_->senhas.cancelada = false;
    PK11_SetPasswordFunc(SenhaParaNss);
    SECKEYPrivateKey *chave = PK11_FindPrivateKeyFromCert(e.slot, e.certificado, &d_->senhas);
    if (!chave)
        throw d_->erroDaOperacao(
            QStringLiteral("A chave privada de \"%1\" não foi encontrada no repositório de certificados")
                .arg(d_->certificados[indice].titular));
    SECItem assinatura{};
    // EC signatures come out DER-encoded (ECDSA-Sig-Value), as CMS wants them.
    const SECStatus rv = SEC_SignData(&assinatura, reinterpret_cast<const unsigned char *>(dados.constData()),
                                      int(dados.size()), chave, algoritmo);
    SECKEY_DestroyPrivateKey(chave);
    if (rv != SECSuccess)
        throw d_->erroDaOperacao(QStringLiteral("Não foi possível assinar com o certificado de \"%1\"")
                                     .arg(d_->certificados[indice].titular));
    const QByteArray resultado(reinterpret_cast<const char *>(assinatura.data), int(assinatura.len));
    SECITEM_FreeItem(&assinatura, PR_FALSE);
    return resultado;
}

QByteArray RepositorioDeCertificados::algoritmoDaAssinatura(int indice) const
{
    if (TipoDaChave(d_->entrada(indice).certificado) == rsaKey)
        return Der::Sequencia({Der::Oid("1.2.840.113549.1.1.11"), Der::Nulo()}); // sha256WithRSAEncryption
    return Der::Sequencia({Der::Oid("1.2.840.10045.4.3.2")}); // ecdsa-with-SHA256, no parameters
}

} // namespace Assinatura
