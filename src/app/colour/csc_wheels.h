#pragma once
// The three wheels of a DAC's colour-space matrix, one per input primary (R/Pr, G/Y, B/Pb): each
// moves its row of output gains and sends the row's three coefficients to <base>/csc. The base is
// the enclosing address segments (dac/1 gives /dac/1); without any, the wheels show the identity
// and send nothing. Reports of a row follow the device except while that row is dragged. Under
// each wheel sits a column of the caller's own controls.

#include "colour/wheel_coords.h"
#include "colour/wheel_osc_link.h"

#include <QWidget>

#include <array>

class CscWheel;

class CscWheels : public QWidget {
    Q_OBJECT
public:
    using Matrix = std::array<Gains, 3>; // rows R/Pr, G/Y, B/Pb; columns output R, G, B
    static constexpr Matrix kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

    // extraColumns: for each wheel, in row order, the controls to show under it (null for none).
    // The wheels take them over; they bind inside the same segments as the wheels.
    explicit CscWheels(std::array<QWidget *, 3> extraColumns = {}, QWidget *parent = nullptr);

    const Matrix &matrix() const { return _m; }
    // The address the coefficients hang from, once placed; empty when no segment encloses the wheels.
    QString baseAddress() const { return _baseAddress; }
    CscWheel *wheel(int row) const { return _wheels.at(row); }

private:
    void _follow();
    void _setRow(int row, const Gains &gains);
    void _drag(int row, const Gains &gains);

    Matrix _m = kIdentity;
    QString _baseAddress;
    std::array<CscWheel *, 3> _wheels{};
    WheelOscLink _link; // last: it stops following before the wheels it feeds go away
};
