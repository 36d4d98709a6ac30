#pragma once
// The device's 16 MiB NOR flash: erased bytes read 0xFF, erasing works on whole 4 KiB sectors, and
// programming only clears bits. Everything the device derives from its flash (fonts, sprites,
// presets, the 3D LUT) reads this one image.

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>

#include <optional>

class NorFlash : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kSizeBytes = 0x1000000; // 16 MiB
    static constexpr qint64 kSectorBytes = 0x1000;  // 4 KiB, the erase granularity
    static constexpr char kErasedByte = char(0xFF);

    enum class WriteResult { written, outOfRange, notErased }; // notErased: it would set cleared bits

    explicit NorFlash(QObject *parent = nullptr);

    // True when [address, address + length) lies inside the flash (length 0 included).
    static bool contains(qint64 address, qint64 length);

    // The bytes of a range, or an empty view for a range outside the flash. Valid until the next change.
    QByteArrayView view(qint64 address, qint64 length) const;
    QByteArrayView image() const { return _bytes; }

    // Erases every sector that [address, address + length) touches, as the chip does, and returns
    // the number of bytes erased from address on (length rounded up to the sector end); nothing
    // for a range outside the flash or a negative length.
    std::optional<qint64> erase(qint64 address, qint64 length);

    // Programs the data at address, all or nothing. Programming can only clear bits, so a write
    // that would set a bit that is already cleared ((old & new) != new) is refused. Writing the
    // same bytes again changes nothing and succeeds: a controller that repeats a chunk whose
    // acknowledgement it lost gets "written" again.
    WriteResult write(qint64 address, QByteArrayView data);

    // Replaces the whole image (loading a saved flash); false when the size is not kSizeBytes.
    bool load(const QByteArray &image);

signals:
    // After every erase, write or load that changed the image.
    void changed();

private:
    QByteArray _bytes;
};
