#pragma once
// The palette of the placed sprite as swatches, dark to light: each entry's colour at its opacity
// over a checkerboard, the colour-cycled entry framed in violet. Tapping a swatch reports its entry.

#include "sends/sprite_palette.h"

#include <QWidget>

#include <optional>

class SpritePaletteSwatches : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 8;
    static constexpr int kSwatchPx = 26;
    static constexpr int kGapPx = 6;
    static constexpr int kCheckerPx = 6;
    static constexpr qreal kCopperBorderPx = 2;

    explicit SpritePaletteSwatches(QWidget *parent = nullptr);

    void setPalette(const SpritePalette &palette, std::optional<int> copper);

    // Entries in the order shown, and where each sits.
    const QList<int> &order() const { return _order; }
    QRect swatchRect(int entry) const;
    std::optional<int> entryAt(QPoint position) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void entryTapped(int entry);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::optional<SpritePalette> _palette;
    std::optional<int> _copper;
    QList<int> _order;
};
