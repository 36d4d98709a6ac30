#pragma once
// The "Color Field" tab's knobs: the parametric settings of send 1's colour field (switch, basis
// pattern, amount, amplitudes, frequency, angle, speed, centre, resolution, bias) in a grid of four
// columns. Place it inside send 1's segment (send/1).

#include <QWidget>

#include <vector>

class ColorFieldPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;

    explicit ColorFieldPanel(QWidget *parent = nullptr);

    // The controls in grid order: the switch, the menu, then one knob per setting.
    const std::vector<QWidget *> &controls() const { return _controls; }

private:
    std::vector<QWidget *> _controls;
};
