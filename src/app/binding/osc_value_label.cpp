/*
 * Paints a caption over a rounded frame that holds the latest reported value, and sizes itself
 * from the caption, the value text and the grid unit. Reports arrive through the binding and are
 * turned into display text by formatValue. The widget repaints only when that text changes.
 */
#include "osc_value_label.h"

#include "controls/grid_tokens.h"
#include "controls/theme_palette.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kFrameRadius = 4;

qreal valueFontSize(const GridTokens &tokens)
{
    return tokens.textLabel().size;
}

} // namespace

// _text starts as the initial text. A given width fixes the hinted width whatever the text.
OscValueLabel::OscValueLabel(QString caption, QString initialText, std::optional<qreal> width, QWidget *parent)
    : QWidget(parent),
      _caption(std::move(caption)),
      _initialText(std::move(initialText)),
      _text(_initialText),
      _width(width),
      _binding(new OscBinding(this, [this](const OscArgs &args) { return _onOscMessage(args); }))
{
}

QString OscValueLabel::formatValue(const OscValue &value, const QString &initialText)
{
    // A null argument brings back the initial text.
    if (value.isNull())
        return initialText;
    if (value.isDouble()) {
        // Examples: 2.50 gives "2.50", then "2.5"; 3.0 gives "3.00", then "3.", then "3"; -0.001
        // gives "-0.00", then "-0", which becomes "0".
        QString text = QString::number(value.toDouble(), 'f', 2);
        while (text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        if (text.isEmpty() || text == QLatin1String("-0"))
            text = QStringLiteral("0");
        return text;
    }
    // Values that are not doubles show their own text form.
    return value.text();
}

OscStatus OscValueLabel::_onOscMessage(const OscArgs &args)
{
    // An empty message is an error and leaves the shown text as it was.
    if (args.isEmpty())
        return OscStatus::error;
    const QString text = formatValue(args.first(), _initialText);
    if (text != _text) {
        _text = text;
        update();
    }
    return OscStatus::ok;
}

QSize OscValueLabel::sizeHint() const
{
    const GridTokens tokens = GridTokens::of(this);
    const QFontMetricsF caption(tokens.textCaption().font());
    const QFontMetricsF value(app_fonts::mono(valueFontSize(tokens)));
    // A fixed width wins. Otherwise the hint takes the wider of the caption and the value text,
    // the value getting one grid unit of room on each side.
    const qreal w = _width.value_or(std::max(caption.horizontalAdvance(_caption), value.horizontalAdvance(_text) + 2 * tokens.u()));
    // The height stacks the caption line, a 0.4-unit gap, the value line and 0.8 units of frame
    // padding.
    const qreal h = caption.height() + 0.4 * tokens.u() + value.height() + 0.8 * tokens.u();
    return QSizeF(w, h).toSize();
}

void OscValueLabel::paintEvent(QPaintEvent *)
{
    const GridTokens tokens = GridTokens::of(this);
    const TextStyle captionStyle = tokens.textCaption();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(captionStyle.font());
    p.setPen(captionStyle.color);
    const QFontMetricsF captionMetrics(p.font());
    p.drawText(QRectF(0, 0, width(), captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, _caption);

    // The frame starts below the caption and gap. The half-pixel offsets put its 1 px border on
    // pixel centres so the antialiased line stays sharp.
    const QRectF frame(0.5, captionMetrics.height() + 0.4 * tokens.u() + 0.5, width() - 1.0,
                       height() - captionMetrics.height() - 0.4 * tokens.u() - 1.0);
    QPainterPath path;
    path.addRoundedRect(frame, kFrameRadius, kFrameRadius);
    p.fillPath(path, theme::valueFrame);
    p.setPen(QPen(theme::border, 1));
    p.drawPath(path);
    p.setFont(app_fonts::mono(valueFontSize(tokens)));
    p.setPen(tokens.textValue().color);
    // The text is inset half a unit on each side and elided to the frame width less one unit, so a
    // long value ends in an ellipsis inside the frame.
    p.drawText(frame.adjusted(0.5 * tokens.u(), 0, -0.5 * tokens.u(), 0), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(p.font()).elidedText(_text, Qt::ElideRight, frame.width() - tokens.u()));
}
