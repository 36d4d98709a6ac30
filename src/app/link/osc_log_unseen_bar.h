#pragma once
// The pill at the bottom of the log that counts entries that arrived below while the user was
// scrolled up; tapping it takes the view back down.

#include "osc_log_look.h"

#include <QWidget>

#include <functional>

class OscLogUnseenBar : public QWidget {
    Q_OBJECT
public:
    explicit OscLogUnseenBar(QWidget *parent = nullptr);

    void setLook(const OscLogLook &look);
    void setCount(int count);
    void setOnTap(std::function<void()> onTap) { _onTap = std::move(onTap); }
    // "3 more messages below".
    QString text() const;
    // Places itself centred near the bottom of area (parent coordinates).
    void place(const QRect &area);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    OscLogLook _look;
    int _count = 0;
    bool _hovered = false;
    QRect _area;
    std::function<void()> _onTap;
};
