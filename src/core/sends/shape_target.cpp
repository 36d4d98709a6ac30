/*
 * Gives a drag target the canvas's short name. Single handles get fixed words, and numbered ones
 * get a letter prefix plus their index: corner 2 gives "s2", sprite region 3 gives "sp3".
 */
#include "shape_target.h"

QString ShapeTarget::name() const
{
    switch (kind) {
    case Kind::none: return {};
    case Kind::body: return QStringLiteral("body");
    case Kind::rot: return QStringLiteral("rot");
    case Kind::lens: return QStringLiteral("lens");
    case Kind::edge: return QStringLiteral("e%1").arg(index);
    case Kind::corner: return QStringLiteral("s%1").arg(index);
    case Kind::mesh: return QStringLiteral("w%1").arg(index);
    case Kind::text: return QStringLiteral("t%1").arg(index);
    case Kind::sprite: return QStringLiteral("sp%1").arg(index);
    case Kind::colorField: return QStringLiteral("uc");
    }
    return {};
}
