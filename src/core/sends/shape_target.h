#pragma once
// What a drag on the shape canvas holds: a handle of the picture, a text or sprite box, or a point
// of the colour field, with its number where there are several.

#include <QString>

struct ShapeTarget {
    enum class Kind { none, body, rot, lens, edge, corner, mesh, text, sprite, colorField };

    Kind kind = Kind::none;
    int index = 0; // edge 0..3 (top, right, bottom, left), corner 0..3, mesh point, text 0..3, sprite region

    bool operator==(const ShapeTarget &) const = default;
    explicit operator bool() const { return kind != Kind::none; }

    // The canvas's short names: "body", "rot", "lens", "e0".."e3", "s0".."s3", "w<k>", "t<i>", "sp<r>", "uc".
    QString name() const;
};
