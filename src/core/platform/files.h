#pragma once
// Whole-file reads and writes for the file flows. Writes go through QSaveFile, so a failed write
// never leaves a half-written file behind. Failures throw DelvoError with a text for the user.

#include <QByteArray>
#include <QString>

namespace files {

QByteArray readBytes(const QString &path);
QString readText(const QString &path); // UTF-8
qint64 length(const QString &path);
// At most count bytes from the start of the file (fewer when it is shorter).
QByteArray readHead(const QString &path, qint64 count);
// Replaces the file as a whole.
void writeBytes(const QString &path, const QByteArray &bytes);
void writeText(const QString &path, const QString &text); // UTF-8

} // namespace files
