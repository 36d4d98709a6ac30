#pragma once
// Send 3 shares its frame store with send 1's rotation stage: while send 1 is turned away from its
// upright 180 degrees and send 3 is fed by a live input, the device disables send 3. The send-3 page
// is covered while that holds, and send 1's rotation panel warns about it beforehand.

#include "link/osc_value.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace rotation_lockout {

inline constexpr double kUprightRotation = 180;
inline constexpr double kRotationTolerance = 0.0001;
inline constexpr int kLockedSend = 3;
// The warning considers the inputs that share send 1's frame store; the lock-out all four.
inline constexpr int kWarningInputs = 3;
inline constexpr int kLockoutInputs = 4;

inline const QString kRotationAddress = QStringLiteral("/send/1/shape/rotation");
inline const QString kSend3InputAddress = QStringLiteral("/send/3/input");
inline QString inputConnectedAddress(int input) { return QStringLiteral("/input/%1/connected").arg(input); }

inline const QString kWarningTooltip = QStringLiteral("Adjusting rotation will disable Send 3.");
inline const QString kLockoutText = QStringLiteral("Send 3 disabled while Send 1 is rotated");

// A "connected" report read leniently: a bool as is, a number as non-zero, text "true", "t" or "1".
bool connectedFlag(const OscValue &value);
// Send 3's source: an int, a number truncated, or text parsed; nothing when it does not read.
std::optional<int> sourceNumber(const OscValue &value);

// What the device last said about the inputs of the rule. Unknown values never lock anything.
class State {
public:
    // Takes a report for one of the addresses below; false when the address is not one of them or
    // the report does not read.
    bool take(const QString &address, const OscArgs &args);

    void setRotation(double degrees) { _rotation = degrees; }
    void setSend3Source(int source) { _source = source; }
    void setInputConnected(int input, bool connected);

    bool warningShown() const { return _sourceIsLive(kWarningInputs); }
    bool lockoutShown() const;

    // The addresses each view follows and asks the device for.
    static QStringList warningAddresses();
    static QStringList lockoutAddresses();

private:
    bool _sourceIsLive(int inputs) const;

    double _rotation = kUprightRotation;
    int _source = 0;
    std::array<bool, kLockoutInputs> _connected{};
};

} // namespace rotation_lockout
