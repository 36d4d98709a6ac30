#pragma once
// The row of text-region tabs "1" .. "4": the chosen one highlighted, and a region whose place a
// sprite holds closed (faded, a "forbidden" pointer and a tooltip saying why). Region 1 is never
// closed.

#include <QWidget>

#include <array>

class RegionTab : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kClosedOpacity = 0.35;

    explicit RegionTab(int region, QWidget *parent = nullptr);

    int region() const { return _region; }
    bool isChosen() const { return _chosen; }
    bool isClosed() const { return _closed; }
    void setChosen(bool chosen);
    void setClosed(bool closed);

    QSize sizeHint() const override;

signals:
    void tapped(int region);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int _region;
    bool _chosen = false;
    bool _closed = false;
};

class RegionTabs : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRegions = 4;

    explicit RegionTabs(QWidget *parent = nullptr);

    RegionTab *tab(int region) const { return _tabs[size_t(region - 1)]; }
    void setChosen(int region);
    // Regions 2 .. 4 only: region 1 always takes text.
    void setClosed(int region, bool closed);

signals:
    void tapped(int region);

private:
    std::array<RegionTab *, kRegions> _tabs{};
};
