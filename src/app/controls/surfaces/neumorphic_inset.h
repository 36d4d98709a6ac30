#pragma once
// A well pressed into the page: its shadows are drawn inside its own rectangle, so it needs no room
// around it.

#include "neumorphic_surface.h"

class NeumorphicInset : public NeumorphicSurface {
    Q_OBJECT
public:
    NeumorphicInset(qreal depth, qreal radius, QColor color, QMargins padding, QWidget *parent = nullptr)
        : NeumorphicSurface(Relief::inset, depth, radius, color, padding, parent)
    {
    }
};
