// delvo-sim: a simulated DELVO on a UDP port, for trying the controller without hardware.

#include "sim_device.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("delvo-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated DELVO device speaking OSC over UDP"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("UDP port (0 picks a free one)."),
                                        QStringLiteral("N"), QStringLiteral("9000"));
    const QCommandLineOption bindOption(QStringLiteral("bind"), QStringLiteral("Address to listen on."),
                                        QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    parser.addOption(portOption);
    parser.addOption(bindOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "delvo-sim: invalid port %s\n", qPrintable(parser.value(portOption)));
        return 2;
    }
    QHostAddress bind;
    if (!bind.setAddress(parser.value(bindOption))) {
        std::fprintf(stderr, "delvo-sim: invalid address %s\n", qPrintable(parser.value(bindOption)));
        return 2;
    }

    SimDevice device;
    if (!device.start(quint16(port), bind)) {
        std::fprintf(stderr, "delvo-sim: cannot listen on %s:%u: %s\n", qPrintable(bind.toString()), port,
                     qPrintable(device.errorString()));
        return 1;
    }
    std::printf("delvo-sim listening on %s:%u\n", qPrintable(device.address().toString()), unsigned(device.port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
