#pragma once
// Where traffic-log entries go. The log page implements it; producers skip logging while none is
// installed, so traffic is only recorded once a log exists.

#include "osc_value.h"

#include <QByteArray>
#include <QString>

enum class OscStatus { ok, error, fail };
enum class Direction { sent, received };

QString oscStatusName(OscStatus status); // "OK", "ERROR", "FAIL"
QString directionName(Direction direction); // "SENT", "RECEIVED"

class OscLogSink {
public:
    virtual ~OscLogSink() = default;
    virtual void logOscMessage(const QString &address, const OscArgs &args, const QByteArray &rawBytes,
                               Direction direction, OscStatus status) = 0;

    // The process-wide log, or nullptr when none exists.
    static OscLogSink *current();
    static void setCurrent(OscLogSink *sink);
};
