#pragma once
// delvoctl sprite: the sprites on the device, as the asset files page handles them.
//   sprite list                   one line per sprite, tab-separated: index, name, size in bytes, W x H
//   sprite upload IMAGE           convert an image file and upload it (a sprite of the same name is replaced)
//   sprite delete INDEX
//   sprite download INDEX FILE    the sprite as a PNG file
// Progress goes to stderr; failures print the same text the controller's notices show and exit with 1.

#include "assets/nor_client.h"

#include <QCoroTask>
#include <QStringList>
#include <QTextStream>

// Whether the operands (after "sprite") form one of the commands above.
bool spriteOperandsFit(const QStringList &operands);

// Runs a sprite command over a connected link; resolves with the exit code.
QCoro::Task<int> runSpriteCommand(NorClient nor, QStringList operands, QTextStream &out, QTextStream &err);
