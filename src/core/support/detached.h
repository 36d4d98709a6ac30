#pragma once
// Starts a coroutine nobody awaits. An error escaping it is reported as an uncaught zone error
// instead of vanishing with the task.

#include "support/error_hooks.h"

#include <QCoroTask>

inline void runDetached(QCoro::Task<> task)
{
    [](QCoro::Task<> t) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            reportZoneError(std::current_exception());
        }
    }(std::move(task));
}
