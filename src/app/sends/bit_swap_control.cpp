/*
 * Draws a caption above three toggle faces sized in grid units, and tracks which switch is pressed
 * and which is hovered. A left press and a release on the same switch flip that bit, send the
 * whole mask and emit maskChanged. An integer report replaces the mask, but it repaints and emits
 * only when the masked value differs.
 */
#include "bit_swap_control.h"

#include "controls/grid_tokens.h"
#include "controls/lighting_settings.h"
#include "controls/widgets/toggle_face.h"
#include "sends/glitch_protocol.h"

#include <QMouseEvent>
#include <QPainter>

// The widget's bit count must equal the protocol's; the label array and every loop over bits
// depend on it.
static_assert(BitSwapControl::kBits == glitch_protocol::kBitSwapBits);

namespace {

constexpr qreal kButtonWidthUnits = 3.4;
constexpr qreal kButtonHeightUnits = 2.6;
constexpr qreal kGapUnits = 0.4;

} // namespace

const std::array<QString, BitSwapControl::kBits> &BitSwapControl::bitLabels()
{
    // The index is the bit number: bit 0 is "Y", bit 1 is "Cb" and bit 2 is "Cr".
    static const std::array<QString, kBits> labels{QStringLiteral("Y"), QStringLiteral("Cb"), QStringLiteral("Cr")};
    return labels;
}

BitSwapControl::BitSwapControl(QWidget *parent)
    : QWidget(parent), _binding(new OscBinding(this, [this](const OscArgs &args) { return _onOscMessage(args); }))
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    // The control repaints whenever LightingSettings reports a change.
    connect(&LightingSettings::instance(), &LightingSettings::changed, this, qOverload<>(&QWidget::update));
}

qreal BitSwapControl::_titleHeight() const
{
    const GridTokens tokens = GridTokens::of(this);
    // The title band is the caption's line height plus one gap, and the switches start below it.
    return QFontMetricsF(tokens.textCaption().font()).height() + kGapUnits * tokens.u();
}

QSize BitSwapControl::sizeHint() const
{
    const qreal u = GridTokens::of(this).u();
    // Example: with u = 10, w = 3 × 34 + 2 × 4 = 110 px. The extra 2 px matches the 2 px
    // buttonRect subtracts from the width.
    const qreal w = kBits * kButtonWidthUnits * u + (kBits - 1) * kGapUnits * u;
    return QSizeF(w + 2, _titleHeight() + kButtonHeightUnits * u + 2).toSize();
}

// The three switches share the width under the title, centred when the widget is wider.
QRectF BitSwapControl::buttonRect(int bit) const
{
    const qreal u = GridTokens::of(this).u();
    const qreal gap = kGapUnits * u;
    // A narrow widget shrinks the switches below 3.4u. Example: width 92 and u = 10 give (92 − 2 −
    // 8) / 3 ≈ 27.3 px each, a total of 90 px, and left = 1.
    const qreal width = std::min(kButtonWidthUnits * u, (this->width() - 2 - (kBits - 1) * gap) / kBits);
    const qreal total = kBits * width + (kBits - 1) * gap;
    const qreal left = (this->width() - total) / 2;
    const qreal top = _titleHeight();
    // The height is clamped at zero, so a widget shorter than the title gets empty switch
    // rectangles that no point is inside.
    return QRectF(left + bit * (width + gap), top, width, std::max(0.0, height() - top - 1));
}

std::optional<int> BitSwapControl::_bitAt(QPointF position) const
{
    for (int bit = 0; bit < kBits; ++bit) {
        if (buttonRect(bit).contains(position))
            return bit;
    }
    return std::nullopt;
}

void BitSwapControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TextStyle caption = GridTokens::of(this).textCaption();
    p.setFont(caption.font());
    p.setPen(caption.color);
    p.drawText(QRectF(0, 0, width(), _titleHeight()), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Bit Swap"));
    for (int bit = 0; bit < kBits; ++bit) {
        // A switch is lit when its bit of _mask is set, for example bit 2 of 0b101.
        const ToggleFaceState state{(_mask >> bit & 1) != 0, _pressed == bit, _hovered == bit};
        paintToggleFace(p, *this, buttonRect(bit), state, bitLabels()[size_t(bit)]);
    }
}

void BitSwapControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A press outside every switch stores nothing, so the following release does nothing.
    _pressed = _bitAt(event->position());
    update();
}

void BitSwapControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !_pressed)
        return;
    const int bit = *_pressed;
    _pressed.reset();
    // A release counts only over the switch that was pressed; dragging off that switch and
    // releasing cancels the tap.
    if (_bitAt(event->position()) == bit) {
        // Example: mask 0b101 with a tap on "Cb" (bit 1) becomes 0b111, and 7 is sent.
        _mask ^= 1 << bit;
        _binding->sendOsc(OscValue(_mask));
        emit maskChanged(_mask);
    }
    update();
}

void BitSwapControl::mouseMoveEvent(QMouseEvent *event)
{
    const std::optional<int> hovered = _bitAt(event->position());
    if (hovered != _hovered) {
        _hovered = hovered;
        update();
    }
}

void BitSwapControl::leaveEvent(QEvent *)
{
    _hovered.reset();
    update();
}

OscStatus BitSwapControl::_onOscMessage(const OscArgs &args)
{
    // An empty or non-integer report is refused, and the mask is kept.
    if (args.isEmpty() || !args.first().isInt())
        return OscStatus::error;
    // Bits outside glitch_protocol::kBitSwapMask are dropped before the comparison, so a report
    // that differs from the current mask only in those bits changes nothing.
    const int mask = int(args.first().toInt() & glitch_protocol::kBitSwapMask);
    // A report equal to the current mask, such as one repeating the value a tap just sent, neither
    // repaints nor emits.
    if (mask != _mask) {
        _mask = mask;
        update();
        emit maskChanged(_mask);
    }
    return OscStatus::ok;
}
