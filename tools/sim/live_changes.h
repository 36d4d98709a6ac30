#pragma once
// Things that happen to a real device while a controller watches: a camera is plugged into
// input 4 and pulled again, input 1 changes its frame rate, the return loses its sync and finds it
// again. One change per period, in a fixed cycle, stored and reported to every controller, so the
// format tiles can be seen following. Meanwhile the DACs report what they measure (dac_counters.h).

#include "link/osc_value.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <vector>

class SimDevice;

inline constexpr std::chrono::milliseconds kDefaultLiveChangePeriod{8000};

class LiveChanges : public QObject {
    Q_OBJECT
public:
    // Starts at once; lives as long as the device (its QObject parent).
    LiveChanges(SimDevice &device, std::chrono::milliseconds period = kDefaultLiveChangePeriod);

    struct Update {
        QString address;
        OscArgs value;
    };
    // Each step of the cycle, as the messages it reports in order.
    static const std::vector<std::vector<Update>> &cycle();

private:
    void _step();

    SimDevice &_device;
    QTimer _timer;
    size_t _next = 0;
};
