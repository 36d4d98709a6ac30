#include "ctl_command.h"

#include "ctl_discover.h"
#include "ctl_sprite.h"
#include "ctl_font.h"
#include "ctl_preset.h"
#include "ctl_firmware.h"
#include "ctl_flash.h"
#include "discovery/endpoint.h"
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
    QString command;
    QStringList operands;
    std::optional<int> count; // watch: stop after this many messages
    std::chrono::milliseconds timeout{3000}; // discover: how long to browse
};

// The longest --timeout taken, a day: far beyond any use, and far from overflowing.
constexpr double kMaxTimeoutSeconds = 86400;

std::optional<Invocation> parseInvocation(QStringList args, QString &problem)
{
    Invocation inv;
    bool haveDevice = false;
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        auto takeValue = [&](const QString &name) -> std::optional<QString> {
            if (a.startsWith(name + QLatin1Char('=')))
                return a.mid(name.size() + 1);
            if (a == name && i + 1 < args.size())
                return args[++i];
            return std::nullopt;
        };
        if (a == QLatin1String("--device") || a.startsWith(QLatin1String("--device="))) {
            const auto value = takeValue(QStringLiteral("--device"));
            const auto endpoint = value ? parseEndpoint(*value) : std::nullopt;
            if (!endpoint) {
                problem = QStringLiteral("invalid --device value");
                return std::nullopt;
            }
            inv.device = *endpoint;
            haveDevice = true;
        } else if (a == QLatin1String("--count") || a.startsWith(QLatin1String("--count="))) {
            const auto value = takeValue(QStringLiteral("--count"));
            bool ok = false;
            const int n = value ? value->toInt(&ok) : 0;
            if (!ok || n < 1) {
                problem = QStringLiteral("invalid --count value");
                return std::nullopt;
            }
            inv.count = n;
        } else if (a == QLatin1String("--timeout") || a.startsWith(QLatin1String("--timeout="))) {
            const auto value = takeValue(QStringLiteral("--timeout"));
            bool ok = false;
            const double seconds = value ? value->toDouble(&ok) : 0;
            if (!ok || !(seconds > 0) || seconds > kMaxTimeoutSeconds) {
                problem = QStringLiteral("invalid --timeout value");
                return std::nullopt;
            }
            inv.timeout = std::chrono::milliseconds(std::llround(seconds * 1000));
        } else {
            rest << a;
        }
    }
    if (rest.isEmpty()) {
        problem = QStringLiteral("missing command");
        return std::nullopt;
    }
    inv.command = rest.takeFirst();
    inv.operands = rest;
    if (!haveDevice && inv.command != QLatin1String("discover")) {
        problem = QStringLiteral("--device is required");
        return std::nullopt;
    }
    return inv;
}

QString lineOf(const QString &address, const OscArgs &args)
{
    QStringList parts{address};
    for (const OscValue &v : args)
        parts << v.text();
    return parts.join(QLatin1Char(' '));
}

QString argumentsLine(const OscArgs &args)
{
    QStringList parts;
    for (const OscValue &v : args)
        parts << v.text();
    return parts.join(QLatin1Char(' '));
}

QCoro::Task<bool> waitForAck(Network &network, std::chrono::milliseconds limit)
{
    OneShot acknowledged;
    const auto connection = QObject::connect(&network, &Network::changed, &acknowledged, [&] {
        if (network.isConnected())
            acknowledged.fire();
    });
    if (network.isConnected())
        acknowledged.fire();
    const bool ok = co_await acknowledged.wait(limit);
    QObject::disconnect(connection);
    co_return ok;
}

