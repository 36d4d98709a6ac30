#pragma once
// The parameter file: the whole registry as nested JSON, one object level per address piece, with
// "__value" for an address that also has children. Saving replaces the file atomically.

#include "link/osc_value.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

class OscRegistry;

// Far above any real table (thousands of addresses with short values): a larger file is not one
// of ours and is refused before it is read.
inline constexpr qint64 kMaxParameterFileBytes = 32 * 1024 * 1024;

// The file's JSON text for the registry's current values. Throws DelvoError for a value JSON cannot
// hold (a non-finite double).
QByteArray parameterFileText(const OscRegistry &registry);
// One address the file sets, with the arguments it gets.
struct ParameterFileEntry {
    QString address;
    OscArgs args;
};

// Every address the text sets, in file order. Throws DelvoError when the text is not a JSON object or
// a value has no argument form (null, a list inside a list, an object inside a list); the message
// names the address.
std::vector<ParameterFileEntry> parameterFileEntries(const QByteArray &utf8);
// Registers and dispatches every address the text holds, in file order. Throws DelvoError before
// applying anything when the text is not a JSON object or a value has no argument form (null, a
// list inside a list, an object inside a list); the message names the address.
void applyParameterFileText(const QByteArray &utf8, OscRegistry &registry);

void writeParameterFile(const QString &path, const OscRegistry &registry);
// The file's bytes, refused (FileSystemError) when it cannot be read or is larger than any of ours.
QByteArray readParameterFileText(const QString &path);
void readParameterFile(const QString &path, OscRegistry &registry);
