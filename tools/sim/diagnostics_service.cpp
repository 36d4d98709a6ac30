/*
 * Answers a bare read of the shell-info address with a report built afresh from the device's
 * stored values, cut into fixed-size chunks. Helpers read stored values with fallbacks and format
 * video modes, uptime and temperatures, wrapping fields in SGR colour sequences. Firmware,
 * network, panel, inputs, output and uptime are live; the thread table and log are fixed text
 * except for the leased address. The sequence counter is the only member a request changes.
 */
#include "diagnostics_service.h"

#include "sim_device.h"

#include <algorithm>

namespace {

const QString kShellInfo = QStringLiteral("/device/shell_info");

// ANSI SGR sequences the device's shell uses.
constexpr const char *kReset = "\x1b[0m";
constexpr const char *kBold = "\x1b[1m";
constexpr const char *kDim = "\x1b[2m";
constexpr const char *kTitle = "\x1b[1;36m";
constexpr const char *kGreen = "\x1b[32m";
constexpr const char *kRed = "\x1b[31m";
constexpr const char *kYellow = "\x1b[33m";
constexpr const char *kBrightBlack = "\x1b[90m";
// The kernel-style log at the end: one colour per subsystem and level.
constexpr const char *kBlack = "\x1b[30m";
constexpr const char *kBlue = "\x1b[34m";
constexpr const char *kMagenta = "\x1b[35m";
constexpr const char *kWhite = "\x1b[37m";
constexpr const char *kBrightRed = "\x1b[91m";
constexpr const char *kBrightGreen = "\x1b[92m";
constexpr const char *kBrightYellow = "\x1b[93m";
constexpr const char *kBrightBlue = "\x1b[94m";
constexpr const char *kBrightMagenta = "\x1b[95m";
constexpr const char *kBrightCyan = "\x1b[96m";
constexpr const char *kBoldBrightWhite = "\x1b[1;97m";
constexpr const char *kBoldRed = "\x1b[1;31m";
constexpr const char *kNormalDefault = "\x1b[22;39m"; // bold off and default colour, as some drivers end a value

// Inputs 1 to 4 are always listed; one with nothing stored shows as no signal under the label
// Input n.
constexpr int kInputCount = 4;

// Text of the first stored argument; the fallback covers an address never set or set with no
// arguments, so every field prints something.
QString stored(const SimDevice &device, const QString &address, const QString &fallback = QStringLiteral("?"))
{
    const auto v = device.value(address);
    return v && !v->isEmpty() ? v->front().text() : fallback;
}

// True only for a stored first argument that reads as true or as a nonzero integer; an address
// never set counts as false.
bool storedFlag(const SimDevice &device, const QString &address)
{
    const auto v = device.value(address);
    return v && !v->isEmpty() && (v->front().toBool() || v->front().toInt() != 0);
}

// The trailing reset keeps one field's colour from bleeding into the next.
QString coloured(const char *sgr, const QString &text) { return QLatin1String(sgr) + text + QLatin1String(kReset); }

// One line of the device's log: time stamp, subsystem, message.
QString logLine(double seconds, const char *subsystemColour, const char *subsystem, const QString &message)
{
    // Padding happens inside the colour, so columns line up: 0.412 prints as [   0.412] and
    // subsystem names fill six columns.
    return QStringLiteral("  %1 %2 %3")
        .arg(coloured(kBrightBlack, QStringLiteral("[%1]").arg(seconds, 8, 'f', 3)),
             coloured(subsystemColour, QString::fromLatin1(subsystem).leftJustified(6)), message);
}

// The scan letter is glued to the rate, so a stored rate of 50 without interlace prints 50.00p; a
// missing rate prints 0.00, every other missing field a question mark.
QString formatLine(const SimDevice &device, const QString &base)
{
    const double rate = stored(device, base + QStringLiteral("/framerate"), QStringLiteral("0")).toDouble();
    return QStringLiteral("%1 %2%3 %4 bit %5 %6")
        .arg(stored(device, base + QStringLiteral("/resolution")))
        .arg(rate, 0, 'f', 2)
        .arg(storedFlag(device, base + QStringLiteral("/interlaced")) ? QLatin1Char('i') : QLatin1Char('p'))
        .arg(stored(device, base + QStringLiteral("/bit_depth")), stored(device, base + QStringLiteral("/colorspace")),
             stored(device, base + QStringLiteral("/chroma_subsampling")));
}

QString uptimeText(qint64 ms)
{
    // 90061000 ms is 90061 s, printed as 1d 01:01:01.
    const qint64 s = ms / 1000;
    return QStringLiteral("%1d %2:%3:%4")
        .arg(s / 86400)
        .arg(s / 3600 % 24, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// One temperature row; the readings drift a little with uptime so that reports differ.
QString thermalLine(const char *sensor, double celsius, double warnAt)
{
    // A reading equal to the threshold already counts as warm.
    const QString state = celsius >= warnAt ? coloured(kYellow, QStringLiteral("warm")) : coloured(kGreen, QStringLiteral("ok"));
    return QStringLiteral("  %1 %2 C  %3").arg(QLatin1String(sensor), -8).arg(celsius, 5, 'f', 1).arg(state);
}

} // namespace

// The chunk size is raised to at least one byte so the chunk count never divides by zero; uptime
// in the report counts from construction.
DiagnosticsService::DiagnosticsService(SimDevice &device, int chunkBytes)
    : _device(device), _chunkBytes(std::max(1, chunkBytes))
{
    _uptime.start();
}

bool DiagnosticsService::handle(const OscMessage &message)
{
    if (message.address != kShellInfo)
        return false;
    // Such a message is still claimed as handled but gets no reply.
    if (!message.args.isEmpty())
        return true; // the report is read-only
    const QByteArray text = report();
    // Ceiling division: a 1000-byte report in 256-byte chunks gives 4 chunks, the last 232 bytes
    // long. The report always ends with a line break, so there is at least one.
    const int count = int((text.size() + _chunkBytes - 1) / _chunkBytes);
    // Raised before sending, so the first report is sequence 1 and all of its chunks share that
    // number.
    ++_sequence;
    // mid() cuts the final chunk short to what is left of the report.
    for (int i = count - 1; i >= 0; --i)
        _device.reply(kShellInfo, {_sequence, i, count, text.mid(qsizetype(i) * _chunkBytes, _chunkBytes)});
    return true;
}

QByteArray DiagnosticsService::report() const
{
    const SimDevice &d = _device;
    // Read once so the uptime line and the temperature drift of one report agree.
    const qint64 upMs = _uptime.elapsed();
    QStringList lines;
    lines << coloured(kTitle, QStringLiteral("DELVO")) + QStringLiteral(" system report")
          << coloured(kDim, QString(44, QLatin1Char('-')))
          << QStringLiteral("firmware  ") + coloured(kBold, stored(d, QStringLiteral("/device/fw_version")))
          << QStringLiteral("uptime    ") + uptimeText(upMs)
          << QStringLiteral("network   %1  dhcp %2  %3/%4 via %5")
                 .arg(stored(d, QStringLiteral("/network/hostname")),
                      storedFlag(d, QStringLiteral("/network/dhcp")) ? QStringLiteral("on") : QStringLiteral("off"),
                      stored(d, QStringLiteral("/network/ip")), stored(d, QStringLiteral("/network/netmask")),
                      stored(d, QStringLiteral("/network/router")))
          << QStringLiteral("panel     led %1 %  buttons %2")
                 .arg(stored(d, QStringLiteral("/device/led_brightness")),
                      storedFlag(d, QStringLiteral("/device/buttons_locked")) ? QStringLiteral("locked")
                                                                              : QStringLiteral("free"))
          << QString() << coloured(kBold, QStringLiteral("inputs"));
    for (int n = 1; n <= kInputCount; ++n) {
        const QString base = QStringLiteral("/input/%1").arg(n);
        const QString label = stored(d, base + QStringLiteral("/label"), QStringLiteral("Input %1").arg(n));
        lines << (storedFlag(d, base + QStringLiteral("/connected"))
                      ? QStringLiteral("  %1 %2 %3  %4").arg(n).arg(coloured(kGreen, QStringLiteral("locked   ")),
                                                               formatLine(d, base), coloured(kBrightBlack, label))
                      : QStringLiteral("  %1 %2  %3").arg(n).arg(coloured(kRed, QStringLiteral("no signal")),
                                                               coloured(kBrightBlack, label)));
    }
    // The stored output format is printed even when the output is unplugged.
    lines << coloured(kBold, QStringLiteral("output"))
          << QStringLiteral("  hdmi %1 %2")
                 .arg(storedFlag(d, QStringLiteral("/output/connected")) ? coloured(kGreen, QStringLiteral("connected"))
                                                                         : coloured(kRed, QStringLiteral("unplugged")),
                      formatLine(d, QStringLiteral("/output")))
          << QString() << coloured(kBold, QStringLiteral("thermal"));
    // Whole seconds modulo 40 in tenths, 0.0 to 3.9: the fpga reading reaches its 65.0 threshold
    // from a drift of 3.5, in the last five seconds of every 40, while the board reading peaks at
    // 42.95 and never warns.
    const double drift = double(upMs / 1000 % 40) / 10.0;
    lines << thermalLine("fpga", 61.5 + drift, 65.0) << thermalLine("board", 41.0 + drift / 2, 70.0)
          << QString() << coloured(kBold, QStringLiteral("threads"))
          << coloured(kDim, QStringLiteral("  name          stack   used"))
          << QStringLiteral("  main           2048    812")
          << QStringLiteral("  video_ctrl     4096   2210")
          << QStringLiteral("  osc_rx         4096   1630")
          << QStringLiteral("  flash_wq       2048   1904  ") + coloured(kYellow, QStringLiteral("93% of stack"))
          << QStringLiteral("  idle            512     64")
          << QString() << coloured(kBold, QStringLiteral("log"))
          << logLine(0.412, kBlue, "video", coloured(kBrightGreen, QStringLiteral("input 1 locked")))
          << logLine(0.415, kMagenta, "osc", coloured(kWhite, QStringLiteral("listening on udp 9000")))
          << logLine(2.108, kBrightCyan, "net",
                     QStringLiteral("dhcp lease ") + QLatin1String(kBoldBrightWhite) + stored(d, QStringLiteral("/network/ip"))
                         + QLatin1String(kNormalDefault))
          << logLine(12.731, kBlue, "video",
                     coloured(kBrightYellow, QStringLiteral("WRN")) + QStringLiteral(" input 4 ")
                         + coloured(kDim, QStringLiteral("no sync for 3 s")))
          << logLine(14.002, kBrightMagenta, "flash",
                     coloured(kBrightRed, QStringLiteral("ERR")) + QLatin1Char(' ')
                         + coloured(kBoldRed, QStringLiteral("write verify failed at 0x00a10000, retrying")))
          << logLine(14.010, kBrightMagenta, "flash",
                     coloured(kBrightBlue, QStringLiteral("retry")) + QStringLiteral(" ok ")
                         + coloured(kBlack, QStringLiteral("(1 of 3)")));
    // The device's shell ends lines the way a terminal expects them.
    return lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}
