/*
 * Encrypts and decrypts single text fields with AES-256-GCM and hashes and checks passwords with
 * PBKDF2, both through OpenSSL. The constructor of CifraDeCampos derives the field key once from
 * the password and a fixed salt, so objects built from the same password can read each other's
 * values. HashDeSenha draws a random salt instead and stores it in its result, where SenhaConfere
 * finds it again. The size constants fix where decifrar cuts what cifrar joined. Failures are
 * thrown as Erro, but a malformed stored hash only makes SenhaConfere return false.
 */
#include "base/cifra.h"

#include "base/erro.h"

#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr int TamanhoDaChave = 32;
constexpr int TamanhoDoNonce = 12;
constexpr int TamanhoDaEtiqueta = 16;
// Another count here, or another salt in the constructor, derives another key, and the values
// already stored stop decrypting.
constexpr int IteracoesDaChave = 100000;
// Goes into each new hash, and old hashes are checked with the count they carry, so changing it
// leaves them valid. It must stay within the range that SenhaConfere accepts.
constexpr int IteracoesDaSenha = 120000;
constexpr int TamanhoDoSal = 16;
const QString Prefixo = QStringLiteral("v1:");
const QString PrefixoHash = QStringLiteral("pbkdf2-sha256");

QByteArray pbkdf2(const QByteArray &senha, const QByteArray &sal, int iteracoes, int tamanho)
{
    QByteArray saida(tamanho, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(senha.constData(), int(senha.size()), reinterpret_cast<const unsigned char *>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), tamanho,
                          reinterpret_cast<unsigned char *>(saida.data()))
        != 1)
        throw Erro(QStringLiteral("Falha ao derivar a chave de criptografia."));
    return saida;
}

QByteArray aleatorios(int tamanho)
{
    QByteArray b(tamanho, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(b.data()), tamanho) != 1)
        throw Erro(QStringLiteral("Falha ao gerar números aleatórios para a criptografia."));
    return b;
}

using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Fetched once: the implicit fetch behind EVP_aes_256_gcm() costs more than
// decrypting a short field, and a listing decrypts millions of them.
const EVP_CIPHER *aesGcm()
{
    // The static is initialised once, even when several threads arrive together. A failed fetch
    // leaves null in it, so later calls throw as well.
    static const EVP_CIPHER *cifra = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
    if (!cifra)
        throw Erro(QStringLiteral("A biblioteca de criptografia não oferece AES-256-GCM."));
    return cifra;
}

// The smart pointer frees the context on the throwing paths of cifrar and decifrar too.
Contexto novoContexto()
{
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        throw Erro(QStringLiteral("Falha ao preparar a criptografia."));
    return ctx;
}

// One message for both causes, because a failed GCM tag check cannot tell altered data from a
// wrong key.
Erro valorIlegivel()
{
    return Erro(QStringLiteral("Um dado protegido do servidor não pôde ser decifrado: ou ele está danificado ou a "
                               "senha de criptografia configurada não é a que o gravou."));
}

} // namespace

CifraDeCampos::CifraDeCampos(const QString &senha)
    : chave_(pbkdf2(senha.toUtf8(), QByteArrayLiteral("Vortelan/campos/v1"), IteracoesDaChave, TamanhoDaChave))
{
}

QString CifraDeCampos::cifrar(const QString &texto) const
{
    if (texto.isEmpty())
        return QString();
    const QByteArray claro = texto.toUtf8();
    // GCM breaks down if a nonce repeats under the same key, so each call draws a new one. Equal
    // texts therefore give different stored values, which cannot be searched or compared for
    // equality.
    const QByteArray nonce = aleatorios(TamanhoDoNonce);
    // GCM does not pad, so the ciphertext is as long as the UTF-8 text and the tag goes right
    // behind it. A text of 5 bytes takes 21 here, 33 with the nonce, and 44 base64 characters
    // after the prefix.
    QByteArray cifrado(claro.size() + TamanhoDaEtiqueta, Qt::Uninitialized);
    auto *saida = reinterpret_cast<unsigned char *>(cifrado.data());

    Contexto ctx = novoContexto();
    int n = 0, fim = 0;
    // The cipher is chosen first without key or nonce, since the nonce length must be set before
    // the nonce is given. The tag can be read only after the final step.
    if (EVP_EncryptInit_ex(ctx.get(), aesGcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamanhoDoNonce, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(chave_.constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData()))
               != 1
        || EVP_EncryptUpdate(ctx.get(), saida, &n, reinterpret_cast<const unsigned char *>(claro.constData()),
                             int(claro.size()))
               != 1
        || EVP_EncryptFinal_ex(ctx.get(), saida + n, &fim) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TamanhoDaEtiqueta, saida + n + fim) != 1)
        throw Erro(QStringLiteral("Falha ao cifrar um dado protegido."));
    return Prefixo + QString::fromLatin1((nonce + cifrado).toBase64());
}

