// delvo-sim: a simulated DELVO on a UDP port, for trying the controller without hardware.

#include "dns_sd_announcer.h"
#include "link/link_timing.h"
#include "nor_flash_file.h"
#include "platform/app_version_label.h"
#include "param_option.h"
#include "quit_on_signal.h"
#include "sim_device.h"
#include "sim_setup.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Prints the message to stderr and exits with status 2; every bad command-line value ends here,
// and because it never returns, callers need no value after it.
[[noreturn]] void usageError(const QString &what)
{
    std::fprintf(stderr, "delvo-sim: %s\n", qPrintable(what));
    std::exit(2);
}

// Parses the option's value as a double and exits through usageError unless it is a number from 0
// to 1 inclusive; the message names the option by its first name.
double probabilityOption(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    bool ok = false;
    const double p = parser.value(option).toDouble(&ok);
    if (!ok || p < 0 || p > 1)
        usageError(QStringLiteral("--%1 takes a probability from 0 to 1").arg(option.names().front()));
    return p;
}

// Accepts only a whole number from 0 to max; for example, --delay 70000 exceeds the 60000 limit
// and exits with status 2, and a negative or non-numeric value does the same.
int countOption(const QCommandLineParser &parser, const QCommandLineOption &option, int max)
{
    bool ok = false;
    const int n = parser.value(option).toInt(&ok);
    if (!ok || n < 0 || n > max)
        usageError(QStringLiteral("--%1 takes a whole number from 0 to %2").arg(option.names().front()).arg(max));
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    // The application object must exist before the parser processes its arguments and before the
    // device and its timers are created.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("delvo-sim"));
    QCoreApplication::setApplicationVersion(appVersionLabel(AppInfo::current()));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated DELVO device speaking OSC over UDP: handshake, parameters and queries, with faults on demand."));
    parser.addHelpOption();
    parser.addVersionOption();
    // Options given a default value always yield text, so the count and probability parsers below
    // never see an empty value from them.
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("UDP port; 0 picks a free one and prints it (default %1).").arg(link_limits::kDefaultDevicePort),
                                        QStringLiteral("N"), QString::number(link_limits::kDefaultDevicePort));
    const QCommandLineOption bindOption(QStringLiteral("bind"), QStringLiteral("Address to listen on (default 127.0.0.1)."),
                                        QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"), QStringLiteral("Print one line per received (<-) and sent (->) message."));
    const QCommandLineOption lossOption(QStringLiteral("loss"), QStringLiteral("Drop each datagram, either way, with probability P."),
                                        QStringLiteral("P"), QStringLiteral("0"));
    const QCommandLineOption delayOption(QStringLiteral("delay"), QStringLiteral("Send every datagram MS milliseconds late."),
                                         QStringLiteral("MS"), QStringLiteral("0"));
    const QCommandLineOption duplicateOption(QStringLiteral("duplicate"), QStringLiteral("Send each datagram twice with probability P."),
                                             QStringLiteral("P"), QStringLiteral("0"));
    const QCommandLineOption silentAfterOption(QStringLiteral("silent-after"), QStringLiteral("Stop answering S seconds after start."),
                                               QStringLiteral("S"));
    const QCommandLineOption floodOption(QStringLiteral("flood"), QStringLiteral("Answer each \"/sync\" with N extra messages at once."),
                                         QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the random faults (default 1)."),
                                        QStringLiteral("N"), QStringLiteral("1"));
    parser.addOptions({portOption, bindOption, verboseOption, lossOption, delayOption, duplicateOption, silentAfterOption,
                       floodOption, seedOption});
    const QCommandLineOption rebootOption(QStringLiteral("reboot-ms"),
                                          QStringLiteral("After a firmware image is accepted, stay silent MS milliseconds to reboot (default 5000)."),
                                          QStringLiteral("MS"), QStringLiteral("5000"));
    const QCommandLineOption chunkSizeOption(QStringLiteral("chunk-size"),
                                             QStringLiteral("Firmware chunk size granted in \"/firmware/ack_begin\"; 0 or less is sent as it is, to try "
                                                            "a controller's refusal; \"none\" grants nothing (default 4096)."),
                                             QStringLiteral("N"), QStringLiteral("4096"));
    const QCommandLineOption noLiveOption(QStringLiteral("no-live"),
                                          QStringLiteral("Keep inputs as they are; by default input 4 connects and disconnects and input 1 changes frame rate."));
    const QCommandLineOption liveOption(QStringLiteral("live-ms"), QStringLiteral("Make one live change every MS milliseconds (default 8000)."),
                                        QStringLiteral("MS"), QStringLiteral("8000"));
    parser.addOptions({rebootOption, chunkSizeOption, noLiveOption, liveOption});
    const QCommandLineOption announceOption(
        QStringLiteral("announce"),
        QStringLiteral("Announce the device by DNS-SD as NAME (service _delvo._udp on its port) through the Avahi daemon, "
                       "so controllers find it; use with --bind 0.0.0.0 to be reachable from other machines. Without a "
                       "daemon the device runs unannounced."),
        QStringLiteral("NAME"));
    parser.addOption(announceOption);
    const QCommandLineOption flashOption(QStringLiteral("flash"),
                                         QStringLiteral("Keep the 16 MiB flash in FILE between runs; a new file starts as the seeded flash."),
                                         QStringLiteral("FILE"));
    const QCommandLineOption blankFlashOption(QStringLiteral("blank-flash"),
                                              QStringLiteral("Start a new flash erased instead of with the seeded fonts, sprites and presets."));
    parser.addOptions({flashOption, blankFlashOption});
    const QCommandLineOption paramOption(
        QStringLiteral("param"),
        QStringLiteral("Start with this value at ADDRESS instead of the built-in one, e.g. /send/2/input=5 or "
                       "/input/1/label=s:Stage (values: true/false, numbers, text; s: keeps text). Repeatable."),
        QStringLiteral("ADDRESS=VALUE[,VALUE...]"));
    parser.addOption(paramOption);
    // process answers --help and --version itself and exits on unknown options, before any value
    // is read.
    parser.process(app);

    const QString announceName = parser.value(announceOption);
    // The limit is on UTF-8 bytes, so a name with non-ASCII characters reaches it in fewer
    // characters; isSet tells an empty name apart from an absent option.
    if (parser.isSet(announceOption) && (announceName.isEmpty() || announceName.toUtf8().size() > 63))
        usageError(QStringLiteral("--announce takes a name of 1 to 63 bytes")); // one DNS label

    // Port 0 is accepted here; the port printed later comes from the device rather than from this
    // value.
    const int port = countOption(parser, portOption, 65535);
    QHostAddress bind;
    // setAddress takes only a literal IPv4 or IPv6 address, so a host name is refused.
    if (!bind.setAddress(parser.value(bindOption)))
        usageError(QStringLiteral("invalid address %1").arg(parser.value(bindOption)));

    SimFaults faults;
    faults.loss = probabilityOption(parser, lossOption);
    faults.duplicate = probabilityOption(parser, duplicateOption);
    faults.delayMs = countOption(parser, delayOption, 60000);
    faults.flood = countOption(parser, floodOption, 100000);
    // Read only when given: the option has no default, so without it silentAfterMs keeps the value
    // SimFaults gives it.
    if (parser.isSet(silentAfterOption))
        faults.silentAfterMs = countOption(parser, silentAfterOption, 86400) * 1000;

    SimSetup setup;
    setup.firmware.rebootTime = std::chrono::milliseconds(countOption(parser, rebootOption, 600000));
    // "none" clears the grant so that no chunk size is offered; any other text must parse as an
    // int.
    if (parser.value(chunkSizeOption) == QLatin1String("none")) {
        setup.firmware.grantedChunkBytes.reset();
    } else {
        bool chunkOk = false;
        setup.firmware.grantedChunkBytes = parser.value(chunkSizeOption).toInt(&chunkOk);
        // Only an upper bound is checked: zero and negative values are accepted and sent as they
        // are, as the help text describes.
        if (!chunkOk || *setup.firmware.grantedChunkBytes > 65000)
            usageError(QStringLiteral("--chunk-size takes a whole number up to 65000, or none"));
    }
    setup.liveChanges = !parser.isSet(noLiveOption);
    // std::max raises a period of 0 to 1 ms, so the live-change timer never gets a zero interval.
    setup.liveChangePeriod = std::chrono::milliseconds(std::max(1, countOption(parser, liveOption, 3600000)));
    setup.flash.path = parser.value(flashOption);
    setup.flash.seed = !parser.isSet(blankFlashOption);

    SimDevice device;
    // Installing the services may open the flash file; a FlashFileError ends the program with
    // status 1 rather than the usage status 2.
    try {
        installDeviceServices(device, setup);
    } catch (const FlashFileError &e) {
        std::fprintf(stderr, "delvo-sim: cannot use the flash file: %s\n", e.what());
        return 1;
    }
    // Each --param is parsed and set in command-line order after the services are installed and
    // before the device starts; the first one that does not parse ends the program.
    for (const QString &text : parser.values(paramOption)) {
        const std::optional<ParamOption> param = parseParamOption(text);
        if (!param)
            usageError(QStringLiteral("--param takes ADDRESS=VALUE[,VALUE...], not %1").arg(text));
        device.setDefaultValue(param->address, param->args);
    }
    device.setVerbose(parser.isSet(verboseOption));
    // If the UDP socket cannot be bound, the program prints the device's error string and exits
    // with status 1.
    if (!device.start(quint16(port), bind)) {
        std::fprintf(stderr, "delvo-sim: cannot listen on %s:%d: %s\n", qPrintable(bind.toString()), port,
                     qPrintable(device.errorString()));
        return 1;
    }
    // Faults are set only after a successful start; the seed is limited to 0..INT32_MAX and passed
    // on as unsigned.
    device.setFaults(faults, unsigned(countOption(parser, seedOption, INT32_MAX)));
    // The printed port is the device's own, so with --port 0 it shows the port actually chosen;
    // flushing makes the line appear at once when stdout is a pipe.
    std::printf("delvo-sim listening on %s:%u\n", qPrintable(device.address().toString()), unsigned(device.port()));
    std::fflush(stdout);

    // The announcer exists only with --announce, and its notices go to stderr.
    std::unique_ptr<DnsSdAnnouncer> announcer;
    if (parser.isSet(announceOption)) {
        announcer = std::make_unique<DnsSdAnnouncer>(announceName, device.port());
        QObject::connect(announcer.get(), &DnsSdAnnouncer::notice,
                         [](const QString &line) { std::fprintf(stderr, "delvo-sim: %s\n", qPrintable(line)); });
        announcer->start();
    }
    // quitOnSignal lives until exec returns, covering the whole event loop.
    const QuitOnSignal quitOnSignal;
    return QCoreApplication::exec();
}
