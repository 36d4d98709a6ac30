#pragma once
// What the shape panel of one send has selected (a text region or a sprite region), and which
// regions hold text or a sprite. The canvas, the text page and the sprite panel share one, so a box
// tapped on the canvas opens its page, and a region taken by one kind of overlay is closed to the
// other.

#include <QObject>

#include <array>

enum class ShapeSel { none, text, sprite };

class ShapeSelection : public QObject {
    Q_OBJECT
public:
    static constexpr int kRegions = 4;

    using QObject::QObject;

    ShapeSel kind() const { return _kind; }
    int index() const { return _index; }
    // Stores both and notifies, unless neither changed.
    void select(ShapeSel kind, int index);

    // Regions are numbered 1..kRegions; other numbers hold nothing.
    bool hasText(int region) const { return _valid(region) && _hasText[std::size_t(region - 1)]; }
    bool hasSprite(int region) const { return _valid(region) && _hasSprite[std::size_t(region - 1)]; }
    // Each notifies when the flag changed.
    void setHasText(int region, bool has);
    void setHasSprite(int region, bool has);

signals:
    void changed();

private:
    static bool _valid(int region) { return region >= 1 && region <= kRegions; }

    ShapeSel _kind = ShapeSel::none;
    int _index = 1;
    std::array<bool, kRegions> _hasText{};
    std::array<bool, kRegions> _hasSprite{};
};
