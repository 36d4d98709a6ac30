#pragma once
// Runs delvoctl in-process with the given arguments and collects what it printed.

#include "ctl_command.h"
#include "test_support.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

struct CtlRun {
    int code = -1;
    QString out;
    QString err;
};

inline CtlRun runCtlWith(const QStringList &args, CtlTiming timing = {})
{
    CtlRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.code = runTask(runCtl(args, out, err, timing));
    out.flush();
    err.flush();
    return run;
}

// The same against the device listening on port of this machine.
inline CtlRun runCtlOn(quint16 port, QStringList args, CtlTiming timing = {})
{
    return runCtlWith(QStringList{QStringLiteral("--device"), QStringLiteral("127.0.0.1:%1").arg(port)} + args, timing);
}

// A path in dir for a command to read or write; with bytes, the file is written first (an empty
// path when it cannot be).
inline QString fileIn(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes = {})
{
    const QString path = dir.filePath(name);
    if (!bytes.isNull()) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(bytes);
    }
    return path;
}
