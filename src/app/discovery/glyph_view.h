#pragma once
// One connection glyph as a fixed-size widget, for title rows, picker rows and guide steps.

#include "connection_glyphs.h"

#include <QWidget>

class GlyphView : public QWidget {
    Q_OBJECT
public:
    GlyphView(ConnectionGlyph glyph, QColor color, int size, QWidget *parent = nullptr);

    ConnectionGlyph glyph() const { return _glyph; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ConnectionGlyph _glyph;
    QColor _color;
};
