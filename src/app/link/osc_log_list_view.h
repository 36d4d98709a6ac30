#pragma once
// The log's rows, painted on demand: only the rows inside the viewport are drawn, so thousands of
// entries cost nothing while scrolled away or hidden. Knows which cell the pointer is over, opens
// and closes groups, copies through its owner, and keeps the model's "following" up to date with
// where it is scrolled; new entries pull a following view down with a short animation.

#include "link/osc_log_model.h"
#include "osc_log_look.h"

#include <QAbstractScrollArea>
#include <QVariantAnimation>

class HoverToolTip;

class OscLogListView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kScrollMs = 200;
    static constexpr int kFollowSlackPx = 2;

    explicit OscLogListView(OscLogModel &model, QWidget *parent = nullptr);

    void setLook(const OscLogLook &look);
    const OscLogLook &look() const { return _look; }
    void setScrollDurationMs(int ms) { _scroll.setDuration(ms); }
    void setToolTipDelayMs(int ms);

    // Lays out again for the model's rows (after the frame's appends) and repaints.
    void refresh();
    void scrollToBottom(bool animated);
    bool isScrollingToBottom() const { return _scroll.state() == QAbstractAnimation::Running; }

    // Where things are, in viewport coordinates: the row's rectangle (for tests and tooltips) and
    // the display row under a point (-1 for none).
    QRect rowRect(int row) const;
    QRect cellRect(int row, int column) const;
    QRect toggleRect(int row) const;
    int rowAt(QPoint pos) const;
    int firstVisibleRow() const;
    int lastVisibleRow() const;

signals:
    void cellTapped(const QString &text);
    void downloadTapped(const QByteArray &rawBytes);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // A place in the list a pointer can act on.
    struct Target {
        int row = -1;
        int column = -1; // an OscLogColumns::Column, or -1 over the toggle strip
        bool operator==(const Target &) const = default;
    };

    Target _targetAt(QPoint pos) const;
    void _activate(const Target &target);
    void _setHover(const Target &target, QPoint pos);
    void _onUserScroll();
    void _onScrollStep(qreal progress);
    void _setValueQuietly(int value);
    int _maximum() const;

    OscLogModel &_model;
    OscLogLook _look;
    QVariantAnimation _scroll;
    int _scrollFrom = 0;
    bool _programmaticScroll = false;
    int _droppedRows = 0;
    Target _hover;
    Target _pressed;
    HoverToolTip *_toolTip;
};
