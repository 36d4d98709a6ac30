/*
 * Turns an exception that escaped every handler into one console line holding a prefix, the
 * exception's text and a backtrace from execinfo. The two report functions differ only in their
 * prefix.
 */
#include "error_hooks.h"

#include "support/console.h"
#include "support/delvo_error.h"

#include <QStringList>

#include <execinfo.h>

#include <cstdlib>
#include <memory>

QString errorText(std::exception_ptr error)
{
    try {
        // Rethrowing recovers the exception's type. DelvoError is caught before std::exception,
        // which it derives from, so its QString message is used rather than what().
        std::rethrow_exception(error);
    } catch (const DelvoError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QString currentStackTrace()
{
    void *frames[64];
    // At most 64 frames are captured; deeper stacks are cut off.
    const int count = backtrace(frames, 64);
    // backtrace_symbols returns one malloc'd block freed with free; if it returns null, each frame
    // prints as "?".
    std::unique_ptr<char *, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    QStringList lines;
    for (int i = 1; i < count; ++i) // skip this function
        lines << QStringLiteral("#%1 %2").arg(i - 1).arg(symbols ? QString::fromLocal8Bit(symbols.get()[i]) : QStringLiteral("?"));
    return lines.join(QLatin1Char('\n'));
}

void reportZoneError(std::exception_ptr error)
{
    consoleLine(QStringLiteral("Uncaught zone error: ") + errorText(error) + QLatin1Char('\n') + currentStackTrace());
}

void reportPlatformError(std::exception_ptr error)
{
    consoleLine(QStringLiteral("Uncaught platform error: ") + errorText(error) + QLatin1Char('\n') + currentStackTrace());
}
