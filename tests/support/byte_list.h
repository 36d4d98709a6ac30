#pragma once
// Bytes written out as numbers, for fixtures where each byte has a meaning: bytesOf({0x53, 255, 16}).

#include <QByteArray>

#include <initializer_list>

inline QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}
