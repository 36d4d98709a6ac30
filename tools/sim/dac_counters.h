#pragma once
// What the DAC of each send measures on its own and reports while a controller watches: the pixel
// clocks between two line syncs, which wander by a count or two as the clocks drift against each
// other, and the lines between two frame starts.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <random>

class SimDevice;

class DacCounters : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultPeriod{1000};
    static constexpr int kPixelJitter = 2; // counts either side of the nominal line length

    // Starts at once; lives as long as the device (its QObject parent).
    DacCounters(SimDevice &device, std::chrono::milliseconds period = kDefaultPeriod);

private:
    void _measure();

    SimDevice &_device;
    QTimer _timer;
    std::minstd_rand _drift{1}; // repeatable
};
