#pragma once
// What input n carries, for the overview and the send source selectors: its editable name above
// the resolution, frame rate, bit depth and colour format, or "Disconnected"; the connector glyph
// lit while a signal is present. Only a boolean true counts as connected or interlaced.

#include "format_tile_face.h"
#include "link/osc_value.h"

#include <QWidget>

class InputLabelField;
class RegistryWatch;

class InputTile : public QWidget {
    Q_OBJECT
public:
    // bitUnit follows the bit depth: " bpp" on the overview, " bit" in the source selectors.
    explicit InputTile(int input, QString bitUnit = QStringLiteral(" bpp"), QWidget *parent = nullptr);

    int input() const { return _input; }
    InputLabelField *labelField() const { return _labelField; }
    const FormatTileFace &face() const { return _face; }
    // Inside a selectable tile the well is the tile's.
    void setDrawWell(bool draw);
    void setScale(qreal scale);
    // The input's number at the top right; a source tile carries the number itself.
    void setTagShown(bool shown);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _refresh();

    int _input;
    QString _bitUnit;
    OscValue _connected, _resolution, _framerate, _bitDepth, _colorspace, _subsampling, _interlaced;
    FormatTileFace _face;
    InputLabelField *_labelField;
    RegistryWatch *_watch;
    qreal _scale = 1;
};
