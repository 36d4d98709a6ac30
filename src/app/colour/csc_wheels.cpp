/*
 * Builds three CscWheel columns, one per matrix row, and keeps _m, the wheels and the device in
 * step. A drag writes its row into _m and the wheel at once and, once a base address is known,
 * sends the row's three coefficients. Device reports arrive through _link one coefficient at a
 * time; each replaces one entry of its row unless that row's wheel is being dragged. _follow runs
 * from the link's callback and is where the base address is learned, so until then a drag only
 * changes the view.
 */
#include "colour/csc_wheels.h"

#include "colour/csc_wheel.h"
#include "colour/wheel_protocol.h"
#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr qreal kCaptionPx = 12;
constexpr int kColumnGapPx = 16;
constexpr int kRowGapPx = 6;

struct Primary {
    const char *label;
    const char *colour; // of the identity row, for the tooltip
};
// Indexed by row, in the same R/Pr, G/Y, B/Pb order as Matrix; the colour names the single column
// the identity row sets to 1.
constexpr std::array<Primary, 3> kPrimaries{{{"R/Pr", "red"}, {"G/Y", "green"}, {"B/Pb", "blue"}}};

QString toolTipFor(int row)
{
    // at() limits row to 0..2 here and in kPrimaries.
    const auto &names = csc_protocol::kCoefficients.at(row);
    return QStringLiteral("%1 input primary → output RGB mix (CSC coefficients %2/%3/%4). Drag the disk for "
                          "hue/saturation, the outer arc for gain. Identity = pure %5.")
        .arg(QLatin1String(kPrimaries.at(row).label), QLatin1String(names[0]), QLatin1String(names[1]),
             QLatin1String(names[2]), QLatin1String(kPrimaries.at(row).colour));
}

} // namespace

CscWheels::CscWheels(std::array<QWidget *, 3> extraColumns, QWidget *parent)
    : QWidget(parent), _link(this, [this] { _follow(); })
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kColumnGapPx);
    for (int row = 0; row < 3; ++row) {
        auto *column = new QVBoxLayout;
        column->setSpacing(kRowGapPx);
        auto *wheel = new CscWheel(toolTipFor(row), this);
        // Each wheel starts on its identity row, so it shows the identity before any report
        // arrives.
        wheel->setGains(_m[row]);
        // row is captured by value, so each wheel's drags land on its own row.
        connect(wheel, &CscWheel::dragged, this, [this, row](const Gains &gains) { _drag(row, gains); });
        _wheels[row] = wheel;
        column->addWidget(wheel, 0, Qt::AlignHCenter);
        auto *caption = new QLabel(QLatin1String(kPrimaries[row].label), this);
        caption->setFont(app_fonts::ui(kCaptionPx));
        caption->setStyleSheet(theme::colorRule(theme::textMuted));
        caption->setAlignment(Qt::AlignHCenter);
        column->addWidget(caption);
        // A null entry adds nothing; the stretch below still keeps the column top-aligned.
        if (QWidget *extra = extraColumns[row])
            column->addWidget(extra);
        column->addStretch(1);
        layout->addLayout(column);
    }
}

void CscWheels::_follow()
{
    // Read afresh each time the link calls back; while it is empty no address is followed and
    // _drag sends nothing.
    _baseAddress = _link.segmentAddress();
    if (_baseAddress.isEmpty())
        return;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            _link.follow(csc_protocol::coefficientAddress(_baseAddress, row, column),
                         [this, row, column](const OscArgs &args) {
                             // A missing, non-numeric or non-finite first argument leaves the row
                             // as it is and returns false; an echo skipped mid-drag still returns
                             // true.
                             if (args.isEmpty() || !args.first().isNumber()
                                 || !std::isfinite(args.first().toDouble()))
                                 return false;
                             // The device echoes every coefficient the drag sends, each a little
                             // late. Taken mid-drag, an echo would mix an earlier position into the
                             // row the next move keeps its chroma or gain from.
                             if (_wheels[row]->dragMode() != csc_wheel::DragMode::none)
                                 return true;
                             Gains gains = _m[row]; // a new row, never the shown one changed in place
                             // With row 1 at {0, 1, 0}, a report of 0.5 for column 0 gives {0.5,
                             // 1, 0}.
                             gains[column] = args.first().toDouble();
                             _setRow(row, gains);
                             return true;
                         });
        }
    }
}

void CscWheels::_setRow(int row, const Gains &gains)
{
    // _m is written first, so matrix() already agrees with what the wheel is about to show.
    _m[row] = gains;
    _wheels[row]->setGains(gains);
}

void CscWheels::_drag(int row, const Gains &gains)
{
    _setRow(row, gains);
    if (_baseAddress.isEmpty())
        return;
    // All three coefficients go out on every move, even those that did not change, each narrowed
    // to float.
    for (int column = 0; column < 3; ++column)
        _link.send(csc_protocol::coefficientAddress(_baseAddress, row, column), OscValue(static_cast<float>(gains[column])));
}
