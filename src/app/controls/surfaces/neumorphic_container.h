#pragma once
// A raised surface of a given depth, corner radius, colour and inner padding, for panels that are not
// the standard card.

#include "neumorphic_surface.h"

class NeumorphicContainer : public NeumorphicSurface {
    Q_OBJECT
public:
    NeumorphicContainer(qreal depth, qreal radius, QColor color, QMargins padding, QWidget *parent = nullptr)
        : NeumorphicSurface(Relief::raised, depth, radius, color, padding, parent)
    {
    }
};
