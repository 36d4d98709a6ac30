/*
 * Shows flash usage. setUsages turns region usages into segments, rebuilds the legend and repaints
 * the inner Bar, which reads the owner's segments on each paint. colourOf gives the same colour to
 * a segment's bar slice and its legend square.
 */
#include "storage_bar.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

class StorageBar::Bar : public QWidget {
public:
    explicit Bar(StorageBar *owner) : _owner(owner) { setFixedHeight(kBarHeight); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        // The rounded clip gives the square-cornered fills rounded ends of 4 px.
        clip.addRoundedRect(QRectF(rect()), 4, 4);
        p.setClipPath(clip);
        int totalWeight = 0;
        for (const StorageSegment &s : _owner->segments())
            totalWeight += s.weight;
        // With a total weight of zero, nothing is drawn, which also avoids dividing by zero below.
        if (totalWeight <= 0)
            return;
        qreal x = 0;
        for (const StorageSegment &s : _owner->segments()) {
            // Widths are proportional to weight; a 300 px bar with weights 1 and 2 (total 3) gets
            // slices of 100 and 200 px.
            const qreal w = width() * qreal(s.weight) / totalWeight;
            p.fillRect(QRectF(x, 0, w, height()), colourOf(s));
            x += w;
        }
    }

private:
    StorageBar *_owner;
};

StorageBar::StorageBar(QWidget *parent) : QWidget(parent)
{
    _bar = new Bar(this);
    _legend = new QWidget;
    _legendLayout = new QHBoxLayout(_legend);
    _legendLayout->setContentsMargins(0, 0, 0, 0);
    _legendLayout->setSpacing(16);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(_bar);
    layout->addWidget(_legend);
    // Empty until the first figures arrive: "free 16.0 MB" before anything was read would be a
    // claim about the device. The legend keeps its line so the card does not jump when they come.
    _legend->setMinimumHeight(QFontMetrics(app_fonts::ui(14)).height());
}

QColor StorageBar::colourOf(const StorageSegment &segment)
{
    // Free is checked before the name, so a free segment always gets the free colour; any name
    // other than fonts or sprites gets the preset colour.
    if (segment.isFree)
        return theme::storageFree;
    if (segment.name == QLatin1String("fonts"))
        return theme::assetFont;
    if (segment.name == QLatin1String("sprites"))
        return theme::assetSprite;
    return theme::assetPreset;
}

void StorageBar::setUsages(const QList<RegionUsage> &usages)
{
    _segments = storage_summary::segments(usages);
    // Every old legend item is taken out and deleted, including the previous call's stretch,
    // before the new entries are added.
    while (QLayoutItem *item = _legendLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const StorageSegment &segment : _segments) {
        auto *square = new QLabel;
        square->setFixedSize(10, 10);
        square->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(colourOf(segment).name()));
        auto *text = new QLabel(storage_summary::legendText(segment));
        text->setObjectName(QStringLiteral("legendText"));
        text->setFont(app_fonts::ui(14));
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, theme::files::text);
        text->setPalette(palette);
        _legendLayout->addWidget(square);
        _legendLayout->addWidget(text);
    }
    // The trailing stretch keeps the entries packed to the left.
    _legendLayout->addStretch(1);
    // The bar repaints from the new _segments.
    _bar->update();
}

QStringList StorageBar::legendTexts() const
{
    QStringList texts;
    for (const StorageSegment &segment : _segments)
        texts << storage_summary::legendText(segment);
    return texts;
}
