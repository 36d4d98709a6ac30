#pragma once

#include "support/delvo_error.h"

// Building an OSC message failed: invalid address or an argument the codec cannot encode.
class OscBuildError : public DelvoError {
public:
    using DelvoError::DelvoError;
};
