#pragma once
// What this device keeps in a preset: the parameter messages to apply when it is loaded, each as
// a 4-byte big-endian length followed by the encoded OSC message (OSC 1.0's stream framing).

#include "link/osc_value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

QByteArray encodePresetData(const QList<OscMessage> &messages);
// The messages, or nothing when any length runs past the data or any message does not decode.
std::optional<QList<OscMessage>> decodePresetData(QByteArrayView data);
