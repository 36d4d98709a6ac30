#pragma once
// delvoctl lut ...: a send's colour page as a .cube file, and send 1's imported 3D LUT.
//   lut export --send N FILE.cube   the colour page of send N (1, 2 or 3) baked into a 33-point lattice
//   lut import FILE.cube            upload to send 1 and apply it (the grade wheels are bypassed)
//   lut status                      the active imported LUT's name, or "none"
//   lut clear                       drop the imported LUT (the grade wheels take over again)
// The steps and the messages are the colour card's. Failures print "import failed: …" or
// "export failed: …" on stderr and exit with 1.

#include "ctl_command.h"

class Network;
class OscRegistry;

QString lutUsage();
// Whether the operands (after "lut") name a subcommand with the operands it takes.
bool lutOperandsFit(const QStringList &operands);
// Runs on a connected link; resolves with the exit code.
QCoro::Task<int> runLutCommand(Network &network, OscRegistry &registry, QStringList operands, QTextStream &out,
                               QTextStream &err, CtlTiming timing);
