#pragma once
// A flash operation the device refused or answered with nonsense, or a range the flash cannot hold.
// Users see it as assetErrorText gives it: "Exception: " + message.

#include "support/delvo_error.h"

class FlashError : public DelvoError {
public:
    using DelvoError::DelvoError;
};
