#include "console.h"

#include <cstdio>

namespace {
bool g_enabled = true;
}

void consoleLine(const QString &line)
{
    if (!g_enabled)
        return;
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
    std::fputc('\n', stderr);
}

void setConsoleEnabled(bool enabled) { g_enabled = enabled; }
