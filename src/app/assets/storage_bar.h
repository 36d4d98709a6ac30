#pragma once
// The "Storage" card's content: a 20-pixel bar of the flash divided by region, and a legend with
// a colour square, the region and its size for each part.

#include "assets/storage_summary.h"

#include <QWidget>

class QHBoxLayout;

class StorageBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 20;

    explicit StorageBar(QWidget *parent = nullptr);

    void setUsages(const QList<RegionUsage> &usages);
    const QList<StorageSegment> &segments() const { return _segments; }
    QStringList legendTexts() const;

    static QColor colourOf(const StorageSegment &segment);

private:
    class Bar;
    Bar *_bar;
    QWidget *_legend;
    QHBoxLayout *_legendLayout;
    QList<StorageSegment> _segments;
};
