#pragma once
// Send 1's "Rect Copy" panel: copies a square of the frame buffer from one place to another (a grid
// of them, spaced, sheared and bent radially), with its switch and a luma-only switch. Place it
// inside send 1's segment (send/1).

#include "controls/cards/panel.h"

class RectCopyPanel : public Panel {
    Q_OBJECT
public:
    explicit RectCopyPanel(QWidget *parent = nullptr);
};
