/*
 * Chooses where the parameter file goes and hands the writing to OscRegistry and the reading to
 * the parameter-file functions. save tries the remembered path, asks when that path is clearly
 * bad, and after a failed write tries the fallback folder before asking again. The path that was
 * written becomes the remembered one. Without dialogs, every question is answered by the fallback
 * folder.
 */
#include "configuration_file.h"

#include "platform/file_dialogs.h"
#include "registry/osc_registry.h"
#include "support/delvo_error.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace configuration_file {

QString displayName(const QString &path)
{
    // Backslashes become slashes and empty pieces are dropped, so "C:\cfg\a.config" gives
    // "a.config" and "/" gives "configuration".
    QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QStringLiteral("configuration") : parts.last();
}

bool isClearlyBad(const QString &path)
{
    return path.trimmed().isEmpty() || path == QStringLiteral("/") || path.startsWith(QStringLiteral("//"));
}

FallbackPlaces FallbackPlaces::ofThisSystem()
{
    return {qEnvironmentVariable("HOME"), QDir::tempPath(),
            [](const QString &folder) { return QFileInfo(folder).isDir(); }};
}

std::optional<QString> fallbackPath(const FallbackPlaces &places)
{
    QStringList folders;
    if (!places.home.isEmpty()) {
        // The first folder that exists wins, in this order; the empty suffix tries HOME itself.
        for (const char *below : {"/Documents", "/tmp", "/Library/Caches", ""})
            folders << places.home + QLatin1String(below);
    }
    folders << places.tempDir;
    for (const QString &folder : folders) {
        // When folderExists is unset, no folder counts as existing, so the result is nothing.
        if (!folder.isEmpty() && places.folderExists && places.folderExists(folder))
            return QDir(folder).filePath(kDefaultName);
    }
    return std::nullopt;
}

} // namespace configuration_file

using namespace configuration_file;

ConfigurationFile::ConfigurationFile(OscRegistry &registry, FileDialogs *dialogs, FallbackPlaces places)
    : _registry(registry), _dialogs(dialogs), _places(std::move(places))
{
}

QCoro::Task<std::optional<QString>> ConfigurationFile::_askForPath()
{
    if (!_dialogs)
        co_return fallbackPath(_places);
    co_return co_await _dialogs->saveFile(QStringLiteral("Save Configuration"), kDefaultName);
}

QCoro::Task<std::optional<QString>> ConfigurationFile::save()
{
    // The remembered path is empty before the first save or load, which counts as clearly bad, so
    // the first save asks for a path.
    QString path = _currentPath;
    if (isClearlyBad(path)) {
        const auto chosen = co_await _askForPath();
        if (!chosen || chosen->isEmpty())
            co_return std::nullopt;
        path = *chosen;
    }
    bool written = false;
    try {
        co_await _registry.saveToFile(path);
        written = true;
    } catch (const FileSystemError &) {
        // The place cannot be written (a stale remembered path, a read-only folder): below, a
        // folder that usually can be is tried, and only then the user is asked.
    }
    if (!written) {
        std::optional<QString> fallback = fallbackPath(_places);
        if (!fallback || isClearlyBad(*fallback))
            fallback = co_await _askForPath();
        if (!fallback || fallback->isEmpty())
            co_return std::nullopt;
        path = *fallback;
        // This second write has no catch: a FileSystemError here reaches the caller.
        co_await _registry.saveToFile(path);
    }
    // The path is remembered only after a write succeeded, so a failed save keeps the earlier
    // path.
    _currentPath = path;
    co_return path;
}

QCoro::Task<std::optional<ChosenConfiguration>> ConfigurationFile::chooseToLoad()
{
    if (!_dialogs)
        co_return std::nullopt;
    const auto chosen = co_await _dialogs->openFile({QStringLiteral("Load Configuration"), FileKind::any, {}, false});
    if (!chosen)
        co_return std::nullopt;
    // Reading and checking the file may throw. The path is not remembered here; markLoaded does
    // that once the caller applies the entries.
    co_return ChosenConfiguration{chosen->path, parameterFileEntries(readParameterFileText(chosen->path))};
}
