#pragma once
// The send a control belongs to, read from its address path: the digit right after the first
// "send/" ("send/2/shape" is send 2), 1 when the path names no send.

#include <QString>

int sendNumberOf(const QString &path);
