#pragma once
// The "Bit Swap" control of the glitch stage: the title over three switches "Y", "Cb" and "Cr",
// each lit while its bit of the device's 3-bit mask is set. A tap flips one bit and sends the whole
// mask as an integer; an integer report sets the mask to its low three bits.

#include "binding/osc_binding.h"

#include <QWidget>

#include <array>
#include <optional>

class BitSwapControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBits = 3;
    static const std::array<QString, kBits> &bitLabels(); // bit 0 first

    explicit BitSwapControl(QWidget *parent = nullptr);

    int mask() const { return _mask; }
    // The switch of a bit, in widget coordinates.
    QRectF buttonRect(int bit) const;
    OscBinding &binding() { return *_binding; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void maskChanged(int mask);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::optional<int> _bitAt(QPointF position) const;
    qreal _titleHeight() const;
    OscStatus _onOscMessage(const OscArgs &args);

    int _mask = 0;
    std::optional<int> _pressed;
    std::optional<int> _hovered;
    OscBinding *_binding;
};
