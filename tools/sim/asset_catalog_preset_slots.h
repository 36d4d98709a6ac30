#pragma once
// The 36 preset slots of the flash. A slot holds a preset file: a 104-byte header, then the
// preset's data. Header layout, as this device writes it:
//   0..3   "PRST"               (a slot without it is free)
//   4..7   data length, uint32 little-endian (bytes after the header)
//   8..39  name, one byte per character, zero-filled
//   40..103 path the preset was saved from ("/" for the full system), zero-filled

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class NorFlash;

struct StoredPreset {
    int slot = -1;
    QString name;
    QString path;
    qint64 dataBytes = 0; // never more than the slot holds after the header
};

class PresetSlots {
public:
    static constexpr qint64 kHeaderBytes = 104;
    static constexpr qint64 kNameBytes = 32;
    static constexpr qint64 kPathBytes = 64;

    explicit PresetSlots(NorFlash &flash) : _flash(flash) {}

    // A whole preset file, as stored in a slot and as the controller downloads it.
    static QByteArray buildFile(const QString &name, const QString &path, const QByteArray &data);
    static bool fitsName(const QString &name) { return !name.isEmpty() && name.size() <= kNameBytes; }
    static bool fitsPath(const QString &path) { return !path.isEmpty() && path.size() <= kPathBytes; }

    // Every stored preset in slot order.
    QList<StoredPreset> list() const;
    std::optional<StoredPreset> find(const QString &name) const;
    QByteArray data(const StoredPreset &preset) const;

    // The slot a file of this size goes to: the one holding the same name when it is large
    // enough, else the first free slot that is; nothing when no slot fits.
    std::optional<int> slotFor(const QString &name, qint64 fileBytes) const;
    // Erases the slot and writes the file into it; false when the file does not fit.
    bool store(int slot, const QByteArray &file);
    void clear(int slot);

private:
    std::optional<StoredPreset> _read(int slot) const;

    NorFlash &_flash;
};
