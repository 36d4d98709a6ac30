/*
 * Runs a job between the host's progress open and close, catching its error so the display closes
 * either way. It then reports the outcome as a notice only if the host still exists.
 */
#include "progress_host.h"

#include "asset_error_text.h"

#include "registry/request_reply.h"
#include "support/delvo_error.h"

QString flowErrorText(std::exception_ptr error)
{
    try {
        // Rethrowing is the only way to learn what type an exception_ptr holds.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return assetErrorText(e);
    } catch (...) {
        return QStringLiteral("Exception: unknown error");
    }
}

QCoro::Task<bool> withProgress(ProgressHost &host, QString title, ProgressJob job)
{
    host.openProgress(title);
    std::exception_ptr error;
    try {
        co_await job([&host](double fraction) { host.setProgress(fraction); });
    } catch (...) {
        error = std::current_exception();
    }
    host.closeProgress();
    if (host.isAlive()) {
        if (error)
            host.showNotice(title + QStringLiteral(" failed: ") + flowErrorText(error), false);
        else
            host.showNotice(title + QStringLiteral(" — done"), true);
    }
    co_return !error;
}
