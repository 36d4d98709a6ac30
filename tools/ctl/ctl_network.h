#pragma once
// delvoctl network ...: the device's own network configuration, as the "Network Setup" card edits it.
//   network show      one line per setting as the device reports it: name, a tab, the value
//   network set [--hostname H] [--dhcp on|off] [--ip A] [--netmask M] [--router R]
// set takes what it is not given from the device's report, checks the result as the card does
// (an address given here is checked even while DHCP is on), prints the card's messages on stderr
// with exit 2 when something is invalid, else sends the settings and "/network/apply" and prints
// the card's summary ("Applied static network settings - sent 6/6 OSC").

#include "ctl_command.h"

class Network;
class OscRegistry;

QString networkUsage();
bool networkOperandsFit(const QStringList &operands);
QCoro::Task<int> runNetworkCommand(Network &network, OscRegistry &registry, QStringList operands, QTextStream &out,
                                   QTextStream &err, CtlTiming timing);
