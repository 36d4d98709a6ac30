/*
 * Stacks the optional leading widget, a divider, one RailDestination per entry and a stretch in a
 * vertical layout; any bottom widget is added after the stretch. Each entry's activated signal
 * selects its own index and emits destinationSelected, and setSelectedIndex marks at most one
 * entry as selected. The rightmost kShadowWidth / 2 pixels stay outside the face and carry a
 * fading shadow.
 */
#include "neumorphic_nav_rail.h"

#include "faded_divider.h"
#include "rail_destination.h"

#include "controls/surfaces/surface_paint.h"
#include "controls/theme_palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kShadowWidth = 10;
}

NeumorphicNavRail::NeumorphicNavRail(const QList<Destination> &destinations, QWidget *leading, QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(kExtendedWidth);
    _layout = new QVBoxLayout(this);
    // The right margin adds half the shadow width so the entries stay off the shadow strip painted
    // there.
    _layout->setContentsMargins(8, 14, 8 + kShadowWidth / 2, 10);
    _layout->setSpacing(2);
    if (leading)
        _layout->addWidget(leading);
    _layout->addWidget(new FadedDivider);
    for (int i = 0; i < destinations.size(); ++i) {
        const auto &d = destinations[i];
        auto *entry = new RailDestination(d.icon, d.label, d.tint);
        // i is captured by value, so each entry reports its own index.
        connect(entry, &RailDestination::activated, this, [this, i] {
            setSelectedIndex(i);
            emit destinationSelected(_selected);
        });
        _destinations.append(entry);
        _layout->addWidget(entry);
    }
    _layout->addStretch(1);
    setSelectedIndex(0);
}

void NeumorphicNavRail::setSelectedIndex(int index)
{
    // Clamps into range: with four entries, 9 selects 3 and -1 selects 0. With no entries the
    // index is 0.
    _selected = _destinations.isEmpty() ? 0 : std::clamp(index, 0, int(_destinations.size()) - 1);
    for (int i = 0; i < _destinations.size(); ++i)
        _destinations[i]->setSelected(i == _selected);
}

void NeumorphicNavRail::setExtended(bool extended)
{
    if (_extended == extended)
        return;
    _extended = extended;
    setFixedWidth(extended ? kExtendedWidth : kCompactWidth);
    for (auto *d : std::as_const(_destinations))
        d->setExtended(extended);
}

void NeumorphicNavRail::setBottom(QWidget *bottom)
{
    _layout->addWidget(bottom);
}

void NeumorphicNavRail::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF face(0, 0, width() - kShadowWidth / 2.0, height());
    surface_paint::paintFace(p, face, 0, theme::railFace, 0.04, {});
    // The light comes from the upper left: the rail casts a soft shadow onto the page at its right.
    QLinearGradient shade(face.right(), 0, width(), 0);
    shade.setColorAt(0, theme::withAlpha(Qt::black, 90));
    shade.setColorAt(1, theme::withAlpha(Qt::black, 0));
    p.fillRect(QRectF(face.right(), 0, width() - face.right(), height()), shade);
    // A faint highlight along the lit edge.
    p.fillRect(QRectF(face.right() - 1, 0, 1, height()), theme::withAlpha(Qt::white, 16));
}
