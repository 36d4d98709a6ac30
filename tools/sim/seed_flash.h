#pragma once
// The flash a new simulated device starts with, so the controller has something to show: a font
// blob of real ASCII TrueType fonts, a sprite blob of two small sprites and two presets.

#include <QString>

#include <memory>

class NorFlash;
class SimDevice;

// How a device's flash starts: from its file when there is one, else erased, or seeded on request.
struct FlashSettings {
    QString path;      // the file that keeps the flash between runs; empty: memory only
    bool seed = false; // a flash that starts erased gets the seeded blobs
};

// The flash the device's services share. Its file, if any, is saved after changes and when the
// device goes away. Throws FlashFileError for a file that exists but cannot be used.
std::shared_ptr<NorFlash> startFlash(SimDevice &device, const FlashSettings &settings);

// Erases the asset regions and writes the seeded blobs into them.
void seedFlash(NorFlash &flash);
