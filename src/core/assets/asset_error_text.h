#pragma once
// The text form of a failed asset operation, as notices and delvoctl show it: "TimeoutException: "
// for a request the device never answered, "Exception: " for every other failure;
// an AssetNotice as its message alone.

#include "support/delvo_error.h"

#include <QString>

#include <exception>

// A failure the user is told about in plain words ("font store unreadable"), without the
// "Exception: " of an unexpected one.
class AssetNotice : public DelvoError {
public:
    using DelvoError::DelvoError;
};

QString assetErrorText(const std::exception &error);
