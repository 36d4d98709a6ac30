#pragma once
// Fades what lies under it towards the window's surface colour: a page drawn at opacity o over that
// surface looks exactly like the page under this cover at alpha 1 - o. Cheaper than an opacity
// effect, which renders the whole page offscreen on every frame while it is dimmed.

#include <QVariantAnimation>
#include <QWidget>

class ContentDimmer : public QWidget {
    Q_OBJECT
public:
    ContentDimmer(QColor surface, int durationMs, QWidget *parent = nullptr);

    // Animates the apparent opacity of what lies under it towards target (1: not dimmed).
    void fadeTo(qreal target);
    qreal opacity() const { return _opacity; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor _surface;
    qreal _opacity = 1;
    QVariantAnimation _animation;
};
