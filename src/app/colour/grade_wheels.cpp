/*
 * Builds one path segment holding three GradeZonePanels side by side, each panel's own segment
 * named by its zone key so its addresses sit under this one.
 */
#include "colour/grade_wheels.h"

#include "colour/grade_zone_panel.h"
#include "colour/wheel_protocol.h"

#include <QHBoxLayout>

namespace {

struct Zone {
    const char *title;
    const char *key;
};
// The title heads the panel; the key becomes its path segment.
constexpr std::array<Zone, 3> kZones{{{"Shadows", "shadows"}, {"Midtones", "midtones"}, {"Highlights", "highlights"}}};

} // namespace

GradeWheels::GradeWheels(QWidget *parent) : OscPathSegment(grade_protocol::kSegment, nullptr, parent)
{
    // The row is made without a parent; setContent below hands it to the segment.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kPanelGapPx);
    for (std::size_t i = 0; i < kZones.size(); ++i) {
        auto *panel = new GradeZonePanel(QString::fromLatin1(kZones[i].title), QString::fromLatin1(kZones[i].key));
        // Ignored: the widths come from the equal stretch alone, never from what a panel would like.
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // An equal stretch of 1 gives each panel a third of the width left after the two gaps.
        layout->addWidget(panel, 1);
        _panels[i] = panel;
    }
    setContent(row);
}