QCoro::Task<int> watch(Network &network, const QString &prefix, std::optional<int> count, QTextStream &out,
                       QTextStream &err)
{
    OneShot finished;
    int seen = 0;
    bool lost = false;
    QObject::connect(&network, &Network::messageReceived, &finished, [&](const QString &address, const OscArgs &args) {
        if (address == QLatin1String("/ack") || !address.startsWith(prefix))
            return;
        out << lineOf(address, args) << Qt::endl;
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
    if (lost) {
        err << "delvoctl: the device went silent" << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    co_return ctl_exit::ok;
}

} // namespace

QString ctlUsage()
{
    return QStringLiteral(
        "usage: delvoctl --device HOST[:PORT] COMMAND\n"
        "       delvoctl discover [--timeout SECONDS]\n"
        "commands:\n"
        "  send ADDRESS [ARG...]   send one message; ARG is i:300, f:0.1, s:text, T, F or b:0a0b0c\n"
        "  get ADDRESS             ask for a value and print the reply's arguments\n"
        "  watch [PREFIX] [--count N]  print every received message until interrupted\n"
        "  sprite list             list the sprites (index, name, size in bytes, W x H; tab-separated)\n"
        "  sprite upload IMAGE     convert an image file and upload it as a sprite\n"
        "  sprite delete INDEX     delete a sprite\n"
        "  sprite download INDEX FILE.png  save a sprite as a PNG file\n"
        "  discover [--timeout SECONDS]  list the devices announced by DNS-SD (name, host, port;\n"
        "                          tab-separated), browsing for SECONDS (default 3)\n"
        "  flash read ADDR LEN FILE  copy LEN bytes of flash from ADDR into FILE (decimal or 0x-hex)\n"
        "  usage                   print each flash region: name, used bytes, capacity (tab-separated)\n"
        "  firmware update IMAGE   send an MCUboot firmware image; the device reboots into it\n"
        "%1%2"
        "exit codes: 0 ok, 1 no device or no reply in time, 2 usage error\n")
        .arg(fontUsage(), presetUsage());
}

std::optional<OscValue> parseCtlArgument(const QString &text)
{
    if (text == QLatin1String("T"))
        return OscValue(true);
    if (text == QLatin1String("F"))
        return OscValue(false);
    const QString body = text.mid(2);
    bool ok = false;
    if (text.startsWith(QLatin1String("i:"))) {
        const qint64 v = body.toLongLong(&ok);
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
        if (body.size() % 2 != 0)
            return std::nullopt;
        for (QChar c : body) {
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

QCoro::Task<int> runCtl(QStringList arguments, QTextStream &out, QTextStream &err, CtlTiming timing, DnsSdBrowser *dnsSd)
{
    QString problem;
    const auto inv = parseInvocation(arguments, problem);
    if (!inv) {
        err << "delvoctl: " << problem << "\n" << ctlUsage();
        err.flush();
        co_return ctl_exit::usage;
    }
    const bool knownCommand = inv->command == QLatin1String("send") || inv->command == QLatin1String("get") ||
                              inv->command == QLatin1String("watch") || inv->command == QLatin1String("discover") ||
                              inv->command == QLatin1String("sprite") || inv->command == QLatin1String("font") ||
                              inv->command == QLatin1String("preset") ||

inv->command == QLatin1String("flash") || inv->command == QLatin1String("usage") ||
                              inv->command == QLatin1String("firmware");
    const bool operandsFit = (inv->command == QLatin1String("send") && !inv->operands.isEmpty()) ||
                             (inv->command == QLatin1String("get") && inv->operands.size() == 1) ||
                             (inv->command == QLatin1String("watch") && inv->operands.size() <= 1) ||
                             (inv->command == QLatin1String("discover") && inv->operands.isEmpty()) ||
                             (inv->command == QLatin1String("sprite") && spriteOperandsFit(inv->operands)) ||
                             (inv->command == QLatin1String("font") && fontOperandsFit(inv->operands)) ||
                             (inv->command == QLatin1String("preset") && presetOperandsFit(inv->operands)) ||

(inv->command == QLatin1String("flash") && flashOperandsFit(inv->operands)) ||
                             (inv->command == QLatin1String("usage") && inv->operands.isEmpty()) ||
                             (inv->command == QLatin1String("firmware") && firmwareOperandsFit(inv->operands));
    if (!knownCommand || !operandsFit) {
        err << "delvoctl: " << (knownCommand ? "wrong operands for " : "unknown command ") << inv->command << "\n"
            << ctlUsage();
        err.flush();
        co_return ctl_exit::usage;
    }
    OscArgs sendArgs;
    if (inv->command == QLatin1String("send")) {
        for (const QString &text : inv->operands.mid(1)) {
            const auto value = parseCtlArgument(text);
            if (!value) {
                err << "delvoctl: bad argument " << text << "\n" << ctlUsage();
                err.flush();
                co_return ctl_exit::usage;
            }
            sendArgs.append(*value);
        }
    }

    if (inv->command == QLatin1String("discover")) {
        AvahiDnsSdBrowser avahi;
        co_return co_await discoverDevices(dnsSd ? *dnsSd : avahi, inv->timeout, out, err);
    }

    OscRegistry registry;
    Network network(registry);
    try {
        co_await network.connect(inv->device.host, inv->device.port);
    } catch (const DelvoError &e) {
        err << "delvoctl: " << e.message() << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    if (!co_await waitForAck(network, timing.ackWait)) {
        err << "delvoctl: no answer from " << formatEndpoint(inv->device) << Qt::endl;
        co_return ctl_exit::noDevice;
    }

    int code = ctl_exit::ok;
    try {
        if (inv->command == QLatin1String("send")) {
            network.sendOscMessage(inv->operands.front(), sendArgs, SendOptions{.immediate = true});
        } else if (inv->command == QLatin1String("get")) {
            RequestReply requests(network, registry);
            const OscArgs reply = co_await requests.call(inv->operands.front(), {}, timing.replyTimeout, timing.replyAttempts);
            out << argumentsLine(reply) << Qt::endl;
        } else if (inv->command == QLatin1String("sprite")) {
            code = co_await runSpriteCommand(NorClient(network, registry, timing.flash), inv->operands, out, err);
        } else if (inv->command == QLatin1String("font")) {
            code = co_await runFontCommand(network, registry, inv->operands, out, err, timing);
        } else if (inv->command == QLatin1String("preset")) {
            code = co_await runPresetCommand(network, registry, inv->operands, out, err, timing);
        } else if (inv->command == QLatin1String("flash")) {
            code = co_await runFlashCommand(network, registry, inv->operands, timing.flash, out, err);
        } else if (inv->command == QLatin1String("usage")) {
            code = co_await runUsageCommand(network, registry, timing.usage, out, err);
        } else if (inv->command == QLatin1String("firmware")) {
            code = co_await runFirmwareCommand(network, registry, inv->operands, timing.firmware, out, err);
        } else {
            code = co_await watch(network, inv->operands.value(0), inv->count, out, err);
        }
    } catch (const TimeoutError &e) {
        err << "delvoctl: " << e.displayText() << Qt::endl;
        code = ctl_exit::noDevice;
    } catch (const OscBuildError &e) {
        err << "delvoctl: " << e.message() << Qt::endl;
        code = ctl_exit::usage;
    }
    network.disconnect();
    co_return code;
}
