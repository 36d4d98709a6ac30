#pragma once
// SHA-256 of a whole firmware image. Qt's own digest hashes about 180 MB/s here; OpenSSL's uses the
// processor's SHA instructions and is about eight times faster, which matters because an upload
// hashes the image before its first chunk may leave.

#include <QByteArray>
#include <QByteArrayView>

QByteArray sha256(QByteArrayView bytes);
