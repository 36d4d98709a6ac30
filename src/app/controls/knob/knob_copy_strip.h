#pragma once
// The strip under (or over) a knob's drag bar that names the device address the knob stands for;
// pressing it puts the address on the clipboard and says so in the window's alert bar.

#include "controls/theme_palette.h"

#include <QWidget>

class KnobCopyStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 24;
    static constexpr qreal kTextPx = 11;
    static constexpr qreal kIconPx = 12;
    static constexpr qreal kInset = 12;
    static inline const QColor kText = theme::knob::digits;
    static inline const QColor kIcon = theme::knob::label;
    static inline const QColor kHover = theme::withAlpha(Qt::white, 14);

    explicit KnobCopyStrip(QString address, QWidget *parent = nullptr);
    QString address() const { return _address; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString _address;
    bool _hovered = false;
};
