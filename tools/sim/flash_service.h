#pragma once
// The flash protocol of the device: read, erase, write and verify any range of the NOR flash in
// chunks of at most 896 bytes. Every request is checked against the flash and the chunk limit;
// a malformed or out-of-range request gets an error reply, never a crash or a large allocation.
//
// Replies (to the asker, on the request's own address):
//   read   (address, count)       -> [address, count, blob]        error: [address, -1, empty blob]
//   erase  (length, address)      -> [erased length]               error: [-1]
//   write  (address, crc, blob)   -> [address, status]             status 0 = written, else a FlashWriteStatus
//   verify (address, length)      -> [CRC-32 as int32]             error: [] (no argument can pass for a CRC)

#include "sim_service.h"

#include <memory>

class NorFlash;
class SimDevice;

// Status of a chunk write; 0 means written, every refusal is negative.
enum class FlashWriteStatus : int {
    written = 0,
    malformed = -1,  // wrong argument count or types
    outOfRange = -2, // outside the flash, or a chunk of 0 or more than kChunkBytes bytes
    badCrc = -3,     // the chunk does not match its CRC-32
    notErased = -4,  // the chunk would set bits that are already cleared: erase first
};

class FlashService : public SimService {
public:
    static constexpr qint64 kChunkBytes = 896; // 0x380, the most one read or write carries
    static constexpr int kErrorReply = -1;

    FlashService(SimDevice &device, std::shared_ptr<NorFlash> flash);
    bool handle(const OscMessage &message) override;

private:
    void _read(const OscArgs &args);
    void _erase(const OscArgs &args);
    void _write(const OscArgs &args);
    void _verify(const OscArgs &args);

    SimDevice &_device;
    std::shared_ptr<NorFlash> _flash;
};
