#pragma once
// The list of posterize presets that opens above the preset arrow while it is held down: one row per
// preset, the one under the pointer highlighted.

#include <QWidget>

#include <optional>

class PosterPresetPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidthPx = 116;
    static constexpr int kRowPx = 30;
    static constexpr int kHitMarginPx = 8; // the rows answer this far outside the popup

    explicit PosterPresetPopup(QWidget *parent);

    // The row under a point in the popup's coordinates, or none.
    std::optional<int> rowAt(QPointF local) const;
    void setHighlighted(std::optional<int> row);
    std::optional<int> highlighted() const { return _highlighted; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<int> _highlighted;
};
