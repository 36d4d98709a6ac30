#pragma once
// Device endpoints as text: "host", "host:port" and "[v6-literal]:port".

#include "link/link_timing.h"

#include <QString>

#include <optional>

struct Endpoint {
    QString host;
    int port = link_limits::kDefaultDevicePort;
    bool operator==(const Endpoint &) const = default;
};

// The address field's strict parser: a bracketed host needs its "]"; a port must be a whole number
// in 1-65535; several ":" without brackets mean a bare IPv6 literal on the default port.
std::optional<Endpoint> parseEndpoint(const QString &text);
// Discovery's lenient parser for stored endpoints: a bracketed host with a missing or bad port
// falls back to port 9000 instead of being refused.
std::optional<Endpoint> parseStoredEndpoint(const QString &text);
// host alone on the default port; "[host]:port" for IPv6 literals; "host:port" otherwise.
QString formatEndpoint(const Endpoint &endpoint);
