#pragma once
// Whole-file reads for the asset uploads, with a cap per use: a file larger than the cap is
// refused before it is read, with a message that names the file and the limit.

#include <QByteArray>
#include <QString>

struct OpenedFile;

namespace capped_file {

// The file at path. Throws AssetNotice "NAME is SIZE, too large for a WHAT (at most LIMIT)" when it
// holds more than maxBytes (without the size for a pipe or a file that grows while it is read),
// FileSystemError when it cannot be read.
QByteArray read(const QString &path, qint64 maxBytes, const QString &what);

// What a file dialog delivered, or else the file read from its path; capped the same way.
QByteArray contentsOf(const OpenedFile &file, qint64 maxBytes, const QString &what);

} // namespace capped_file
