/*
 * Builds the Colour card. On the left sits the Global panel of picture knobs, with grade wheels
 * below it when there is a grade base. On the right sits the LUT editor under the "color/lut"
 * segment. The send constructor adds LUT actions to the card's header; the other constructor and
 * forReturn skip them, and all of them share _build. On resize, the height follows the width.
 */
#include "send_color.h"

#include "binding/osc_path_segment.h"
#include "colour/color_lut_actions.h"
#include "colour/grade_wheels.h"
#include "colour/lut_editor.h"
#include "colour/tone_curve_protocol.h"
#include "controls/cards/panel.h"
#include "controls/grid/control_grid.h"
#include "platform/platform_services.h"
#include "shell/app_context.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QWidget *globalPanel()
{
    auto *grid = new ControlGrid(int(SendColor::pictureKnobs().size()));
    for (const BoundKnobRow &row : SendColor::pictureKnobs())
        grid->addControl(makeBoundKnob(row));
    return new OscPathSegment(QStringLiteral("color"), new Panel(QStringLiteral("Global"), grid));
}

} // namespace

const QList<BoundKnobRow> &SendColor::pictureKnobs()
{
    // Built once and returned by reference. The value after the marks is 2% of each knob's range:
    // 0.02 of 1, and 7.2 of 360.
    static const QList<BoundKnobRow> knobs{
        {"Brightness", "brightness", 0, 1, 0.5, "%.3f", {0, 0.5, 1}, 0.02, false},
        {"Contrast", "contrast", 0, 1, 0.5, "%.3f", {0, 0.5, 1}, 0.02, false},
        {"Saturation", "saturation", 0, 1, 0.5, "%.3f", {0, 0.5, 1}, 0.02, false},
        {"Hue", "hue", -180, 180, 0, "%.1f", {0}, 7.2, true},
    };
    return knobs;
}

SendColor::SendColor(int sendNumber, AppContext &context, QWidget *parent)
    : LabeledCard(QStringLiteral("Color"), nullptr, parent), _sendNumber(sendNumber)
{
    // Only this constructor creates _lutActions; the other paths leave it unset.
    _lutActions = new ColorLutActions(sendNumber, context.network(), context.registry(),
                                      *context.platform().fileDialogs);
    setTrailing(_lutActions);
    // Only send 1 grades by zones; its curve editor shows the zone boundaries as flags.
    _build(sendNumber == 1 ? tone_curve_protocol::kSend1GradeBase : QString());
}

SendColor::SendColor(int sendNumber, const QString &gradeBase, QWidget *parent)
    : LabeledCard(QStringLiteral("Color"), nullptr, parent), _sendNumber(sendNumber)
{
    _build(gradeBase);
}

SendColor *SendColor::forReturn(QWidget *parent)
{
    // Send number 0 with the return's grade base stands for the return.
    return new SendColor(0, tone_curve_protocol::kReturnGradeBase, parent);
}

void SendColor::_build(const QString &gradeBase)
{
    setPresetPath(QStringLiteral("color"));
    // Grade wheels are built only when a grade base is given; without one, a stretch fills the
    // left column instead.
    const bool grades = !gradeBase.isEmpty();
    _editor = new LUTEditor(kCurveSlots, gradeBase);

    auto *body = new QWidget;
    auto *columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    left->addWidget(globalPanel());
    if (grades) {
        _gradeWheels = new GradeWheels;
        left->addWidget(_gradeWheels, 1);
    } else {
        left->addStretch(1);
    }
    columns->addLayout(left, 1);
    // Both columns stretch by 1, so they share the width equally.
    columns->addWidget(new OscPathSegment(QStringLiteral("color/lut"), _editor), 1);
    setContent(body);
    setFill(true);
}

void SendColor::resizeEvent(QResizeEvent *event)
{
    LabeledCard::resizeEvent(event);
    // The card's height follows its width; changing the height never changes the width, so this
    // settles at once.
    setFixedHeight(std::clamp(int(width() * kHeightPerWidth), kMinHeight, kMaxHeight));
}
