#pragma once
// delvoctl: one command against the device over the same link and registry as the controller.
// The commands, their operands and their usage lines are one table in ctl_command.cpp; ctlUsage()
// prints it. Exit codes: 0 ok, 1 no device or no reply in time, 2 usage error.

#include "assets/asset_timing.h"
#include "assets/nor_client.h"
#include "assets/region_usage.h"
#include "colour/color_lut_timing.h"
#include "firmware/firmware_timing.h"
#include "link/osc_value.h"
#include "platform/dns_sd_browser.h"

#include <QCoroTask>
#include <QStringList>
#include <QTextStream>

#include <chrono>
#include <optional>

struct CtlTiming {
    std::chrono::milliseconds ackWait{5000};
    std::chrono::milliseconds replyTimeout{1000};
    int replyAttempts = 3;
    NorTiming flash;         // flash transfers
    AssetTiming assets;      // asset queries and preset commands
    ColorLutTiming colorLut; // the colour page queries and the 3D LUT import
    RegionUsageTiming usage;
    FirmwareTiming firmware;
    std::chrono::milliseconds diagnosticsWait{5000}; // for the whole report, all chunks
};

namespace ctl_exit {
inline constexpr int ok = 0;
inline constexpr int noDevice = 1;
inline constexpr int usage = 2;
} // namespace ctl_exit

QString ctlUsage();

// A typed argument: i:300, f:0.1, s:text, T, F, b:0a0b0c (hex). Untyped text is taken as an integer
// when it reads as one, a float when it reads as a number, a string otherwise.
std::optional<OscValue> parseCtlArgument(const QString &text);

// Arguments exclude the program name. Resolves with the exit code. discover browses through dnsSd,
// or through the Avahi daemon when none is given. outIsTerminal: out is a terminal, which keeps the
// colours of what the device sends in colour.
QCoro::Task<int> runCtl(QStringList arguments, QTextStream &out, QTextStream &err, CtlTiming timing = {},
                        DnsSdBrowser *dnsSd = nullptr, bool outIsTerminal = false);
