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
    QDateTime time; // local time of logging
    QString address;
    QString argsText; // every argument's text form joined with ", "
    QByteArray rawBytes; // what the producer handed over; often empty

    // The time column's text: "HH:mm:ss.SSS".
    QString timeText() const { return time.toString(QStringLiteral("HH:mm:ss.zzz")); }
};
