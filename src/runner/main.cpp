// DELVO Controller: the program. Parses the command line and hands over to the application.

#include "shell/entry_point.h"
#include "shell/guarded_application.h"

#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DELVO Controller"));
    QApplication::setOrganizationName(QStringLiteral("DELVO"));
    QApplication::setApplicationVersion(QStringLiteral(DELVO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Controller for the DELVO video processor"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption deviceOption(QStringLiteral("device"), QStringLiteral("Connect to the device at HOST[:PORT]."),
                                          QStringLiteral("HOST[:PORT]"));
    parser.addOption(deviceOption);
    const QCommandLineOption galleryOption(QStringLiteral("gallery"), QStringLiteral("Show the control gallery instead of the main window."));
    parser.addOption(galleryOption);
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                              QStringLiteral("Render the window to FILE (PNG) once it has settled, then quit."),
                                              QStringLiteral("FILE"));
    parser.addOption(screenshotOption);
    const QCommandLineOption pageOption(QStringLiteral("page"), QStringLiteral("Select this page at start, e.g. \"Send 2\" or \"OSC Log\"."),
                                        QStringLiteral("NAME"));
    parser.addOption(pageOption);
    const QCommandLineOption demoOption(QStringLiteral("demo"), QStringLiteral("Start in demo mode (no device)."));
    parser.addOption(demoOption);
    const QCommandLineOption defaultHostOption(QStringLiteral("default-host"),
                                               QStringLiteral("Host name tried when no device is found (default delvo.local)."),
                                               QStringLiteral("NAME"));
    parser.addOption(defaultHostOption);
    parser.process(app);

    AppOptions options;
    if (parser.isSet(deviceOption)) {
        options.device = parseEndpoint(parser.value(deviceOption));
        if (!options.device) {
            std::fprintf(stderr, "Invalid --device value: %s\n", qPrintable(parser.value(deviceOption)));
            return 2;
        }
    }
    options.gallery = parser.isSet(galleryOption);
    options.screenshot = parser.value(screenshotOption);
    options.page = parser.value(pageOption);
    options.demo = parser.isSet(demoOption);
    options.defaultHostName = parser.value(defaultHostOption);
    return runDelvoApp(options);
}
