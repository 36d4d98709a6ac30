/*
 * Parses a delvoctl command line and runs one command. parseInvocation separates the options from
 * the command name and its operands, findCommand looks the name up in kCommands, and runCtl checks
 * the operands and --device before anything touches the network. Commands that need a device go
 * through runOnDevice, which builds a registry and a Network in its own frame, connects, waits for
 * the device to answer, and lends both to the command through CtlSession. Failures map to ctl_exit
 * codes: bad input gives usage, and a failed connect, silence or a reply timeout gives noDevice.
 * The usage text is assembled from the same command table.
 */
#include "ctl_command.h"

#include "ctl_diagnostics.h"
#include "ctl_discover.h"
#include "ctl_sprite.h"
#include "ctl_font.h"
#include "ctl_preset.h"
#include "ctl_firmware.h"
#include "ctl_flash.h"
#include "ctl_lut.h"
#include "ctl_network.h"
#include "ctl_params.h"
#include "discovery/endpoint.h"
#include "link/link_timing.h"
#include "link/network.h"
#include "link/osc_error.h"
#include "platform/avahi_dns_sd_browser.h"
#include "registry/osc_registry.h"
#include "registry/request_reply.h"
#include "support/one_shot.h"

#include <QPointer>
#include <QStringList>

#include <cmath>

namespace {

struct Invocation {
    Endpoint device;
    // device holds a value only when this is true; runCtl refuses a command that needs a device
    // while it is false.
    bool hasDevice = false;
    QString command;
    QStringList operands;
    std::optional<int> count; // watch: stop after this many messages
    // Stays at 3000 ms unless --timeout is given.
    std::chrono::milliseconds timeout{3000}; // discover: how long to browse
};

// The longest --timeout taken, a day: far beyond any use, and far from overflowing.
constexpr double kMaxTimeoutSeconds = 86400;

// Options may appear anywhere, before or after the command, and a repeated option keeps its last
// value. Every other argument is kept in order: the first becomes the command and the rest become
// operands. On failure, problem is set and nothing is returned.
std::optional<Invocation> parseInvocation(QStringList args, QString &problem)
{
    Invocation inv;
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Accepts "--name=value" or "--name value". The second form advances i past the value so
        // the loop does not also treat it as an operand. A bare "--name" given last yields
        // nothing, which the caller reports as invalid.
        auto takeValue = [&](const QString &name) -> std::optional<QString> {
            if (a.startsWith(name + QLatin1Char('=')))
                return a.mid(name.size() + 1);
            if (a == name && i + 1 < args.size())
                return args[++i];
            return std::nullopt;
        };
        // Only the exact option or the option followed by "=" matches here, so "--devicex" falls
        // through to the operands.
        if (a == QLatin1String("--device") || a.startsWith(QLatin1String("--device="))) {
            const auto value = takeValue(QStringLiteral("--device"));
            const auto endpoint = value ? parseEndpoint(*value) : std::nullopt;
            if (!endpoint) {
                problem = QStringLiteral("invalid --device value");
                return std::nullopt;
            }
            inv.device = *endpoint;
            inv.hasDevice = true;
        } else if (a == QLatin1String("--count") || a.startsWith(QLatin1String("--count="))) {
            const auto value = takeValue(QStringLiteral("--count"));
            bool ok = false;
            const int n = value ? value->toInt(&ok) : 0;
            // Rejects zero, negatives and anything toInt cannot parse, including values outside
            // int.
            if (!ok || n < 1) {
                problem = QStringLiteral("invalid --count value");
                return std::nullopt;
            }
            inv.count = n;
        } else if (a == QLatin1String("--timeout") || a.startsWith(QLatin1String("--timeout="))) {
            const auto value = takeValue(QStringLiteral("--timeout"));
            bool ok = false;
            const double seconds = value ? value->toDouble(&ok) : 0;
            // Writing the test as !(seconds > 0) also rejects NaN, because every comparison with
            // NaN is false.
            if (!ok || !(seconds > 0) || seconds > kMaxTimeoutSeconds) {
                problem = QStringLiteral("invalid --timeout value");
                return std::nullopt;
            }
            // Rounds to whole milliseconds: 1.5 gives 1500 ms, and 0.0004 rounds to 0 ms.
            inv.timeout = std::chrono::milliseconds(std::llround(seconds * 1000));
        } else {
            rest << a;
        }
    }
    // This happens when the arguments held only options.
    if (rest.isEmpty()) {
        problem = QStringLiteral("missing command");
        return std::nullopt;
    }
    inv.command = rest.takeFirst();
    inv.operands = rest;
    return inv;
}

