#pragma once
// One step of the undo journal: what one gesture, load or device command changed, as the values
// before and after for every address it touched.

#include "link/osc_value.h"

#include <QString>

#include <vector>

struct UndoChange {
    QString address;
    OscArgs before; // empty: nothing was known, so undo leaves the address alone
    OscArgs after;
};

struct UndoStep {
    enum class Kind {
        values,   // the controller sent every after value itself
        snapshot, // the device changed the values from one command; after is read when undone
        barrier,  // something the device cannot take back (a flash write, a firmware update)
    };
    Kind kind = Kind::values;
    QString label; // given by the gesture, the load or the command; empty: told by its changes
    std::vector<UndoChange> changes;
};
