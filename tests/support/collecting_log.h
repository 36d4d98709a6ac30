#pragma once
// A traffic log that keeps every entry, installed as the process-wide log while it lives.

#include "link/osc_log_sink.h"

#include <vector>

struct CollectingLog : OscLogSink {
    struct Entry {
        QString address;
        OscArgs args;
        QByteArray raw;
        Direction direction;
        OscStatus status;
    };

    CollectingLog() { OscLogSink::setCurrent(this); }
    ~CollectingLog() override { OscLogSink::setCurrent(nullptr); }
    void logOscMessage(const QString &address, const OscArgs &args, const QByteArray &raw, Direction d,
                       OscStatus s) override
    {
        entries.push_back({address, args, raw, d, s});
    }

    std::vector<Entry> entries;
};
