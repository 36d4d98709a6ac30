/*
 * Reads the two parts of a preset's bytes that the client interprets: the "PRST" prefix and the
 * Latin-1 name field.
 */
#include "preset_file.h"

namespace preset_file {

bool isPreset(QByteArrayView bytes) { return bytes.startsWith("PRST"); }

QString name(QByteArrayView bytes)
{
    if (bytes.size() < kNameOffset)
        return {};
    // A head cut short inside the field yields what is there: 20 bytes give a 12-byte field.
    const QByteArrayView field = bytes.sliced(kNameOffset).first(std::min<qint64>(kNameBytes, bytes.size() - kNameOffset));
    const qsizetype end = field.indexOf('\0');
    return QString::fromLatin1(end < 0 ? field : field.first(end));
}

} // namespace preset_file
