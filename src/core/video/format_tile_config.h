#pragma once
// What a format tile shows, field by field: each a device address to follow or a fixed text. The
// three tiles the screens use (an analog send, the return, the HDMI output) are configurations.

#include <QString>

#include <optional>

// A device address (text beginning with "/") or a literal shown as it is.
struct FormatField {
    QString source;

    bool isAddress() const { return source.startsWith(u'/'); }
};

struct FormatTileConfig {
    QString tag;
    FormatField resolution;
    FormatField framerate;
    FormatField bitDepth;
    FormatField colorspace;
    FormatField subsampling;
    std::optional<FormatField> connected; // none: a signal is always present
    std::optional<QString> link;          // decides the connector glyph's colour when given
    bool showGlyph = false;
    std::optional<QString> interlaced; // none: no "i"/"p" after the frame rate
    std::optional<QString> valid;      // a sync-valid flag, shown as "SYNC"
};

FormatTileConfig analogSendTileConfig(int send);
FormatTileConfig returnTileConfig();
FormatTileConfig hdmiOutTileConfig();
