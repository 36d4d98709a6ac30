#pragma once
// The TrueType files of the seeded flash: ASCII subsets of real fonts, embedded at build time
// (see seed_fonts.cmake), each well under the device's 48 KiB per font.

#include <QByteArrayView>

#include <span>

struct SeedFontFile {
    const char *family;
    const char *variant;
    QByteArrayView bytes;
};

std::span<const SeedFontFile> seedFontFiles();
