#pragma once
// How long a firmware transfer waits for each acknowledgement, and how long the link ignores the
// device's silence while it reboots into the new image. Tests shrink them.

#include <chrono>

struct FirmwareTiming {
    std::chrono::milliseconds beginAck{3000}; // "/firmware/ack_begin"
    std::chrono::milliseconds chunkAck{2000}; // "/firmware/ack_chunk", per chunk
    std::chrono::milliseconds endAck{3000};   // "/firmware/ack_end"
    std::chrono::milliseconds rebootQuiet{90000}; // no connection time-out while the device reboots
};
