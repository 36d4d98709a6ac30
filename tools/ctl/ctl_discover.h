#pragma once
// delvoctl discover: browses DNS-SD for devices for a while and prints one line per device found,
// tab-separated: name, host (the first IPv4 address, else the first address, else the host name), port.

#include "platform/dns_sd_browser.h"

#include <QCoroTask>
#include <QStringList>
#include <QTextStream>

#include <chrono>

// The lines for the resolved services; services without a port or any host are left out.
QStringList discoveredDeviceLines(const QList<DnsSdService> &services);

// Resolves with the exit code: 0 when at least one device was found, 1 when none or no daemon.
QCoro::Task<int> discoverDevices(DnsSdBrowser &browser, std::chrono::milliseconds timeout, QTextStream &out,
                                 QTextStream &err);
