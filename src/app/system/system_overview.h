#pragma once
// The "System Overview" diagram: the four inputs, the three analog sends, the HDMI output and the
// return as format tiles in tinted section boxes, with live arrows from the source of each send
// (an input, or the return) and from the return to the output. Below 895 px the whole diagram is
// drawn at 895 and scaled down to fit.

#include "system/overview_layout.h"

#include <QWidget>

#include <array>

class InputTile;
class RegistryWatch;
class VideoFormatTile;

class SystemOverview : public QWidget {
    Q_OBJECT
public:
    explicit SystemOverview(QWidget *parent = nullptr);

    const std::vector<overview_layout::Arrow> &arrows() const { return _arrows; } // in widget pixels
    qreal scale() const { return _scale; }
    const overview_layout::Layout &layout() const { return _layout; } // in design units
    InputTile *inputTile(int input) const { return _inputs[std::size_t(input - 1)]; }
    VideoFormatTile *sendTile(int send) const { return _sends[std::size_t(send - 1)]; }
    VideoFormatTile *outputTile() const { return _output; }
    VideoFormatTile *returnTile() const { return _return; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class ArrowLayer;

    void _layOut();
    void _updateArrows();

    std::array<InputTile *, 4> _inputs{};
    std::array<VideoFormatTile *, 3> _sends{};
    VideoFormatTile *_output;
    VideoFormatTile *_return;
    ArrowLayer *_arrowLayer;
    RegistryWatch *_watch;
    overview_layout::Layout _layout;
    std::vector<overview_layout::Arrow> _designArrows;
    std::vector<overview_layout::Arrow> _arrows;
    qreal _scale = 1;
    bool _laidOut = false;
};
