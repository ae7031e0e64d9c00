#pragma once

#include <memory>
#include <openssl/evp.h>
#include <openssl/x509.h>

// OpenSSL objects owned by a unique_ptr that frees them the library's way.
template <typename T, void (*Liberar)(T *)>
struct Liberador {
    void operator()(T *p) const { Liberar(p); }
};
template <typename T, void (*Liberar)(T *)>
using PtrOpenssl = std::unique_ptr<T, Liberador<T, Liberar>>;

using X509Ptr = PtrOpenssl<X509, X509_free>;
using EvpPkeyPtr = PtrOpenssl<EVP_PKEY, EVP_PKEY_free>;
