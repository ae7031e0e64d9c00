/*
 * Makes Ed25519 key pairs, signs data and checks signatures through OpenSSL. Public keys enter
 * through LerPublica, which accepts both text forms, for the conversion as well as the check;
 * Assinar parses the private PEM itself. Nothing is kept between calls, so each one parses its key
 * again.
 */
#include "base/chave_ed25519.h"

#include "base/erro.h"
#include "base/objetos_openssl.h"

#include <openssl/pem.h>
#include <openssl/x509.h>

namespace Ed25519 {

namespace {

using BioPtr = PtrOpenssl<BIO, BIO_free_all>;
using MdCtxPtr = PtrOpenssl<EVP_MD_CTX, EVP_MD_CTX_free>;

constexpr int TamanhoDaAssinatura = 64;

QByteArray Pem(const BioPtr &bio)
{
    char *dados = nullptr;
    const long tamanho = BIO_get_mem_data(bio.get(), &dados);
    // The pointer leads into the BIO's own memory, so the bytes are copied before the BIO is
    // freed.
    return QByteArray(dados, int(tamanho));
}

// A failed parse leaves a null key, which gives false here, so callers need one test for
// unreadable text and other algorithms.
bool EhEd25519(const EvpPkeyPtr &chave)
{
    return chave && EVP_PKEY_get_base_id(chave.get()) == EVP_PKEY_ED25519;
}

EvpPkeyPtr LerPublica(const QString &texto)
{
    QByteArray der;
    const QByteArray bruto = texto.toLatin1().trimmed();
    if (bruto.startsWith("-----BEGIN")) {
        BioPtr bio(BIO_new_mem_buf(bruto.constData(), int(bruto.size())));
        EvpPkeyPtr chave(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
        if (EhEd25519(chave))
            return chave;
    } else {
        // Any stray character, even a final line break, makes strict decoding return nothing;
        // hence the trimming above and the empty test below.
        der = QByteArray::fromBase64(bruto, QByteArray::AbortOnBase64DecodingErrors);
        const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
        EvpPkeyPtr chave(der.isEmpty() ? nullptr : d2i_PUBKEY(nullptr, &p, long(der.size())));
        if (EhEd25519(chave))
            return chave;
    }
    throw Erro(QStringLiteral("A chave pública de atualização não é uma chave Ed25519 válida."));
}

} // namespace

ParDeChaves GerarParDeChaves()
{
    EvpPkeyPtr chave(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    BioPtr privada(BIO_new(BIO_s_mem()));
    BioPtr publica(BIO_new(BIO_s_mem()));
    // The null tests come first because the writers use these objects. No cipher is given, so the
    // private PEM is unencrypted and Assinar reads it without a passphrase.
    if (!chave || !privada || !publica
        || PEM_write_bio_PrivateKey(privada.get(), chave.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1
        || PEM_write_bio_PUBKEY(publica.get(), chave.get()) != 1)
        throw Erro(QStringLiteral("Não foi possível gerar o par de chaves Ed25519."));
    return {Pem(privada), Pem(publica)};
}

QString ChavePublicaEmLinha(const QByteArray &publica)
{
    const EvpPkeyPtr chave = LerPublica(QString::fromLatin1(publica));
    unsigned char *der = nullptr;
    // Given a null pointer, i2d_PUBKEY allocates the buffer, hence OPENSSL_free below. An Ed25519
    // key takes 44 bytes of DER, so the line has 60 characters.
    const int tamanho = i2d_PUBKEY(chave.get(), &der);
    if (tamanho <= 0)
        throw Erro(QStringLiteral("Não foi possível converter a chave pública."));
    const QByteArray linha = QByteArray(reinterpret_cast<const char *>(der), tamanho).toBase64();
    OPENSSL_free(der);
    return QString::fromLatin1(linha);
}

QByteArray Assinar(const QByteArray &dados, const QByteArray &privadaPem)
{
    BioPtr bio(BIO_new_mem_buf(privadaPem.constData(), int(privadaPem.size())));
    const EvpPkeyPtr chave(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!EhEd25519(chave))
        throw Erro(QStringLiteral("O arquivo da chave privada não tem uma chave Ed25519."));
    MdCtxPtr ctx(EVP_MD_CTX_new());
    QByteArray assinatura(TamanhoDaAssinatura, '\0');
    size_t tamanho = size_t(assinatura.size());
    // The digest is null because Ed25519 hashes internally; it also needs the whole message in one
    // call.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, chave.get()) != 1
        || EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(assinatura.data()), &tamanho,
                          reinterpret_cast<const unsigned char *>(dados.constData()), size_t(dados.size())) != 1)
        throw Erro(QStringLiteral("Não foi possível assinar com a chave Ed25519."));
    assinatura.resize(qsizetype(tamanho));
    return assinatura;
}

bool AssinaturaConfere(const QByteArray &dados, const QByteArray &assinatura, const QString &publica)
{
    // Read before the length test, so a bad key throws whatever the signature; a wrong length or a
    // later OpenSSL failure returns false.
    const EvpPkeyPtr chave = LerPublica(publica);
    if (assinatura.size() != TamanhoDaAssinatura)
        return false;
    MdCtxPtr ctx(EVP_MD_CTX_new());
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, chave.get()) == 1
           && EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(assinatura.constData()),
                               size_t(assinatura.size()), reinterpret_cast<const unsigned char *>(dados.constData()),
                               size_t(dados.size()))
                  == 1;
}

} // namespace Ed25519
