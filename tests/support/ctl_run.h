#pragma once
// Runs delvoctl in-process with the given arguments and collects what it printed.

#include "ctl_command.h"
#include "test_support.h"

#include <QString>
#include <QStringList>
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
