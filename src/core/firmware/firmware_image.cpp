/*
 * Checks a firmware file for an MCUboot header: the first four bytes, read little-endian, must
 * equal the magic, and the file must be at least one header long.
 */
#include "firmware_image.h"

#include "platform/files.h"
#include "support/delvo_error.h"

#include <QtEndian>

namespace firmware_image {

bool hasFirmwareImageHeader(QByteArrayView head, qint64 fileLength)
{
    // Fewer than four bytes would make the little-endian read run past the view.
    if (fileLength < kHeaderBytes || head.size() < 4)
        return false;
    return qFromLittleEndian<quint32>(head.data()) == kMcubootMagic;
}

bool isFirmwareImageFile(const QString &path)
{
    try {
        return hasFirmwareImageHeader(files::readHead(path, 4), files::length(path));
    } catch (const DelvoError &) {
        return false; // unreadable counts as not an image
    }
}

} // namespace firmware_image
