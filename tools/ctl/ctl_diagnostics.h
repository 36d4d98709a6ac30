#pragma once
// delvoctl diagnostics [--raw]: the device's status report, put together from its chunks as the
// controller's diagnostics card does. Its colours are kept when stdout is a terminal or with
// --raw; otherwise every escape sequence is removed so the report reads well in a file or a pipe.
// No complete report within the wait (5 s) prints a message on stderr and exits with 1.

#include "ctl_command.h"

class Network;
class OscRegistry;

QString diagnosticsUsage();
bool diagnosticsOperandsFit(const QStringList &operands);
// Runs on a connected link; resolves with the exit code. outIsTerminal: stdout is a terminal.
QCoro::Task<int> runDiagnosticsCommand(Network &network, OscRegistry &registry, QStringList operands, bool outIsTerminal,
                                       std::chrono::milliseconds wait, QTextStream &out, QTextStream &err);
