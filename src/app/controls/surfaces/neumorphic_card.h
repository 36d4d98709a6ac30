#pragma once
// The standard raised card of the pages: depth 4, corner radius 8, a dark grey face. Children go in a
// layout set on it; its geometry is exactly the visible card.

#include "neumorphic_surface.h"

#include "controls/theme_palette.h"

class NeumorphicCard : public NeumorphicSurface {
    Q_OBJECT
public:
    static constexpr qreal kDepth = 4;
    static constexpr qreal kCornerRadius = 8;

    explicit NeumorphicCard(QWidget *parent = nullptr)
        : NeumorphicSurface(Relief::raised, kDepth, kCornerRadius, theme::raisedCard, {}, parent)
    {
    }
};
