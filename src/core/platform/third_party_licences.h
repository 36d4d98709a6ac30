#pragma once
// The licences of what the program ships or links besides Qt (whose own page Qt shows): one text
// file each, copied from the packages the program is built from into a folder installed with it.
// The build copies them (src/app/CMakeLists.txt, by the same file names); the licences page reads
// them here.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct ThirdPartyLicence {
    QString name;     // as the licences page lists it
    QString use;      // what the program uses it for
    QString fileName; // in the licences folder
};

namespace third_party_licences {

// Where the build copies the folder, below the build directory.
inline const QString kFolder = QStringLiteral("share/delvo-controller/licences");
// A licence text larger than this is not one of ours: it is not read.
inline constexpr qint64 kMaxTextBytes = 1024 * 1024;

const QList<ThirdPartyLicence> &all();

// The places the folder is looked for, relative to the folder of the running program: where the
// install rules put it (by default <prefix>/share next to <prefix>/bin), then the build tree, where
// programs sit one or two folders below the folder the build copies the licences into (tests,
// src/runner). Relative, so an installed tree still finds it after being moved.
QStringList folderCandidates(const QString &programFolder);
// The first candidate that exists, as an absolute path.
std::optional<QString> findFolder(const QString &programFolder);

// What to say when findFolder finds nothing: the folders it looked in.
QString missingFolderNote(const QString &programFolder);

// A licence's text, or why it cannot be shown.
struct Text {
    QString text;
    QString problem; // empty when text holds the licence
};
Text read(const QString &folder, const ThirdPartyLicence &licence);

} // namespace third_party_licences
