#pragma once
// delvoctl firmware update IMAGE: checks the image and sends it to the device, which reboots into
// it. Progress goes to stderr; a failure prints the transfer's message and exits with 1.

#include "firmware/firmware_timing.h"

#include <QCoroTask>
#include <QStringList>
#include <QTextStream>

class Network;
class OscRegistry;

// "update IMAGE".
bool firmwareOperandsFit(const QStringList &operands);

QCoro::Task<int> runFirmwareCommand(Network &network, OscRegistry &registry, QStringList operands,
                                    FirmwareTiming timing, QTextStream &out, QTextStream &err);