// Joins the address and each argument's text with spaces, for example "/x 1 2".
QString lineOf(const QString &address, const OscArgs &args)
{
    QStringList parts{address};
    for (const OscValue &v : args)
        parts << v.text();
    return parts.join(QLatin1Char(' '));
}

// The same format as lineOf, but without the address.
QString argumentsLine(const OscArgs &args)
{
    QStringList parts;
    for (const OscValue &v : args)
        parts << v.text();
    return parts.join(QLatin1Char(' '));
}

// Resolves true once the network reports that it is connected, and false when the limit passes
// first.
QCoro::Task<bool> waitForAck(Network &network, std::chrono::milliseconds limit)
{
    OneShot acknowledged;
    const auto connection = QObject::connect(&network, &Network::changed, &acknowledged, [&] {
        if (network.isConnected())
            acknowledged.fire();
    });
    // The connection to the changed signal is made before this check, so a change that arrives in
    // between is still seen.
    if (network.isConnected())
        acknowledged.fire();
    const bool ok = co_await acknowledged.wait(limit);
    QObject::disconnect(connection);
    co_return ok;
}

// Prints each incoming message whose address starts with prefix; an empty prefix matches every
// address. With count set, it finishes after that many printed messages. Without count, only a
// loss of connection ends the wait.
QCoro::Task<int> watch(Network &network, QString prefix, std::optional<int> count, QTextStream &out,
                       QTextStream &err)
{
    OneShot finished;
    int seen = 0;
    bool lost = false;
    QObject::connect(&network, &Network::messageReceived, &finished, [&](const QString &address, const OscArgs &args) {
        // The link's own "/ack" traffic is never printed.
        if (address == QLatin1String("/ack") || !address.startsWith(prefix))
            return;
        out << lineOf(address, args) << Qt::endl;
        // seen only advances when count is set.
        if (count && ++seen >= *count)
            finished.fire();
    });
    QObject::connect(&network, &Network::changed, &finished, [&] {
        if (!network.isConnected()) {
            lost = true;
            finished.fire();
        }
    });
    co_await finished.wait(std::chrono::milliseconds{-1});
    // Losing the device counts as noDevice, even after some messages were printed.
    if (lost) {
        err << "delvoctl: the device went silent" << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    co_return ctl_exit::ok;
}

// What a command has while it runs. network and registry are set for commands that need a device,
// once the device has answered.
struct CtlSession {
    // These references borrow from runCtl's frame, which outlives every use of the session.
    const Invocation &inv;
    QTextStream &out;
    QTextStream &err;
    const CtlTiming &timing;
    // When null, discover browses with a local Avahi browser.
    DnsSdBrowser *dnsSd = nullptr;
    // Only the diagnostics command reads this.
    bool outIsTerminal = false;
    // Null until runOnDevice has an answering device, and reset to null before runOnDevice
    // returns.
    Network *network = nullptr;
    OscRegistry *registry = nullptr;
};

// One command of delvoctl: its name, its lines of the usage text, which operands it takes and what
// it does. The usage text, the operand check and the dispatch all read this one table.
struct CtlCommand {
    const char *name;
    QString (*usage)();
    // Called before any connection is made, so bad operands never reach the network.
    bool (*operandsFit)(const QStringList &operands);
    bool needsDevice;
    QCoro::Task<int> (*run)(CtlSession &session);
};

bool noOperands(const QStringList &operands)
{
    return operands.isEmpty();
}

// The typed arguments after the address of "send", or nothing when one does not parse.
std::optional<OscArgs> sendArguments(const QStringList &operands)
{
    OscArgs args;
    // mid(1) skips the address. One unparsable argument rejects the whole list, which makes
    // operandsFit false for send.
    for (const QString &text : operands.mid(1)) {
        const auto value = parseCtlArgument(text);
        if (!value)
            return std::nullopt;
        args.append(*value);
    }
    return args;
}

// Table order sets the order of the usage text; findCommand returns the first entry whose name
// matches.
const CtlCommand kCommands[] = {
    {"send",
     [] { return QStringLiteral("  send ADDRESS [ARG...]   send one message; ARG is i:300, f:0.1, s:text, T, F or b:0a0b0c\n"); },
     [](const QStringList &operands) { return !operands.isEmpty() && sendArguments(operands).has_value(); }, true,
     [](CtlSession &s) -> QCoro::Task<int> {
         // operandsFit already accepted these operands, so sendArguments yields a value here. The
         // message is sent immediately and the command reports ok without waiting for a reply.
         s.network->sendOscMessage(s.inv.operands.front(), *sendArguments(s.inv.operands), SendOptions{.immediate = true});
         co_return ctl_exit::ok;
     }},
    {"get", [] { return QStringLiteral("  get ADDRESS             ask for a value and print the reply's arguments\n"); },
     [](const QStringList &operands) { return operands.size() == 1; }, true,
     [](CtlSession &s) -> QCoro::Task<int> {
         RequestReply requests(*s.network, *s.registry);
         // A TimeoutError after the last attempt propagates to runOnDevice, which turns it into
         // noDevice.
         const OscArgs reply =
             co_await requests.call(s.inv.operands.front(), {}, s.timing.replyTimeout, s.timing.replyAttempts);
         s.out << argumentsLine(reply) << Qt::endl;
         co_return ctl_exit::ok;
     }},
    {"watch",
     [] { return QStringLiteral("  watch [PREFIX] [--count N]  print every received message until interrupted\n"); },
     [](const QStringList &operands) { return operands.size() <= 1; }, true,
     [](CtlSession &s) -> QCoro::Task<int> {
         // value(0) gives an empty prefix when none is given, so every message is printed.
         co_return co_await watch(*s.network, s.inv.operands.value(0), s.inv.count, s.out, s.err);
     }},
    {"sprite",
     [] {
         return QStringLiteral(
             "  sprite list             list the sprites (index, name, size in bytes, W x H; tab-separated)\n"
             "  sprite upload IMAGE     convert an image file and upload it as a sprite\n"
             "  sprite delete INDEX     delete a sprite\n"
             "  sprite download INDEX FILE.png  save a sprite as a PNG file\n");
     },
     spriteOperandsFit, true,
     [](CtlSession &s) -> QCoro::Task<int> {
         // The sprite command talks to the flash through a NorClient that uses the flash timing.
         co_return co_await runSpriteCommand(NorClient(*s.network, *s.registry, s.timing.flash), s.inv.operands, s.out, s.err);
     }},
    {"font", fontUsage, fontOperandsFit, true,
     [](CtlSession &s) -> QCoro::Task<int> {
         co_return co_await runFontCommand(*s.network, *s.registry, s.inv.operands, s.out, s.err, s.timing);
     }},
    {"preset", presetUsage, presetOperandsFit, true,
     [](CtlSession &s) -> QCoro::Task<int> {
         co_return co_await runPresetCommand(*s.network, *s.registry, s.inv.operands, s.out, s.err, s.timing);
     }},
    {"params", paramsUsage, paramsOperandsFit, true,
     [](CtlSession &s) -> QCoro::Task<int> {
         co_return co_await runParamsCommand(*s.network, *s.registry, s.inv.operands, s.out, s.err, s.timing);
     }},
    {"lut", lutUsage, lutOperandsFit, true,
     [](CtlSession &s) -> QCoro::Task<int> {
         co_return co_await runLutCommand(*s.network, *s.registry, s.inv.operands, s.out, s.err, s.timing);
     }},
    {"network", networkUsage, networkOperandsFit, true,
     [](CtlSession &s) -> QCoro::Task<int> {
         co_return co_await runNetworkCommand(*s.network, *s.registry, s.inv.operands, s.out, s.err, s.timing);
     }},
    {"diagnostics", diagnosticsUsage, diagnosticsOperandsFit, true,
     [](CtlSession &s) -> QCoro::Task<int> {
         co_return co_await runDiagnosticsCommand(*s.network, *s.registry, s.inv.operands, s.outIsTerminal,
                                                  s.timing.diagnosticsWait, s.out, s.err);
     }},
    {"discover",
     [] {
         return QStringLiteral("  discover [--timeout SECONDS]  list the devices announced by DNS-SD (name, host, port;\n"
                               "                          tab-separated), browsing for SECONDS (default 3)\n");
     },
     noOperands, false,
     [](CtlSession &s) -> QCoro::Task<int> {
         AvahiDnsSdBrowser avahi;
         // A dnsSd browser that was passed in takes precedence; otherwise the local Avahi browser
         // is used.
         co_return co_await discoverDevices(s.dnsSd ? *s.dnsSd : avahi, s.inv.timeout, s.out, s.err);
     }},
    {"flash",
     [] { return QStringLiteral("  flash read ADDR LEN FILE  copy LEN bytes of flash from ADDR into FILE (decimal or 0x-hex)\n"); },
     flashOperandsFit, true,
     [](CtlSession &s) -> QCoro::Task<int> {
         co_return co_await runFlashCommand(*s.network, *s.registry, s.inv.operands, s.timing.flash, s.out, s.err);
     }},
    {"usage",
     [] { return QStringLiteral("  usage                   print each flash region: name, used bytes, capacity (tab-separated)\n"); },
     noOperands, true,
     [](CtlSession &s) -> QCoro::Task<int> {
         co_return co_await runUsageCommand(*s.network, *s.registry, s.timing.usage, s.out, s.err);
     }},
    {"firmware",
     [] { return QStringLiteral("  firmware update IMAGE   send an MCUboot firmware image; the device reboots into it\n"); },
     firmwareOperandsFit, true,
     [](CtlSession &s) -> QCoro::Task<int> {
         co_return co_await runFirmwareCommand(*s.network, *s.registry, s.inv.operands, s.timing.firmware, s.out, s.err);
     }},
};

// The match is exact and case-sensitive; an unknown name gives nullptr.
const CtlCommand *findCommand(const QString &name)
{
    for (const CtlCommand &command : kCommands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

// Connects to the device, waits for its answer and runs the command on the link.
QCoro::Task<int> runOnDevice(const CtlCommand &command, CtlSession &session)
{
    // The registry and network live in this coroutine's frame, which is why the session pointers
    // to them are cleared before returning.
    OscRegistry registry;
    Network network(registry);
    try {
        co_await network.connect(session.inv.device.host, session.inv.device.port);
    } catch (const DelvoError &e) {
        session.err << "delvoctl: " << e.message() << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    // A connect that succeeded only opens the link; a device counts as present once it has
    // acknowledged within ackWait.
    if (!co_await waitForAck(network, session.timing.ackWait)) {
        session.err << "delvoctl: no answer from " << formatEndpoint(session.inv.device) << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    session.network = &network;
    session.registry = &registry;
    int code = ctl_exit::ok;
    // Only TimeoutError and OscBuildError are turned into exit codes here; any other exception
    // propagates to the caller of runCtl.
    try {
        code = co_await command.run(session);
    } catch (const TimeoutError &e) {
        session.err << "delvoctl: " << e.displayText() << Qt::endl;
        code = ctl_exit::noDevice;
    } catch (const OscBuildError &e) {
        session.err << "delvoctl: " << e.message() << Qt::endl;
        code = ctl_exit::usage;
    }
    session.network = nullptr;
    session.registry = nullptr;
    // Disconnecting happens whatever the command's result was, once the session pointers have been
    // cleared.
    network.disconnect();
    co_return code;
}

} // namespace

QString ctlUsage()
{
    QString commands;
    for (const CtlCommand &command : kCommands)
        commands += command.usage();
    // %1 is filled with the default device port, and the command lines are appended after
    // "Commands:".
    return QStringLiteral("Usage: delvoctl --device HOST[:PORT] COMMAND\n"
                          "  or:  delvoctl discover [--timeout SECONDS]\n"
                          "Options:\n"
                          "  --device HOST[:PORT]    the device: a host name, an IPv4 address or [IPv6]; port %1 if none\n"
                          "  -h, --help              print this text\n"
                          "  --version               print the version and build\n"
                          "Commands:\n")
                  .arg(link_limits::kDefaultDevicePort)
         + commands
         + QStringLiteral("Environment:\n"
                          "  DELVOCTL_DEBUG=1        print the link's diagnostics on stderr\n"
                          "Exit codes: 0 ok, 1 no device or no reply in time, 2 usage error\n");
}

// Tagged text selects the type. Untagged text is guessed: an integer within int32, else a double,
// else a string. For example "300" gives an int, "3000000000" and "0.1" give doubles, and "abc"
// gives a string. "T" and "F" are booleans, so the string T needs "s:T".
std::optional<OscValue> parseCtlArgument(const QString &text)
{
    if (text == QLatin1String("T"))
        return OscValue(true);
    if (text == QLatin1String("F"))
        return OscValue(false);
    // The text after a two-character tag; it is only used by the tagged branches below.
    const QString body = text.mid(2);
    bool ok = false;
    if (text.startsWith(QLatin1String("i:"))) {
        const qint64 v = body.toLongLong(&ok);
        // The i: tag accepts values up to UINT32_MAX, while the untagged guess below keeps
        // integers only up to INT32_MAX.
        if (!ok || v < INT32_MIN || v > UINT32_MAX)
            return std::nullopt;
        return OscValue(v);
    }
    if (text.startsWith(QLatin1String("f:"))) {
        const double v = body.toDouble(&ok);
        return ok ? std::optional<OscValue>(OscValue(v)) : std::nullopt;
    }
    if (text.startsWith(QLatin1String("s:")))
        return OscValue(body);
    if (text.startsWith(QLatin1String("b:"))) {
        // Blobs need an even number of hex digits; "b:" with nothing after it gives an empty blob.
        if (body.size() % 2 != 0)
            return std::nullopt;
        for (QChar c : body) {
            // A character outside Latin-1 converts to 0, which is not a hex digit, so it is
            // rejected.
            if (!isxdigit(c.toLatin1()))
                return std::nullopt;
        }
        return OscValue(QByteArray::fromHex(body.toLatin1()));
    }
    const qint64 asInt = text.toLongLong(&ok);
    if (ok && asInt >= INT32_MIN && asInt <= INT32_MAX)
        return OscValue(asInt);
    const double asDouble = text.toDouble(&ok);
    if (ok)
        return OscValue(asDouble);
    return OscValue(text);
}

// Checks run in this order: parsing, then a known command with fitting operands, then --device
// when the command needs one. Each failure prints the usage text, flushes err and returns usage
// before any network activity.
QCoro::Task<int> runCtl(QStringList arguments, QTextStream &out, QTextStream &err, CtlTiming timing, DnsSdBrowser *dnsSd,
                        bool outIsTerminal)
{
    QString problem;
    const auto inv = parseInvocation(arguments, problem);
    if (!inv) {
        err << "delvoctl: " << problem << "\n" << ctlUsage();
        err.flush();
        co_return ctl_exit::usage;
    }
    const CtlCommand *command = findCommand(inv->command);
    if (!command || !command->operandsFit(inv->operands)) {
        err << "delvoctl: " << (command ? "wrong operands for " : "unknown command ") << inv->command << "\n"
            << ctlUsage();
        err.flush();
        co_return ctl_exit::usage;
    }
    if (command->needsDevice && !inv->hasDevice) {
        err << "delvoctl: --device is required\n" << ctlUsage();
        err.flush();
        co_return ctl_exit::usage;
    }
    // inv stays alive in this frame while the command is awaited, so the session's reference
    // remains valid throughout.
    CtlSession session{*inv, out, err, timing, dnsSd, outIsTerminal};
    // Commands without a device, such as discover, run directly without connecting.
    if (!command->needsDevice)
        co_return co_await command->run(session);
    co_return co_await runOnDevice(*command, session);
}
