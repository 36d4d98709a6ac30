#pragma once
// A text style as data: face, size in pixels, colour, letter spacing in pixels and line height as a
// multiple of the size (0 = the font's own). Painters and labels read it; nothing else holds sizes.

#include "app_fonts.h"

#include <QColor>
#include <QFont>

struct TextStyle {
    qreal size = 14;
    QColor color = Qt::white;
    qreal letterSpacing = 0;
    qreal lineHeight = 0;
    int weight = QFont::Normal;
    bool mono = false;

    QFont font() const
    {
        QFont f = mono ? app_fonts::mono(size, weight) : app_fonts::ui(size, weight);
        if (letterSpacing != 0)
            f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
        return f;
    }
    TextStyle withColor(QColor c) const
    {
        TextStyle s = *this;
        s.color = c;
        return s;
    }
    TextStyle withSize(qreal px) const
    {
        TextStyle s = *this;
        s.size = px;
        return s;
    }
};
