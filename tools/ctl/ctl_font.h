#pragma once
// delvoctl font ...: list the device's fonts, upload a TrueType file, delete one, download one.
//   font list                                       index, family, size, variant (tab-separated)
//   font upload FILE.ttf [--family F] [--variant V]  names default to those proposed from the file name
//   font delete INDEX
//   font download INDEX FILE

#include "ctl_command.h"

class Network;
class OscRegistry;

QString fontUsage();
// Whether the operands (after "font") name a subcommand with the operands it takes.
bool fontOperandsFit(const QStringList &operands);
// Runs on a connected link; resolves with the exit code.
QCoro::Task<int> runFontCommand(Network &network, OscRegistry &registry, QStringList operands, QTextStream &out,
                                QTextStream &err, CtlTiming timing);
