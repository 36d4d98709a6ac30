#pragma once
// Turns a knob's candidate values into snapped ones during one drag: captures a snap point within the
// threshold, holds it until the candidate moves beyond releaseFactor x threshold, and prefers the
// point in the direction of motion when two are equally near.

#include "snap_config.h"

#include <optional>

class KnobSnapper {
public:
    explicit KnobSnapper(SnapConfig config = {}) : _config(std::move(config)) {}

    // reference: the value before the previous step, which gives the direction of motion.
    double snap(double candidate, double reference, bool controlHeld);

    std::optional<double> captured() const { return _captured; }
    void clear() { _captured.reset(); }
    const SnapConfig &config() const { return _config; }
    void setConfig(SnapConfig config);

private:
    SnapConfig _config;
    std::optional<double> _captured;
};
