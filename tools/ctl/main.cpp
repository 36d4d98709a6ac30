// delvoctl: the command-line tool on the controller's core, for automation and diagnosis.

#include "ctl_command.h"
#include "platform/app_version_label.h"
#include "support/console.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    setConsoleEnabled(qEnvironmentVariableIsSet("DELVOCTL_DEBUG")); // link diagnostics on request only
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        out << ctlUsage();
        return 0;
    }
    if (args.contains(QLatin1String("--version"))) {
        out << programVersionLine(QStringLiteral("delvoctl")) << '\n';
        return 0;
    }
    int code = 0;
    bool finished = false;
    const bool outIsTerminal = isatty(fileno(stdout)) == 1;
    QCoro::connect(runCtl(args, out, err, {}, nullptr, outIsTerminal), &app, [&](int result) {
        code = result;
        finished = true;
        QCoreApplication::exit(result);
    });
    // A command may finish before the loop runs (discover without a daemon), when exit() is a no-op.
    if (!finished)
        QCoreApplication::exec();
    return code;
}
