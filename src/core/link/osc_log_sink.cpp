/*
 * Keeps the one process-wide sink pointer behind current and setCurrent, and gives the status and
 * direction enums their log text.
 */
#include "osc_log_sink.h"

namespace {
OscLogSink *g_current = nullptr;
}

OscLogSink *OscLogSink::current() { return g_current; }
void OscLogSink::setCurrent(OscLogSink *sink) { g_current = sink; }

QString oscStatusName(OscStatus status)
{
    switch (status) {
    case OscStatus::ok: return QStringLiteral("OK");
    case OscStatus::error: return QStringLiteral("ERROR");
    case OscStatus::fail: return QStringLiteral("FAIL");
    }
    // Only a value outside the enumerators gets here, and it yields an empty string.
    return {};
}

QString directionName(Direction direction)
{
    return direction == Direction::sent ? QStringLiteral("SENT") : QStringLiteral("RECEIVED");
}
