#pragma once
// Blurred shadow images of rounded rectangles, made once per look and pixel ratio and then only
// blitted: painting a shadow never blurs. Bounded, least recently used images are dropped first.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>

#include <list>
#include <unordered_map>

struct ShadowShape {
    QSizeF size;       // the surface, logical pixels
    qreal radius = 0;  // its corner radius
    qreal blur = 0;    // CSS-style blur radius: the Gaussian's sigma is half of it
    qreal spread = 0;  // grows (raised) or shrinks (inset) the shadow's shape
    QPointF offset;    // only for inset shadows, where it moves the hole the shadow surrounds
    bool inset = false;
    QColor color;
    qreal devicePixelRatio = 1;
};

class ShadowCache {
public:
    static constexpr int kDefaultCapacity = 256;

    static ShadowCache &instance();

    // A raised shadow covers the surface grown by margin() on every side (before its offset); an
    // inset one covers exactly the surface and is already clipped to its rounded shape.
    QImage image(const ShadowShape &shape);
    static qreal margin(qreal blur, qreal spread);

    int hits() const { return _hits; }
    int misses() const { return _misses; }
    int count() const { return int(_images.size()); }
    void setCapacity(int capacity);
    void clear();

private:
    using Entry = std::pair<QByteArray, QImage>;
    static QByteArray _key(const ShadowShape &shape);
    static QImage _render(const ShadowShape &shape);

    std::list<Entry> _order; // most recently used first
    std::unordered_map<QByteArray, std::list<Entry>::iterator> _images;
    int _capacity = kDefaultCapacity;
    int _hits = 0;
    int _misses = 0;
};
