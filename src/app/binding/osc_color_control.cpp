/*
 * Wraps an OKLCH picker as a bound colour. Picker changes become three 8-bit integers sent to the
 * address. Incoming three-number messages set the colour back on the picker.
 */
#include "osc_color_control.h"

#include "colour/oklch_color_picker.h"
#include "colour/rgb8.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Converts one channel argument to 0..255 by truncating and then clamping: 127.9 gives 127, -3
// gives 0 and 300 gives 255. Positive infinity gives 255, while negative infinity and NaN give 0.
int channelFrom(const OscValue &value)
{
    const double v = value.toDouble();
    if (!std::isfinite(v))
        return v > 0 ? 255 : 0;
    return static_cast<int>(std::clamp(std::trunc(v), 0.0, 255.0));
}

} // namespace

OscColorControl::OscColorControl(int red, int green, int blue, int size, QWidget *parent)
    : QWidget(parent),
      _color(QColor::fromRgb(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255))),
      _picker(new OklchColorPicker(_color, size, this)),
      _binding(new OscBinding(this, [this](const OscArgs &args) { return _onOscMessage(args); }))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_picker);
    connect(_picker, &OklchColorPicker::colorChanged, this, &OscColorControl::_onUserColour);
}

void OscColorControl::_onUserColour(QColor colour)
{
    _color = colour;
    const Rgb8 rgb(colour);
    _binding->sendOsc(OscArgs{rgb.r8(), rgb.g8(), rgb.b8()});
    emit colorChanged(_color);
}

OscStatus OscColorControl::_onOscMessage(const OscArgs &args)
{
    // While the user drags, reports are answered as ok but ignored, so the picker is not pulled
    // away from under the hand.
    if (_picker->isDragging())
        return OscStatus::ok;
    if (args.size() < 3 || !args[0].isNumber() || !args[1].isNumber() || !args[2].isNumber())
        return OscStatus::error;
    _color = QColor::fromRgb(channelFrom(args[0]), channelFrom(args[1]), channelFrom(args[2]));
    _picker->setColor(_color);
    return OscStatus::ok;
}
