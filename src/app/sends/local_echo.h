#pragma once
// A value the controller sets on its own behalf: sent through the link's paced path, then given to
// every listener of the address at once, as if the device had echoed it.

#include "link/osc_value.h"

#include <QString>

struct BindingContext;

// Does nothing without a registry; without a link only the listeners see it.
void sendWithLocalEcho(const BindingContext &context, const QString &address, const OscArgs &args);
