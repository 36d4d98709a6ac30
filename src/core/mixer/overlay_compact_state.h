#pragma once
// One mixer cell's layer controls (layer p over send s): the cell's own opacity, its luma and
// chroma keys and the key's direction, what each change sends to the device and in which order,
// and how the device's reports update it. While the cell is in an A/B group the crossfader's
// weight stands in for its own opacity.

#include "link/osc_value.h"

#include <deque>
#include <optional>

class OverlayCompactState {
public:
    OverlayCompactState(int send, int layer, double crossfaderAlpha = 1.0, bool grouped = false);

    int send() const { return _send; }
    int layer() const { return _layer; }
    double ownAlpha() const { return _ownAlpha; }
    double keyY() const { return _keyY; }
    double keyC() const { return _keyC; }
    bool reverse() const { return _reverse; }
    int reportedBlend() const { return _reportedBlend; }
    double crossfaderAlpha() const { return _crossfaderAlpha; }
    bool isGrouped() const { return _grouped; }

    // The opacity the layer gets: the crossfader's while grouped, else the cell's own.
    double effectiveAlpha() const;
    // On when any of opacity or keys is above the off threshold.
    bool isEnabled() const;
    // No key while both keys are off; else the key, reversed or not.
    int blend() const;

    // Everything, in the order the device takes it: enabled, blend, alpha, Y key, C key.
    QList<OscMessage> allMessages() const;

    // The user's changes, clamped to their ranges; each returns what to send (everything).
    QList<OscMessage> setOwnAlpha(double alpha);
    QList<OscMessage> setKeyY(double key);
    QList<OscMessage> setKeyC(double key);
    QList<OscMessage> setReverse(bool reverse);

    // The mixer's new weight and membership: a membership change sends everything, a weight
    // change alone sends enabled and alpha, a change too small to matter nothing.
    QList<OscMessage> setCrossfader(double crossfaderAlpha, bool grouped);

    // A report for one of the five leaves. True when something the controls show changed.
    bool applyReport(const QString &leaf, const OscArgs &args);

    // A report's number: a number as it is, text parsed; nothing for anything else, for text that
    // is no number, and for values that are not finite.
    static std::optional<double> reportedNumber(const OscArgs &args);

private:
    // What the cell sent for one leaf and the device has not echoed yet. The device reports back
    // every value it takes, in order; an echo that arrives after a newer value went out must not
    // pull the cell back to the older one.
    class PendingEchoes {
    public:
        static constexpr std::size_t kMaxPending = 32; // a device that never echoes
        void note(double sent);
        // True (and the echo, with any older ones, forgotten) when reported is one of them.
        bool take(double reported);

    private:
        std::deque<double> _values;
    };

    OscMessage _message(const QString &leaf, OscValue value) const;
    QList<OscMessage> _sendAll();
    QList<OscMessage> _note(const QList<OscMessage> &messages);
    bool _applyAlpha(double reported);

    int _send;
    int _layer;
    double _ownAlpha = 0;
    double _keyY = 0;
    double _keyC = 0;
    bool _reverse = false;
    int _reportedBlend = 0;
    double _reportedAlpha = 0;
    double _reportedKeyY = 0;
    double _reportedKeyC = 0;
    double _crossfaderAlpha;
    bool _grouped;
    PendingEchoes _alphaEchoes, _keyYEchoes, _keyCEchoes, _blendEchoes;
};
