#include "panel.h"

#include "controls/widgets/warning_triangle.h"

#include "controls/grid/font_metrics.h"
#include "controls/grid/optical_center_text.h"
#include "controls/grid_tokens.h"
#include "controls/theme_palette.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Reserved rows: each a knob of this many grid units over one label line, rows 1u apart.
constexpr qreal kKnobRowU = 5.5;
constexpr qreal kRowGapU = 1;

// A small amber triangle with an exclamation mark.
class WarningIcon : public QWidget {
public:
    static constexpr int kMaxSizePx = 12;
    explicit WarningIcon(QWidget *parent) : QWidget(parent) { setFixedSize(kMaxSizePx, kMaxSizePx); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintWarningTriangle(p, rect());
    }
};

TextStyle titleStyle(const GridTokens &tokens)
{
    TextStyle style = tokens.textPanelTitle();
    style.lineHeight = 1;
    return style;
}

int px(qreal value)
{
    return int(std::lround(value));
}

} // namespace

Panel::Panel(const QString &title, QWidget *content, QWidget *parent)
    : NeumorphicInset(kDepth, kCornerRadius, theme::panelFace, {}, parent)
{
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _titleRow = new QWidget(this);
    _titleLayout = new QHBoxLayout(_titleRow);
    _titleLayout->setContentsMargins(0, 0, 0, 0);
    _titleText = new OpticalCenterText({}, {}, _titleRow);
    _titleLayout->addWidget(_titleText, 1);
    _warning = new WarningIcon(_titleRow);
    _warning->hide();
    _titleLayout->addWidget(_warning, 0, Qt::AlignVCenter);
    _column->addWidget(_titleRow);

    _contentBox = new QWidget(this);
    _contentLayout = new QVBoxLayout(_contentBox);
    _contentLayout->setSpacing(0);
    _column->addWidget(_contentBox);
    _column->addStretch(1);

    setTitle(title);
    setContent(content);
}

void Panel::setTitle(const QString &title)
{
    _title = title;
    _titleText->setText(title.toUpper());
    _titleRow->setVisible(!title.isEmpty());
    _applyTokens();
}

void Panel::setWarning(const QString &tooltip)
{
    _warning->setToolTip(tooltip);
    _warning->setVisible(!tooltip.isEmpty());
}

void Panel::setContent(QWidget *content)
{
    if (_content == content)
        return;
    delete _content;
    _content = content;
    if (content)
        _contentLayout->addWidget(content, 0, _fill ? Qt::Alignment() : Qt::AlignTop);
}

void Panel::setFill(bool fill)
{
    // Index 1 is the content, 2 the stretch below it that keeps unfilled content at the top.
    _column->setStretch(1, fill ? 1 : 0);
    _column->setStretch(2, fill ? 0 : 1);
    // Unfilled content keeps its own height at the top of the room reserved for it.
    _fill = fill;
    if (_content)
        _contentLayout->setAlignment(_content, fill ? Qt::Alignment() : Qt::AlignTop);
}

void Panel::setReservedRows(int rows)
{
    _reservedRows = std::max(rows, 0);
    _applyTokens();
}

qreal Panel::reservedHeight() const
{
    if (_reservedRows == 0)
        return 0;
    const GridTokens tokens = GridTokens::of(this);
    const qreal u = tokens.u();
    const qreal row = kKnobRowU * u + tokens.labelLineHeight();
    return _reservedRows * row + (_reservedRows - 1) * kRowGapU * u + FontMetrics::lineHeight(titleStyle(tokens));
}

void Panel::_applyTokens()
{
    const GridTokens tokens = GridTokens::of(this);
    const qreal u = tokens.u();
    const TextStyle style = titleStyle(tokens);
    if (_titleText->style().size != style.size || _titleText->style().letterSpacing != style.letterSpacing)
        _titleText->setStyle(style);

    // The title's capitals start u below the top edge; without a title the content starts at 0.5u.
    const qreal top = _title.isEmpty() ? tokens.panelPadding() : u - FontMetrics::capTopInset(style);
    const qreal half = tokens.panelPadding();
    const QMargins padding(px(half), px(top), px(half), px(half));
    if (contentsMargins() != padding)
        setContentsMargins(padding);
    const int titleGap = _title.isEmpty() ? 0 : px(0.5 * u);
    if (_titleLayout->contentsMargins().bottom() != titleGap)
        _titleLayout->setContentsMargins(0, 0, 0, titleGap);
    // The content sits u in from the left: the panel padding plus this much more.
    const QMargins contentMargins(px(tokens.panelContentInset() - half), 0, 0, 0);
    if (_contentLayout->contentsMargins() != contentMargins)
        _contentLayout->setContentsMargins(contentMargins);
    // The icon never makes the title line taller than the title.
    const int iconSize = std::min(WarningIcon::kMaxSizePx, px(FontMetrics::lineHeight(style)));
    if (_warning->width() != iconSize)
        _warning->setFixedSize(iconSize, iconSize);
    const int reserved = int(std::ceil(reservedHeight()));
    if (_contentBox->minimumHeight() != reserved)
        _contentBox->setMinimumHeight(reserved);
}

bool Panel::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        _applyTokens();
    return NeumorphicInset::event(event);
}
