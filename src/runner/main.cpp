// DELVO Controller: the program. Parses the command line and hands over to the application.

#include "platform/app_version_label.h"
#include "platform/third_party_licences.h"
#include "shell/entry_point.h"
#include "shell/guarded_application.h"

#include <QCommandLineParser>
#include <QDir>
#include <QIcon>

#include <cstdio>
#include <memory>

namespace {

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// --licences: where each third-party licence text is, as the licences page finds it; 1 when one
// of them cannot be shown (so a package's checks see a broken installation).
int printLicences()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    const auto folder = third_party_licences::findFolder(programFolder);
    if (!folder) {
        std::fprintf(stderr, "%s\n", qPrintable(third_party_licences::missingFolderNote(programFolder)));
        return 1;
    }
    int code = 0;
    for (const ThirdPartyLicence &licence : third_party_licences::all()) {
        const third_party_licences::Text text = third_party_licences::read(*folder, licence);
        if (!text.problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(text.problem));
            code = 1;
            continue;
        }
        std::printf("%s\t%s\n", qPrintable(licence.name), qPrintable(QDir(*folder).filePath(licence.fileName)));
    }
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Controller for the DELVO video processor"));
    // Every option is a long one; so Qt's own "-reverse" or "-platform" never reads as "-v" or "-h".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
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
    const QCommandLineOption licencesOption(QStringLiteral("licences"),
                                            QStringLiteral("Print where the licence text of each open-source part is, then quit."));
    parser.addOption(licencesOption);

    // --help, --version and --licences are answered without a window system, so they work on a
    // terminal with no display (over ssh, in a package's checks, when the build writes man pages).
    parser.parse(argumentsOf(argc, argv));
    const bool textOnly = parser.isSet(helpOption) || parser.isSet(QStringLiteral("help-all")) || parser.isSet(versionOption)
                       || parser.isSet(licencesOption);
    const std::unique_ptr<QCoreApplication> app =
        textOnly ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<GuardedApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("DELVO Controller"));
    QCoreApplication::setOrganizationName(QStringLiteral("DELVO"));
    QCoreApplication::setApplicationVersion(appVersionLabel(AppInfo::current()));
    parser.process(*app); // answers --help and --version here, and ends the program
    if (parser.isSet(licencesOption))
        return printLicences();

    // The desktop entry and the window's icon: how window systems and docks show the program.
    QGuiApplication::setDesktopFileName(QStringLiteral(DELVO_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/delvo-controller.svg")));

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
