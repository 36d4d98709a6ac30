#pragma once
// A format report box: each field follows its device address (or shows its fixed text), a line that
// changes flashes, and without a signal the box says "Disconnected". The analog send, return and
// HDMI output tiles are configurations of it (format_tile_config.h).

#include "format_tile_face.h"
#include "link/osc_value.h"
#include "video/format_tile_config.h"

#include <QWidget>

class LineFlash;
class RegistryWatch;

class VideoFormatTile : public QWidget {
    Q_OBJECT
public:
    explicit VideoFormatTile(FormatTileConfig config, QWidget *parent = nullptr);

    // The overview draws its diagram smaller on narrow windows; the tile's contents follow.
    void setScale(qreal scale);
    QSize sizeHint() const override;

    const FormatTileFace &face() const { return _face; }
    bool isFlashing(int line) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Values {
        OscValue resolution, framerate, bitDepth, colorspace, subsampling, connected, link, interlaced, valid;
    };

    void _follow(const FormatField &field, OscValue Values::*slot);
    void _followFlag(const std::optional<QString> &address, OscValue Values::*slot);
    void _refresh();

    FormatTileConfig _config;
    Values _values;
    FormatTileFace _face;
    RegistryWatch *_watch;
    LineFlash *_flash;
    bool _live = false; // values before this are the registry's, shown without a flash
    qreal _scale = 1;
};

// The three tiles of the diagram and the return page.
class AnalogSendTile : public VideoFormatTile {
    Q_OBJECT
public:
    explicit AnalogSendTile(int send, QWidget *parent = nullptr) : VideoFormatTile(analogSendTileConfig(send), parent) {}
};

class ReturnTile : public VideoFormatTile {
    Q_OBJECT
public:
    explicit ReturnTile(QWidget *parent = nullptr) : VideoFormatTile(returnTileConfig(), parent) {}
};

class HDMIOutTile : public VideoFormatTile {
    Q_OBJECT
public:
    explicit HDMIOutTile(QWidget *parent = nullptr) : VideoFormatTile(hdmiOutTileConfig(), parent) {}
};
