/*
 * Lists the bundled third-party licences and finds and reads their text files. folderCandidates
 * turns the program's folder into the places to look; findFolder takes the first that exists,
 * missingFolderNote lists them all when none does, and read loads one licence from the found
 * folder, returning a problem text instead of throwing.
 */
#include "third_party_licences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Where the install rules put the folder, relative to where they put the programs (the build sets it
// from its install directories; this is their default layout).
#ifndef DELVO_LICENCES_FROM_BINDIR
#define DELVO_LICENCES_FROM_BINDIR "../share/delvo-controller/licences"
#endif

namespace third_party_licences {

const QList<ThirdPartyLicence> &all()
{
    // Built once on the first call; the returned reference stays valid for the rest of the run.
    static const QList<ThirdPartyLicence> licences{
        {QStringLiteral("OSP-DIN"), QStringLiteral("the interface typeface"), QStringLiteral("osp-din-font.txt")},
        {QStringLiteral("Courier Prime"), QStringLiteral("the monospaced typeface"), QStringLiteral("courier-prime-font.txt")},
        {QStringLiteral("QCoro"), QStringLiteral("coroutines on the Qt event loop"), QStringLiteral("qcoro.txt")},
        {QStringLiteral("Avahi client"), QStringLiteral("finding devices by DNS-SD"), QStringLiteral("avahi-client.txt")},
        {QStringLiteral("OpenSSL"), QStringLiteral("SHA-256 of firmware images"), QStringLiteral("openssl.txt")},
        {QStringLiteral("zlib"), QStringLiteral("CRC-32 of flash and firmware transfers"), QStringLiteral("zlib.txt")},
    };
    return licences;
}

QStringList folderCandidates(const QString &programFolder)
{
    const QDir program(programFolder);
    // With the default layout the first two are the same path: for /opt/x/bin both give
    // /opt/x/share/delvo-controller/licences, so removeDuplicates leaves two candidates, in this
    // order.
    QStringList candidates{QDir::cleanPath(program.absoluteFilePath(QStringLiteral(DELVO_LICENCES_FROM_BINDIR))),
                           QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../") + kFolder)),
                           QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../../") + kFolder))};
    candidates.removeDuplicates();
    return candidates;
}

std::optional<QString> findFolder(const QString &programFolder)
{
    for (const QString &candidate : folderCandidates(programFolder)) {
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return std::nullopt;
}

QString missingFolderNote(const QString &programFolder)
{
    return QStringLiteral("The licence texts were not installed with this program. Looked in:\n")
         + folderCandidates(programFolder).join(u'\n');
}

Text read(const QString &folder, const ThirdPartyLicence &licence)
{
    const QString path = QDir(folder).filePath(licence.fileName);
    QFile file(path);
    // Each check gives its own problem text, in this order: missing, too large, unreadable.
    if (!file.exists())
        return {{}, QStringLiteral("The licence text of %1 is missing: %2 was not found.").arg(licence.name, path)};
    if (file.size() > kMaxTextBytes)
        return {{}, QStringLiteral("The licence text of %1 is not shown: %2 is larger than %3 bytes.")
                        .arg(licence.name, path)
                        .arg(kMaxTextBytes)};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("The licence text of %1 cannot be read: %2 (%3).").arg(licence.name, path, file.errorString())};
    // Reads at most kMaxTextBytes even if the file grew after the size check, and takes the bytes
    // as UTF-8.
    return {QString::fromUtf8(file.read(kMaxTextBytes)), {}};
}

} // namespace third_party_licences
