#pragma once
// The device's address space as the controller uses it: every top-level branch, which way its
// traffic goes, and what lives under it. Screens build their addresses from segments at run time,
// so this index is what a mistyped segment is checked against.

#include <QString>

#include <vector>

namespace address_space {

enum class Direction { both, sent, received };

struct Branch {
    QString prefix;      // ends with "/" for a subtree; otherwise the address itself or a subtree under it
    Direction direction;
    QString contents;    // one line
    // Used on demand: the link's handshake, or request and reply (catalog reads, uploads, a
    // firmware update), whose reply addresses are registered when the request is made. Opening the
    // pages need not touch it.
    bool onDemand = false;
    // The prefix follows a base address ("/dac/2/csc/r2r") instead of starting one.
    bool nested = false;
};

const std::vector<Branch> &branches();

// Whether the address lies under the branch.
bool contains(const Branch &branch, const QString &address);
// The top-level branch the address lies under (nested branches never count), or null.
const Branch *topLevelBranchOf(const QString &address);
// A setting of the device: what a parameter file may set and an undo may put back. Under a branch
// used both ways and not on demand; not a command (a reset, an asset or firmware operation, the
// link's handshake), not a reading, not the device's own information. The network settings are
// sent only, so they are not settings either: changing them moves the device away from the link.
bool isSetting(const QString &address);

} // namespace address_space
