#pragma once
// The device's firmware receiver: "/firmware/begin" with the image's size and SHA-256, numbered
// chunks each checked against its CRC-32 and stored in order, and "/firmware/end", which checks the
// whole image as the boot loader would and, when it passes, reboots into it: the device goes
// silent for the reboot time, then reports the new "/device/fw_version" from the image's header.
// A controller that lost an acknowledgement sends the step again: a repeated begin starts the
// transfer afresh, and the last stored chunk repeated with the same bytes is acknowledged again
// without being stored twice.

#include "firmware/sha256.h"
#include "sim_service.h"

#include <QByteArray>

#include <chrono>
#include <optional>

class SimDevice;

namespace firmware_device {
inline constexpr int kDefaultGrantedChunkBytes = 4096;     // granted in "/firmware/ack_begin"
inline constexpr qint64 kImageSlotBytes = 8 * 1024 * 1024; // the largest image the device takes
inline constexpr int kDefaultRebootMs = 5000;
} // namespace firmware_device

// The status argument of the three acknowledgements; everything but accepted refuses.
enum class FirmwareStatus : int {
    accepted = 0,
    badArguments = 1,   // wrong count or types
    imageTooLarge = 2,  // begin: larger than the image slot
    noTransfer = 3,     // chunk or end without a begin
    outOfOrder = 4,     // chunk: neither the next index nor a repeat of the last one, bytes and all
    badCrc = 5,         // chunk: its bytes do not match its CRC-32
    chunkTooLarge = 6,  // chunk: longer than the granted chunk size
    overrun = 7,        // chunk: runs past the size announced at begin
    incomplete = 8,     // end: fewer bytes than announced
    digestMismatch = 9, // end: SHA-256 differs from the one announced
    notAnImage = 10,    // end: no MCUboot magic
    imageInvalid = 11,  // end: the image's own layout or hash TLV is wrong
};

struct FirmwareSettings {
    // Second argument of "/firmware/ack_begin"; none answers with the status alone. Zero or less
    // is sent as it is, so a controller's refusal of such a grant can be tried.
    std::optional<int> grantedChunkBytes = firmware_device::kDefaultGrantedChunkBytes;
    std::chrono::milliseconds rebootTime{firmware_device::kDefaultRebootMs};
    // Fault: when this chunk arrives the device aborts with "/firmware/error" instead of storing it.
    std::optional<int> errorAtChunk;
};

class FirmwareService : public SimService {
public:
    explicit FirmwareService(SimDevice &device, FirmwareSettings settings = {});
    bool handle(const OscMessage &message) override;

private:
    struct Transfer {
        qint64 size = 0;
        QByteArray digest;
        QByteArray received;
        int nextIndex = 0;
        qsizetype lastChunkOffset = 0; // where the last stored chunk begins in received
        // Stored bytes are hashed as they arrive, for the digest announced at begin and, on the way
        // past, for the image's own hash TLV, which covers its first bytes only.
        Sha256 hash;
        qsizetype hashedBytes = 0;
        std::optional<qint64> imageHashedBytes; // once the header has arrived
        std::optional<QByteArray> imageDigest;
    };

    void _begin(const OscArgs &args);
    void _chunk(const OscArgs &args);
    void _end();
    void _hashStored();
    FirmwareStatus _checkChunk(const OscArgs &args) const;
    bool _repeatsLastChunk(const OscArgs &args) const;
    FirmwareStatus _checkImage() const;
    void _reboot(const QString &version);
    void _ack(const QString &address, FirmwareStatus status);

    SimDevice &_device;
    FirmwareSettings _settings;
    std::optional<Transfer> _transfer;
};
