#pragma once
// SHA-256 of a firmware image. Qt's own digest hashes about 180 MB/s here; OpenSSL's uses the
// processor's SHA instructions and is about eight times faster, which matters because an upload
// hashes the image before its first chunk may leave.

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

QByteArray sha256(QByteArrayView bytes);

// The same digest taken piece by piece, for bytes that arrive over time: a receiver hashes each
// chunk as it comes instead of the whole image once more at the end.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(Sha256 &&) noexcept;
    Sha256 &operator=(Sha256 &&) noexcept;

    void add(QByteArrayView bytes);
    // The digest of everything added so far; more may be added after.
    QByteArray digestSoFar() const;

private:
    struct Context;
    std::unique_ptr<Context> _context;
};
