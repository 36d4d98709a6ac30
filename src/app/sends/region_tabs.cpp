/*
 * RegionTab draws one numbered square and emits tapped on a left release inside it, unless it is
 * closed. RegionTabs lines up kRegions tabs numbered from 1, forwards their taps, and starts with
 * region 1 chosen. A tap does not change which tab is chosen; the owner must call setChosen.
 */
#include "region_tabs.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kTabSizePx = 30;
constexpr qreal kCornerRadius = 6;
constexpr qreal kDigitPx = 14;
constexpr int kSpacingPx = 4;

} // namespace

RegionTab::RegionTab(int region, QWidget *parent) : QWidget(parent), _region(region)
{
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QString::number(region));
}

QSize RegionTab::sizeHint() const { return {kTabSizePx, kTabSizePx}; }

void RegionTab::setChosen(bool chosen)
{
    _chosen = chosen;
    update();
}

// Kept enabled: a disabled widget gets no pointer events, so neither the cursor nor the tooltip
// would tell the user why the tab does not open.
void RegionTab::setClosed(bool closed)
{
    _closed = closed;
    setCursor(closed ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
    setToolTip(closed ? QStringLiteral("Region %1 has a sprite").arg(_region) : QString());
    update();
}

// Taken, so the release comes here too.
void RegionTab::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void RegionTab::mouseReleaseEvent(QMouseEvent *event)
{
    // The rect check lets the user cancel by dragging off the tab before releasing.
    if (event->button() == Qt::LeftButton && !_closed && rect().contains(event->position().toPoint()))
        emit tapped(_region);
}

void RegionTab::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A closed tab is dimmed as a whole, while its cursor and tooltip give the reason.
    if (_closed)
        p.setOpacity(kClosedOpacity);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(_chosen ? theme::accent : theme::border, 1));
    p.setBrush(_chosen ? theme::accent : theme::button::face);
    p.drawRoundedRect(face, kCornerRadius, kCornerRadius);
    p.setPen(_chosen ? theme::inkOnAccent : theme::textPrimary);
    p.setFont(app_fonts::ui(kDigitPx, _chosen ? QFont::DemiBold : QFont::Normal));
    p.drawText(face, Qt::AlignCenter, QString::number(_region));
}

RegionTabs::RegionTabs(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacingPx);
    for (int r = 1; r <= kRegions; ++r) {
        auto *tab = new RegionTab(r);
        // _tabs is indexed by region minus one: region 1 is _tabs[0].
        _tabs[size_t(r - 1)] = tab;
        row->addWidget(tab);
        connect(tab, &RegionTab::tapped, this, &RegionTabs::tapped);
    }
    // Runs after every tab exists, since setChosen walks all of them.
    setChosen(1);
}

void RegionTabs::setChosen(int region)
{
    // Exactly one tab is chosen for a region from 1 to kRegions; any other number leaves none
    // chosen.
    for (RegionTab *tab : _tabs)
        tab->setChosen(tab->region() == region);
}

void RegionTabs::setClosed(int region, bool closed)
{
    // Region 1 can never be closed, and numbers out of range are ignored, so setClosed(1, true)
    // does nothing.
    if (region >= 2 && region <= kRegions)
        tab(region)->setClosed(closed);
}
