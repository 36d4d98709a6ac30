#pragma once
// Keeps a NorFlash in a file so that a simulated device remembers its fonts, sprites and presets
// between runs. Saves are atomic (QSaveFile) and debounced: a transfer of many chunks is written
// once it has gone quiet, and the last change is written when this object goes away.

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <stdexcept>

class NorFlash;

// A flash file that exists but cannot serve as the flash (wrong size, unreadable).
class FlashFileError : public std::runtime_error {
public:
    explicit FlashFileError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

class NorFlashFile : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultSaveDelay{250};

    enum class LoadResult { loaded, missing, failed };

    NorFlashFile(std::shared_ptr<NorFlash> flash, QString path,
                 std::chrono::milliseconds saveDelay = kDefaultSaveDelay, QObject *parent = nullptr);
    ~NorFlashFile() override;

    // Reads the file into the flash. A missing file leaves the flash as it is (erased); a file of
    // another size than the flash, or one that cannot be read, fails with errorString().
    LoadResult load();
    // Writes the image now; false (with errorString()) when the file cannot be written.
    bool save();

    bool hasUnsavedChanges() const { return _dirty; }
    QString errorString() const { return _error; }
    const QString &path() const { return _path; }

private:
    void _onFlashChanged();

    std::shared_ptr<NorFlash> _flash;
    QString _path;
    QTimer _saveTimer;
    bool _dirty = false;
    bool _loading = false;
    QString _error;
};
