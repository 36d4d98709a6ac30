/*
 * Computes SHA-256 through OpenSSL's EVP interface. sha256() hashes a whole buffer in one call,
 * and a Sha256 object owns one running digest context that add() feeds piece by piece. Any OpenSSL
 * call that does not return success, and any digest length other than kDigestBytes, ends in
 * unavailable() and its std::runtime_error.
 */
#include "sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace {

// OpenSSL fails only when it cannot allocate.
[[noreturn]] void unavailable() { throw std::runtime_error("SHA-256 is not available"); }

constexpr int kDigestBytes = 32;

} // namespace

QByteArray sha256(QByteArrayView bytes)
{
    QByteArray digest(kDigestBytes, Qt::Uninitialized);
    unsigned int length = 0;
    // One call initialises, hashes and finishes, and it writes the digest straight into the
    // preallocated array.
    if (EVP_Digest(bytes.data(), size_t(bytes.size()), reinterpret_cast<unsigned char *>(digest.data()), &length,
                   EVP_sha256(), nullptr) != 1
        || length != unsigned(digest.size()))
        unavailable();
    return digest;
}

struct Sha256::Context {
    struct Free {
        void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
    };
    // The Free deleter hands the context back to OpenSSL when its Context is destroyed.
    // EVP_MD_CTX_new may return null, and the constructor and digestSoFar both check for that.
    std::unique_ptr<EVP_MD_CTX, Free> evp{EVP_MD_CTX_new()};
};

Sha256::Sha256() : _context(std::make_unique<Context>())
{
    if (!_context->evp || EVP_DigestInit_ex(_context->evp.get(), EVP_sha256(), nullptr) != 1)
        unavailable();
}

Sha256::~Sha256() = default;
Sha256::Sha256(Sha256 &&) noexcept = default;
Sha256 &Sha256::operator=(Sha256 &&) noexcept = default;

void Sha256::add(QByteArrayView bytes)
{
    if (EVP_DigestUpdate(_context->evp.get(), bytes.data(), size_t(bytes.size())) != 1)
        unavailable();
}

QByteArray Sha256::digestSoFar() const
{
    // Finishing ends a context, so a copy is finished and the stream stays open.
    Context copy;
    // EVP_MD_CTX_copy_ex duplicates the running state into a fresh context, and that copy is the
    // one finished.
    if (!copy.evp || EVP_MD_CTX_copy_ex(copy.evp.get(), _context->evp.get()) != 1)
        unavailable();
    QByteArray digest(kDigestBytes, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(copy.evp.get(), reinterpret_cast<unsigned char *>(digest.data()), &length) != 1
        || length != unsigned(digest.size()))
        unavailable();
    return digest;
}
