#pragma once
// A flash operation the device refused or answered with nonsense, or a range the flash cannot hold.
// Its text form, as users see it, is "Exception: " + message.

#include "link/osc_error.h"

class FlashError : public DelvoError {
public:
    using DelvoError::DelvoError;
    QString displayText() const { return QStringLiteral("Exception: ") + message(); }
};
