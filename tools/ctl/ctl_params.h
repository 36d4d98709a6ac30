#pragma once
// delvoctl params diff FILE: what loading a parameter file would change on the device. Every address
// of the file is asked for with a query (nothing on the device changes); one line per address whose
// value would change (ADDRESS, OLD, NEW tab-separated, "-" for one the device did not answer), then a
// summary line.

#include "ctl_command.h"

class Network;
class OscRegistry;

QString paramsUsage();
bool paramsOperandsFit(const QStringList &operands);
QCoro::Task<int> runParamsCommand(Network &network, OscRegistry &registry, QStringList operands, QTextStream &out,
                                  QTextStream &err, CtlTiming timing);
