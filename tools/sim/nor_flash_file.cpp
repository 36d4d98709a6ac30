/*
 * Ties a shared NorFlash to a file: load() fills the flash from the file, and every later change
 * marks the image dirty and restarts a single-shot timer whose timeout calls save(). Changes that
 * keep coming within the delay keep postponing the save. The destructor saves whatever is still
 * dirty. The _loading flag keeps the change that load() itself causes from being taken as an edit.
 */
#include "nor_flash_file.h"

#include "nor_flash.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

NorFlashFile::NorFlashFile(std::shared_ptr<NorFlash> flash, QString path, std::chrono::milliseconds saveDelay,
                           QObject *parent)
    : QObject(parent), _flash(std::move(flash)), _path(std::move(path))
{
    _saveTimer.setSingleShot(true);
    _saveTimer.setInterval(saveDelay);
    // Each restart in _onFlashChanged pushes the timeout back, so a stream of chunks is saved
    // once, saveDelay after the last one.
    connect(&_saveTimer, &QTimer::timeout, this, [this] {
        if (!save())
            std::fprintf(stderr, "delvo-sim: cannot save the flash: %s\n", qPrintable(_error));
    });
    connect(_flash.get(), &NorFlash::changed, this, &NorFlashFile::_onFlashChanged);
}

NorFlashFile::~NorFlashFile()
{
    // A failed save leaves _dirty set, so this last attempt also covers a timed save that failed.
    if (_dirty && !save())
        std::fprintf(stderr, "delvo-sim: cannot save the flash: %s\n", qPrintable(_error));
}

NorFlashFile::LoadResult NorFlashFile::load()
{
    QFile file(_path);
    // A missing file is not an error: the flash keeps its erased image and the caller decides
    // whether to seed it.
    if (!file.exists())
        return LoadResult::missing;
    if (!file.open(QIODevice::ReadOnly)) {
        _error = QStringLiteral("%1: %2").arg(_path, file.errorString());
        return LoadResult::failed;
    }
    // Never read more than a flash's worth: a wrong file is refused, not swallowed.
    if (file.size() != NorFlash::kSizeBytes) {
        _error = QStringLiteral("%1 holds %2 bytes; a flash image holds exactly %3")
                     .arg(_path)
                     .arg(file.size())
                     .arg(NorFlash::kSizeBytes);
        return LoadResult::failed;
    }
    const QByteArray image = file.read(NorFlash::kSizeBytes);
    // NorFlash::load emits changed() synchronously, and _onFlashChanged ignores it while this flag
    // is set, so loading does not mark the image dirty or save it straight back.
    _loading = true;
    const bool loaded = _flash->load(image);
    _loading = false;
    if (!loaded) {
        _error = QStringLiteral("%1: short read").arg(_path);
        return LoadResult::failed;
    }
    return LoadResult::loaded;
}

bool NorFlashFile::save()
{
    // Stopping the timer first keeps an explicit save from being followed by a redundant timed
    // one.
    _saveTimer.stop();
    QSaveFile file(_path);
    const QByteArrayView image = _flash->image();
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // save leaves the previous file intact.
    if (!file.open(QIODevice::WriteOnly) || file.write(image.data(), image.size()) != image.size() || !file.commit()) {
        _error = QStringLiteral("%1: %2").arg(_path, file.errorString());
        return false;
    }
    // Cleared only after a commit that succeeded.
    _dirty = false;
    return true;
}

void NorFlashFile::_onFlashChanged()
{
    if (_loading) // the image just came from the file
        return;
    _dirty = true;
    _saveTimer.start();
}
