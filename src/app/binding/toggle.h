#pragma once
// The ON/OFF switch of the send effects: a caption above a lit button. A tap flips it and sends
// 1 or 0 to its address; only integer reports are taken.

#include "osc_binding.h"

#include <QWidget>

class Toggle : public QWidget {
    Q_OBJECT
public:
    explicit Toggle(QString caption, bool on = false, QWidget *parent = nullptr);

    bool isOn() const { return _on; }
    QString caption() const { return _caption; }
    OscBinding &binding() { return *_binding; }

    QSize sizeHint() const override;

signals:
    void toggled(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    OscStatus _onOscMessage(const OscArgs &args);
    QRectF _buttonRect() const;

    QString _caption;
    bool _on;
    bool _pressed = false;
    bool _hovered = false;
    OscBinding *_binding;
};
