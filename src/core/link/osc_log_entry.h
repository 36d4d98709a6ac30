#pragma once
// One line of the traffic log: what passed between the controller and the device, when, and whether
// the receiving control accepted it.

#include "osc_log_sink.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct OscLogEntry {
    OscStatus status = OscStatus::ok;
    Direction direction = Direction::received;
    // When it was logged. Stamped in UTC, which costs nanoseconds where a local stamp costs
    // microseconds (a time-zone look-up per call), and shown in local time.
    QDateTime time;
    QString address;
    QString argsText; // every argument's text form joined with ", "
    QByteArray rawBytes; // what the producer handed over; often empty

    // The time column's text in local time: "HH:mm:ss.SSS".
    QString timeText() const { return time.toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz")); }
};
