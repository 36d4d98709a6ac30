#pragma once
// The glitch reset of a send as data: what goes to the device and, in between, which values are
// handed to the registry only (as if the device had reported them), so every view of the glitch stage
// shows the reset state without asking the device.

#include "link/osc_value.h"

#include <QList>

class Network;
class OscRegistry;

struct GlitchResetStep {
    enum class Target { device, registry };
    Target target;
    OscMessage message;
};

// The steps for the send at sendPath ("/send/1"), in the order they are taken.
QList<GlitchResetStep> glitchResetSteps(const QString &sendPath);

// Sends the device steps through the link and dispatches the registry steps, in order. Registry-only
// addresses are registered first, so a value no control shows is kept in the registry all the same.
void applyGlitchReset(const QList<GlitchResetStep> &steps, Network &network, OscRegistry &registry);
