#pragma once
// The return path as a choice of a send's source selector: the analog input's format (its
// resolution, frame rate, 12 bit, colour space, 4:4:4) in a selectable tile labelled "R". The
// selector decides what a tap does and whether the tile is selected.

#include "system/selectable_tile.h"

class FormatInfo;
class RegistryWatch;

class ReturnSourceTile : public SelectableTile {
    Q_OBJECT
public:
    static constexpr int kBitDepth = 12;

    explicit ReturnSourceTile(std::function<void()> onTap = {}, QWidget *parent = nullptr);

    FormatInfo *info() const { return _info; }
    // The scale of the input tiles beside it, so its lines sit level with theirs.
    void setScale(qreal scale);

private:
    void _refresh();

    FormatInfo *_info;
    RegistryWatch *_watch;
    QString _resolution;
    double _frameRate = 0;
    QString _colorspace;
    bool _interlaced = false;
};
