/*
 * Draws the demo-mode strip and turns a left-button tap on it into a request to leave demo mode.
 * Visibility follows discovery: each changed notification re-reads the demo flag through _follow.
 * The enter, leave and mouse handlers set hover and press flags, and those flags only change the
 * tint of the fill. paintEvent compares the current width with kWideFrom to choose between the
 * side-by-side and the stacked layout.
 */
#include "demo_banner.h"

#include "connection_glyphs.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "discovery/delvo_discovery.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QString kTitle = QStringLiteral("DEMO MODE");
const QString kHint = QStringLiteral("tap to exit");
constexpr qreal kTitleLetterSpacing = 1.2;

// The wide layout uses 14 px bold with 1.2 absolute letter spacing. The narrow one drops to 11 px
// with 0.4 spacing so the title still fits the slim rail.
QFont titleFont(bool wide)
{
    QFont f = app_fonts::ui(wide ? 14 : 11, QFont::Bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, wide ? kTitleLetterSpacing : 0.4);
    return f;
}

QFont hintFont(bool wide)
{
    return app_fonts::ui(wide ? 12 : 10);
}

} // namespace

DemoBanner::DemoBanner(DelvoDiscovery &discovery, QWidget *parent) : QWidget(parent), _discovery(discovery)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(QStringLiteral("Leave demo mode"));
    connect(&_discovery, &DelvoDiscovery::changed, this, &DemoBanner::_follow);
    // Called once here so the banner is already shown or hidden before the first changed signal
    // arrives.
    _follow();
}

QSize DemoBanner::sizeHint() const
{
    return QSize(190, kHeight);
}

QSize DemoBanner::minimumSizeHint() const
{
    return QSize(60, kHeight);
}

void DemoBanner::_follow()
{
    setVisible(_discovery.demoMode());
}

void DemoBanner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    QColor fill = theme::accent;
    // Pressed takes precedence over hovered. The fill alpha is 0.14 at rest, 0.2 while hovered and
    // 0.26 while pressed.
    fill.setAlphaF(_pressed ? 0.26f : _hovered ? 0.2f : 0.14f);
    p.fillRect(area, fill);
    QColor edge = theme::accent;
    edge.setAlphaF(0.55f);
    // A one-pixel accent line runs along the top edge to set the banner off from what sits above
    // it.
    p.fillRect(QRectF(0, 0, width(), 1), edge);

    // At 140 px or more the icon goes beside the text, and below that it is stacked. For example,
    // the 190 px size hint is wide and the 60 px minimum is stacked.
    const bool wide = width() >= kWideFrom;
    const QFont title = titleFont(wide);
    const QFont hint = hintFont(wide);
    const QFontMetricsF titleMetrics(title);
    const QFontMetricsF hintMetrics(hint);
    const qreal lineGap = 2;
    if (wide) {
        // Icon beside the two lines, the group centred.
        const qreal icon = 20;
        const qreal gap = 10;
        const qreal textWidth = std::max(titleMetrics.horizontalAdvance(kTitle), hintMetrics.horizontalAdvance(kHint));
        // The icon, the gap and the wider of the two lines are centred as one group. With a 100 px
        // text width the group is 130 px, so it starts 65 px left of centre.
        const qreal left = area.center().x() - (icon + gap + textWidth) / 2;
        connection_glyphs::paint(p, ConnectionGlyph::play, QRectF(left, area.center().y() - icon / 2, icon, icon), theme::accent);
        const qreal textHeight = titleMetrics.height() + lineGap + hintMetrics.height();
        const qreal top = area.center().y() - textHeight / 2;
        p.setFont(title);
        p.setPen(theme::accent);
        // Each baseline is the top of the centred text block plus the line's ascent, so both lines
        // together sit centred vertically.
        p.drawText(QPointF(left + icon + gap, top + titleMetrics.ascent()), kTitle);
        p.setFont(hint);
        p.setPen(theme::textBody);
        p.drawText(QPointF(left + icon + gap, top + titleMetrics.height() + lineGap + hintMetrics.ascent()), kHint);
        return;
    }
    // Stacked and centred for the narrow rail.
    const qreal icon = 16;
    // The stack is the icon, a 3 px gap, the title, a 2 px gap and the hint. Starting at the
    // centre minus half of that total centres the whole stack.
    const qreal total = icon + 3 + titleMetrics.height() + lineGap + hintMetrics.height();
    qreal y = area.center().y() - total / 2;
    connection_glyphs::paint(p, ConnectionGlyph::play, QRectF(area.center().x() - icon / 2, y, icon, icon), theme::accent);
    y += icon + 3;
    p.setFont(title);
    p.setPen(theme::accent);
    p.drawText(QPointF(area.center().x() - titleMetrics.horizontalAdvance(kTitle) / 2, y + titleMetrics.ascent()), kTitle);
    y += titleMetrics.height() + lineGap;
    p.setFont(hint);
    p.setPen(theme::textBody);
    p.drawText(QPointF(area.center().x() - hintMetrics.horizontalAdvance(kHint) / 2, y + hintMetrics.ascent()), kHint);
}

void DemoBanner::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    _pressed = true;
    update();
}

void DemoBanner::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // It is a tap only if the press began on the banner and the release lands inside it. Releasing
    // after dragging off the banner does nothing.
    const bool tapped = _pressed && rect().contains(event->position().toPoint());
    _pressed = false;
    update();
    if (tapped)
        _discovery.exitDemoMode();
}

void DemoBanner::enterEvent(QEnterEvent *)
{
    _hovered = true;
    update();
}

void DemoBanner::leaveEvent(QEvent *)
{
    _hovered = false;
    // Leaving clears the press as well, so a press that wanders out cannot become a tap even if
    // the pointer comes back before release.
    _pressed = false;
    update();
}
