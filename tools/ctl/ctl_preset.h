#pragma once
// delvoctl preset ...: the device's presets by slot or name. No questions are asked: a load of a
// full-system preset goes ahead as asked.
//   preset list                  slot, name, size, path or "full system" (tab-separated)
//   preset upload FILE.spre      replaces the preset of the same name, else takes the first free slot
//   preset download SLOT FILE
//   preset load NAME | save NAME | rename OLD NEW | delete NAME

#include "ctl_command.h"

class Network;
class OscRegistry;

QString presetUsage();
bool presetOperandsFit(const QStringList &operands);
QCoro::Task<int> runPresetCommand(Network &network, OscRegistry &registry, QStringList operands, QTextStream &out,
                                  QTextStream &err, CtlTiming timing);
