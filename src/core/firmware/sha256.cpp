#include "sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

QByteArray sha256(QByteArrayView bytes)
{
    QByteArray digest(32, Qt::Uninitialized);
    unsigned int length = 0;
    // EVP_Digest only fails when the library cannot allocate its context.
    if (EVP_Digest(bytes.data(), size_t(bytes.size()), reinterpret_cast<unsigned char *>(digest.data()), &length,
                   EVP_sha256(), nullptr) != 1
        || length != unsigned(digest.size()))
        throw std::runtime_error("SHA-256 is not available");
    return digest;
}
