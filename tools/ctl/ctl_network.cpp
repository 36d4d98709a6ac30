/*
 * Implements network show and network set for delvoctl. Both read the device's five settings one
 * query at a time through readOrSay. show prints them. set overlays the values given on the
 * command line, runs the card's validation through check and errorLines, and only then sends the
 * full set with network_apply and flushes the link. A reply that is not a report ends in exit 1
 * with a message, a timeout is rethrown to the caller, and invalid settings end in exit 2 before
 * anything is sent.
 */
#include "ctl_network.h"

#include "device_network/network_apply.h"
#include "device_network/network_settings_validation.h"
#include "device_network/network_setup_protocol.h"
#include "link/network.h"
#include "registry/request_reply.h"

#include <optional>

namespace {

using namespace network_setup_protocol;

// What "network set" was given; anything left out comes from the device.
struct NetworkChanges {
    // Each field stays empty unless its option was given; set fills the empty ones from the
    // device's current values.
    std::optional<QString> hostname;
    std::optional<bool> dhcp;
    std::optional<QString> ip;
    std::optional<QString> netmask;
    std::optional<QString> router;
};

// Only the exact words on and off are switches, so "ON" or "1" do not fit.
std::optional<bool> parseSwitch(const QString &text)
{
    if (text == QLatin1String("on"))
        return true;
    if (text == QLatin1String("off"))
        return false;
    return std::nullopt;
}

// "--name VALUE" or "--name=VALUE", each option at most once.
std::optional<NetworkChanges> parseSet(const QStringList &operands)
{
    if (operands.value(0) != QLatin1String("set"))
        return std::nullopt;
    NetworkChanges changes;
    for (qsizetype i = 1; i < operands.size(); ++i) {
        const QString &a = operands[i];
        // Splits at the first '=', so "--hostname=lab" gives the name "--hostname" and the value
        // "lab". Without an '=', the value is the next operand, which is consumed.
        const qsizetype equals = a.indexOf(u'=');
        const QString name = equals < 0 ? a : a.left(equals);
        std::optional<QString> value;
        if (equals >= 0)
            value = a.mid(equals + 1);
        else if (i + 1 < operands.size())
            value = operands[++i];
        // An option at the end with no value rejects the line.
        if (!value)
            return std::nullopt;
        // Fills an empty slot and reports success. A slot that is already filled marks the option
        // as a repeat, which does not fit.
        auto take = [&](std::optional<QString> &slot) {
            if (slot)
                return false;
            slot = *value;
            return true;
        };
        bool ok = false;
        // An unknown name, a repeat, or a dhcp value other than on or off leaves ok false and
        // rejects the whole line. "set" with no options at all fits and changes nothing.
        if (name == QLatin1String("--hostname"))
            ok = take(changes.hostname);
        else if (name == QLatin1String("--ip"))
            ok = take(changes.ip);
        else if (name == QLatin1String("--netmask"))
            ok = take(changes.netmask);
        else if (name == QLatin1String("--router"))
            ok = take(changes.router);
        else if (name == QLatin1String("--dhcp") && !changes.dhcp) {
            changes.dhcp = parseSwitch(*value);
            ok = changes.dhcp.has_value();
        }
        if (!ok)
            return std::nullopt;
    }
    return changes;
}

QCoro::Task<OscArgs> query(RequestReply &requests, const QString &address, const CtlTiming &timing)
{
    // A query sends the address with no arguments and passes the reply timeout and attempt count
    // from the timing.
    co_return co_await requests.call(address, {}, timing.replyTimeout, timing.replyAttempts);
}

// The five settings as the device reports them. Fails with TimeoutError when it does not answer,
// with DelvoError when an answer is not a report of that setting.
QCoro::Task<NetworkSettings> readSettings(Network &network, OscRegistry &registry, CtlTiming timing)
{
    // The five queries are awaited one after another in a fixed order, so the first failing one
    // ends the read.
    RequestReply requests(network, registry);
    auto text = [](const QString &address, const OscArgs &args) {
        const auto value = networkTextReport(args);
        if (!value)
            throw DelvoError(QStringLiteral("unexpected report of ") + address + u' ' + oscArgsListText(args));
        return *value;
    };
    NetworkSettings settings;
    settings.hostname = text(kHostname, co_await query(requests, kHostname, timing));
    const OscArgs dhcp = co_await query(requests, kDhcp, timing);
    const auto on = networkDhcpReport(dhcp);
    // The dhcp setting has its own report form, so it is checked apart from the text lambda.
    if (!on)
        throw DelvoError(QStringLiteral("unexpected report of ") + kDhcp + u' ' + oscArgsListText(dhcp));
    settings.dhcp = *on;
    settings.ip = text(kIp, co_await query(requests, kIp, timing));
    settings.netmask = text(kNetmask, co_await query(requests, kNetmask, timing));
    settings.router = text(kRouter, co_await query(requests, kRouter, timing));
    co_return settings;
}

QString switchText(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// The card's messages, each naming its field unless it already does ("IP Address is required").
QStringList errorLines(const NetworkSettingsErrors &errors)
{
    // Walks the fields in kNetworkFields order and skips those with no error.
    QStringList lines;
    for (NetworkField field : kNetworkFields) {
        const QString &error = errors.of(field);
        const QString label = networkFieldLabel(field);
        if (!error.isEmpty())
            lines << (error == label + QStringLiteral(" is required") ? error : label + QStringLiteral(": ") + error);
    }
    return lines;
}

// The card's checks on the settings to send; an address given on the command line is checked even
// while DHCP is on, since asking for it and sending something invalid is surely a slip.
NetworkSettingsErrors check(const NetworkSettings &settings, const NetworkChanges &changes)
{
    NetworkSettingsErrors errors = validateNetworkSettings(settings);
    // A copy with DHCP off lets validateNetworkField apply the static-address rules to a field
    // given on the command line.
    NetworkSettings asStatic = settings;
    asStatic.dhcp = false;
    const std::pair<NetworkField, bool> given[] = {
        {NetworkField::ip, changes.ip.has_value()},
        {NetworkField::netmask, changes.netmask.has_value()},
        {NetworkField::router, changes.router.has_value()},
    };
    for (const auto &[field, wasGiven] : given) {
        // Only a field given on the command line that still has no error from the full validation
        // gets this second check.
        if (wasGiven && errors.of(field).isEmpty())
            errors.set(field, validateNetworkField(asStatic, field));
    }
    return errors;
}

// The device's settings, or none after saying why (a timeout goes to the caller, which reports it
// as for every command).
QCoro::Task<std::optional<NetworkSettings>> readOrSay(Network &network, OscRegistry &registry, QTextStream &err,
                                                      CtlTiming timing)
{
    try {
        co_return co_await readSettings(network, registry, timing);
    } catch (const TimeoutError &) {
        // A timeout is caught first and rethrown, so it reaches the caller rather than being
        // printed by the handler below.
        throw;
    } catch (const DelvoError &e) {
        err << "delvoctl: " << e.message() << Qt::endl;
    }
    co_return std::nullopt;
}

QCoro::Task<int> show(Network &network, OscRegistry &registry, QTextStream &out, QTextStream &err, CtlTiming timing)
{
    const std::optional<NetworkSettings> read = co_await readOrSay(network, registry, err, timing);
    if (!read)
        co_return ctl_exit::noDevice;
    NetworkSettings settings = *read;
    out << "hostname\t" << settings.hostname << '\n'
        << "dhcp\t" << switchText(settings.dhcp) << '\n'
        << "ip\t" << settings.ip << '\n'
        << "netmask\t" << settings.netmask << '\n'
        << "router\t" << settings.router << Qt::endl;
    co_return ctl_exit::ok;
}

QCoro::Task<int> set(Network &network, OscRegistry &registry, NetworkChanges changes, QTextStream &out,
                     QTextStream &err, CtlTiming timing)
{
    const std::optional<NetworkSettings> read = co_await readOrSay(network, registry, err, timing);
    if (!read)
        co_return ctl_exit::noDevice;
    NetworkSettings settings = *read;
    // Each given value replaces the device's, and the rest stay as read, so the full set is always
    // sent.
    settings.hostname = changes.hostname.value_or(settings.hostname);
    settings.dhcp = changes.dhcp.value_or(settings.dhcp);
    settings.ip = changes.ip.value_or(settings.ip);
    settings.netmask = changes.netmask.value_or(settings.netmask);
    settings.router = changes.router.value_or(settings.router);

    if (const QStringList problems = errorLines(check(settings, changes)); !problems.isEmpty()) {
        for (const QString &problem : problems)
            err << problem << '\n';
        err.flush();
        // Invalid settings exit with the usage code, before anything is sent to the device.
        co_return ctl_exit::usage;
    }
    const int sent = network_apply::send(network, registry, settings);
    network.flushNow(); // the paced messages leave before the link is closed
    out << network_apply::summary(settings.dhcp, sent) << Qt::endl;
    // Exits 0 only when send reports every apply message as sent. Fewer means exit 1, after the
    // summary has been printed.
    co_return sent == kApplyMessageCount ? ctl_exit::ok : ctl_exit::noDevice;
}

} // namespace

QString networkUsage()
{
    return QStringLiteral(
        "  network show            the device's network settings: hostname, dhcp, ip, netmask, router\n"
        "                          (name and value, tab-separated)\n"
        "  network set [--hostname H] [--dhcp on|off] [--ip A] [--netmask M] [--router R]\n"
        "                          change them (the rest as the device has them) and apply\n");
}

bool networkOperandsFit(const QStringList &operands)
{
    if (operands.value(0) == QLatin1String("show"))
        return operands.size() == 1;
    // Anything other than show must parse as set.
    return parseSet(operands).has_value();
}

QCoro::Task<int> runNetworkCommand(Network &network, OscRegistry &registry, QStringList operands, QTextStream &out,
                                   QTextStream &err, CtlTiming timing)
{
    // Operands other than show reach set, which relies on networkOperandsFit having accepted them
    // before parseSet's result is dereferenced.
    if (operands[0] == QLatin1String("show"))
        co_return co_await show(network, registry, out, err, timing);
    co_return co_await set(network, registry, *parseSet(operands), out, err, timing);
}
