#pragma once
// A small square button of the curve editor's top row: reset (a circular arrow), the link (a lock,
// open while unlinked) or a channel letter in its channel's colour. Selected and highlighted looks
// are set by the owner.

#include <QAbstractButton>
#include <QColor>

class LutRowButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Glyph { reset, link, letter };
    static constexpr int kSizePx = 28;

    LutRowButton(Glyph glyph, QString letter, QColor ink, QWidget *parent = nullptr);

    Glyph glyph() const { return _glyph; }
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // The link button while a refused channel tap is being shown.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    // For the link glyph: closed while linked.
    void setLocked(bool locked);
    bool isLocked() const { return _locked; }

    QSize sizeHint() const override { return {kSizePx, kSizePx}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glyph _glyph;
    QColor _ink;
    bool _selected = false;
    bool _highlighted = false;
    bool _locked = false;
};
