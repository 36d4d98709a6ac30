#pragma once
// The dark rounded panel dialogs are built on: thin light border, deep soft shadow. The widget keeps
// room around the panel for its shadow; the panel itself is panelRect().

#include "controls/theme_palette.h"

#include <QWidget>

class Card : public QWidget {
    Q_OBJECT
public:
    struct Look {
        qreal radius = 14;
        QColor color = theme::cardFace;
        QColor border = theme::withAlpha(Qt::white, 22);
        qreal borderWidth = 1;
        QColor shadow = theme::withAlpha(Qt::black, 170);
        qreal shadowBlur = 36;
        QPointF shadowOffset = {0, 14};
        QMargins padding = {28, 26, 28, 24};
    };

    explicit Card(QWidget *parent = nullptr);

    const Look &look() const { return _look; }
    // Room on every side of the panel for its shadow.
    int shadowRoom() const;
    QRectF panelRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look _look;
};
