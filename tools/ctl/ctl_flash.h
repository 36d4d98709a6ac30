#pragma once
// delvoctl flash read ADDR LEN FILE: copies a range of the device's flash into a file.
// delvoctl usage: one line per flash region, tab-separated: name, used bytes, capacity in bytes.

#include "assets/nor_client.h"
#include "assets/region_usage.h"

#include <QCoroTask>
#include <QStringList>
#include <QTextStream>

#include <optional>

class Network;
class OscRegistry;

// A non-negative integer in decimal or 0x-hexadecimal.
std::optional<qint64> parseCtlInteger(const QString &text);

// "read ADDR LEN FILE" with ADDR and LEN integers.
bool flashOperandsFit(const QStringList &operands);

// Resolve with the exit code; failures are printed to err with the device's or the flash
// client's message.
QCoro::Task<int> runFlashCommand(Network &network, OscRegistry &registry, QStringList operands, NorTiming timing,
                                 QTextStream &out, QTextStream &err);
QCoro::Task<int> runUsageCommand(Network &network, OscRegistry &registry, RegionUsageTiming timing, QTextStream &out,
                                 QTextStream &err);
