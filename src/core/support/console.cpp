/*
 * Writes each diagnostic line to the installed capture handler if there is one, else to stderr
 * when enabled; captures nest by saving and restoring the previous handler.
 */
#include "console.h"

#include <cstdio>
#include <utility>

namespace {
bool g_enabled = true;
std::function<void(const QString &)> g_handler;
} // namespace

void consoleLine(const QString &line)
{
    // The handler is checked before the enabled flag, so capture works while output is disabled.
    if (g_handler) {
        g_handler(line);
        return;
    }
    if (!g_enabled)
        return;
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
    std::fputc('\n', stderr);
}

void setConsoleEnabled(bool enabled) { g_enabled = enabled; }

ConsoleCapture::ConsoleCapture(std::function<void(const QString &)> handler)
    : _previous(std::exchange(g_handler, std::move(handler))) {}

ConsoleCapture::~ConsoleCapture() { g_handler = std::move(_previous); }