QString CifraDeCampos::decifrar(const QString &armazenado) const
{
    if (armazenado.isEmpty())
        return QString();
    if (!armazenado.startsWith(Prefixo))
        throw valorIlegivel();
    // By default Qt skips characters that are not base64; aborting on them makes such damage show
    // up here.
    const auto decodificado = QByteArray::fromBase64Encoding(armazenado.mid(Prefixo.size()).toLatin1(),
                                                             QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &bruto = decodificado.decoded;
    // Fewer than 28 bytes cannot hold nonce and tag, and would make the text length computed below
    // negative.
    if (!decodificado || bruto.size() < TamanhoDoNonce + TamanhoDaEtiqueta)
        throw valorIlegivel();

    const auto *nonce = reinterpret_cast<const unsigned char *>(bruto.constData());
    const auto *entrada = nonce + TamanhoDoNonce;
    const int tamanho = int(bruto.size()) - TamanhoDoNonce - TamanhoDaEtiqueta;
    // A copy of its own, because the control call that sets the tag takes a pointer to non-const
    // data.
    QByteArray etiqueta = bruto.right(TamanhoDaEtiqueta);
    QByteArray claro(tamanho, Qt::Uninitialized);
    auto *saida = reinterpret_cast<unsigned char *>(claro.data());

    Contexto ctx = novoContexto();
    int n = 0, fim = 0;
    // The tag must be set before the final step, which verifies it. The update step has already
    // written text to the buffer by then, so nothing from it may be returned unless the final step
    // succeeds.
    if (EVP_DecryptInit_ex(ctx.get(), aesGcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, TamanhoDoNonce, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char *>(chave_.constData()),
                              nonce)
               != 1
        || EVP_DecryptUpdate(ctx.get(), saida, &n, entrada, tamanho) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TamanhoDaEtiqueta, etiqueta.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), saida + n, &fim) != 1)
        throw valorIlegivel();
    return QString::fromUtf8(claro.left(n + fim));
}

QString HashDeSenha(const QString &senha)
{
    const QByteArray sal = aleatorios(TamanhoDoSal);
    const QByteArray hash = pbkdf2(senha.toUtf8(), sal, IteracoesDaSenha, TamanhoDaChave);
    // The separator occurs neither in base64 nor in a decimal number, so splitting at it gives
    // back exactly four parts.
    return QStringList{PrefixoHash, QString::number(IteracoesDaSenha), QString::fromLatin1(sal.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join(u'$');
}

bool SenhaConfere(const QString &senha, const QString &hashArmazenado)
{
    const QStringList partes = hashArmazenado.split(u'$');
    if (partes.size() != 4 || partes[0] != PrefixoHash)
        return false;
    bool ok = false;
    const int iteracoes = partes[1].toInt(&ok);
    // The count comes from the stored text: the upper limit bounds how long a damaged value can
    // keep the derivation running.
    if (!ok || iteracoes < 1000 || iteracoes > 10000000)
        return false;
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(partes[3].toLatin1());
    // This decoding skips invalid characters, so the results are checked instead. The comparison
    // below reads 32 bytes from both buffers and relies on this length test.
    if (sal.isEmpty() || esperado.size() != TamanhoDaChave)
        return false;
    const QByteArray calculado = pbkdf2(senha.toUtf8(), sal, iteracoes, TamanhoDaChave);
    return CRYPTO_memcmp(calculado.constData(), esperado.constData(), TamanhoDaChave) == 0;
}
