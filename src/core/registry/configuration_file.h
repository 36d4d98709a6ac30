#pragma once
// Saving and loading the parameter file from the Setup page: which path to use (the one remembered,
// the one chosen in a dialog, or a fallback folder when the chosen place cannot be written), and the
// name shown for it.

#include "parameter_file.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class FileDialogs;
class OscRegistry;

namespace configuration_file {

inline const QString kDefaultName = QStringLiteral("default.config");

// The last non-empty component of the path ("\" read as "/"), or "configuration".
QString displayName(const QString &path);
// Blank after trimming, exactly "/", or starting with "//".
bool isClearlyBad(const QString &path);

struct FallbackPlaces {
    QString home;    // empty when HOME is unset or empty
    QString tempDir; // the system's temporary folder
    std::function<bool(const QString &)> folderExists;
    static FallbackPlaces ofThisSystem();
};
// "default.config" in the first existing folder of HOME/Documents, HOME/tmp, HOME/Library/Caches,
// HOME and the temporary folder; nothing when none exists.
std::optional<QString> fallbackPath(const FallbackPlaces &places);

} // namespace configuration_file

struct ChosenConfiguration {
    QString path;
    std::vector<ParameterFileEntry> entries;
};

// The save and load steps with their dialogs; remembers the path last used.
class ConfigurationFile {
public:
    ConfigurationFile(OscRegistry &registry, FileDialogs *dialogs,
                      configuration_file::FallbackPlaces places = configuration_file::FallbackPlaces::ofThisSystem());

    // The path saved to, or nothing when the user cancelled. Throws DelvoError on other failures.
    QCoro::Task<std::optional<QString>> save();
    // The file the user chose to load, read and checked but not applied (the caller shows what it
    // would change first), or nothing when the user cancelled. Throws DelvoError.
    QCoro::Task<std::optional<ChosenConfiguration>> chooseToLoad();
    // The chosen file has been loaded: it is the one saved to next.
    void markLoaded(const QString &path) { _currentPath = path; }

    const QString &currentPath() const { return _currentPath; }

private:
    QCoro::Task<std::optional<QString>> _askForPath();

    OscRegistry &_registry;
    FileDialogs *_dialogs; // null: no dialogs on this platform, the fallback is used instead
    configuration_file::FallbackPlaces _places;
    QString _currentPath;
};
