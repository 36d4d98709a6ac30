/*
 * Keeps one layer cell's controls and turns each change into device messages, recording every
 * alpha, key and blend value it sends in a PendingEchoes list for that leaf. Setters and
 * setCrossfader update the fields, build messages with _message and pass them through _note.
 * applyReport later parses a device value, drops it if it matches a pending echo, and otherwise
 * folds it into the fields, scaling alpha back through the crossfader weight.
 */
#include "overlay_compact_state.h"

#include "mixer_protocol.h"

#include <algorithm>
#include <cmath>

using namespace mixer_protocol;

namespace {

// Reals travel as 32-bit floats: an echo comes back this close to what was sent.
constexpr double kEchoTolerance = 1e-6;

} // namespace

void OverlayCompactState::PendingEchoes::note(double sent)
{
    _values.push_back(sent);
    // At most kMaxPending values are kept and the 33rd drops the oldest, so a leaf the device
    // never echoes cannot grow without bound.
    if (_values.size() > kMaxPending)
        _values.pop_front();
}

bool OverlayCompactState::PendingEchoes::take(double reported)
{
    for (auto it = _values.begin(); it != _values.end(); ++it) {
        if (std::abs(*it - reported) <= kEchoTolerance) {
            // A match also forgets every older value: after sending 0.2, 0.4 and 0.6, a report of
            // 0.4 leaves only 0.6 pending.
            _values.erase(_values.begin(), it + 1);
            return true;
        }
    }
    return false;
}

OverlayCompactState::OverlayCompactState(int send, int layer, double crossfaderAlpha, bool grouped)
    : _send(send), _layer(layer), _crossfaderAlpha(std::clamp(crossfaderAlpha, 0.0, 1.0)), _grouped(grouped)
{
}

double OverlayCompactState::effectiveAlpha() const { return _grouped ? _crossfaderAlpha : _ownAlpha; }

bool OverlayCompactState::isEnabled() const
{
    // While grouped with the crossfader at 0 and both keys at 0, the layer is switched off.
    return effectiveAlpha() > kActiveEpsilon || _keyY > kActiveEpsilon || _keyC > kActiveEpsilon;
}

int OverlayCompactState::blend() const
{
    if (_keyY <= kActiveEpsilon && _keyC <= kActiveEpsilon)
        return kBlendNone;
    return _reverse ? kBlendReversed : kBlendKey;
}

OscMessage OverlayCompactState::_message(const QString &leaf, OscValue value) const
{
    return {pipAddress(_send, _layer, leaf), {std::move(value)}};
}

QList<OscMessage> OverlayCompactState::allMessages() const
{
    // Keys are held as reals but sent rounded to integers, so 12.6 goes out as 13.
    return {_message(kEnabled, isEnabled()), _message(kBlend, blend()), _message(kAlpha, effectiveAlpha()),
            _message(kKeyY, int(std::lround(_keyY))), _message(kKeyC, int(std::lround(_keyC)))};
}

QList<OscMessage> OverlayCompactState::_sendAll() { return _note(allMessages()); }

QList<OscMessage> OverlayCompactState::_note(const QList<OscMessage> &messages)
{
    const std::pair<const QString &, PendingEchoes OverlayCompactState::*> leaves[] = {
        {kAlpha, &OverlayCompactState::_alphaEchoes},
        {kKeyY, &OverlayCompactState::_keyYEchoes},
        {kKeyC, &OverlayCompactState::_keyCEchoes},
        {kBlend, &OverlayCompactState::_blendEchoes},
    };
    for (const OscMessage &m : messages) {
        for (const auto &[leaf, echoes] : leaves) {
            // The leading slash stops a leaf from matching the tail of a longer leaf name; enabled
            // has no echo list and is never noted.
            if (m.address.endsWith(u'/' + leaf))
                (this->*echoes).note(m.args.value(0).toDouble());
        }
    }
    return messages;
}

QList<OscMessage> OverlayCompactState::setOwnAlpha(double alpha)
{
    if (std::isfinite(alpha))
        _ownAlpha = std::clamp(alpha, 0.0, 1.0);
    return _sendAll();
}

QList<OscMessage> OverlayCompactState::setKeyY(double key)
{
    if (std::isfinite(key))
        _keyY = std::clamp(key, 0.0, kMaxKeyY);
    return _sendAll();
}

QList<OscMessage> OverlayCompactState::setKeyC(double key)
{
    if (std::isfinite(key))
        _keyC = std::clamp(key, 0.0, kMaxKeyC);
    return _sendAll();
}

QList<OscMessage> OverlayCompactState::setReverse(bool reverse)
{
    _reverse = reverse;
    return _sendAll();
}

QList<OscMessage> OverlayCompactState::setCrossfader(double crossfaderAlpha, bool grouped)
{
    // A non-finite weight keeps the current one, so only a membership change can then produce
    // messages.
    const double alpha = std::isfinite(crossfaderAlpha) ? std::clamp(crossfaderAlpha, 0.0, 1.0) : _crossfaderAlpha;
    const bool membershipChanged = grouped != _grouped;
    const bool weightChanged = std::abs(alpha - _crossfaderAlpha) > kActiveEpsilon;
    _grouped = grouped;
    // Below the threshold the stored weight is left as it is, so slow drift adds up: with 0.5
    // stored, 0.50005 sends nothing, but a later 0.5002 does.
    if (membershipChanged || weightChanged)
        _crossfaderAlpha = alpha;
    if (membershipChanged)
        return _sendAll();
    if (weightChanged)
        return _note({_message(kEnabled, isEnabled()), _message(kAlpha, effectiveAlpha())});
    return {};
}

std::optional<double> OverlayCompactState::reportedNumber(const OscArgs &args)
{
    if (args.isEmpty())
        return std::nullopt;
    const OscValue &value = args.first();
    double number = 0;
    if (value.isNumber()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.stringIf()->trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Text is trimmed before parsing, so " 0.5 " reads as 0.5; infinities and NaN are rejected
    // whether they came as numbers or text.
    return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

bool OverlayCompactState::_applyAlpha(double reported)
{
    reported = std::clamp(reported, 0.0, 1.0);
    _reportedAlpha = reported;
    // The report is recorded before the echo check, so the last reported value is kept even when
    // it is an echo.
    if (_alphaEchoes.take(reported))
        return false;
    if (std::abs(reported - effectiveAlpha()) <= kReportedAlphaTolerance)
        return false; // the device confirming what the cell shows
    if (_crossfaderAlpha <= kActiveEpsilon)
        return false; // nothing to scale the report back by
    // Dividing by the weight gives the own opacity: a weight of 0.5 and a report of 0.3 give 0.6,
    // and any quotient above 1 is clamped.
    const double own = std::clamp(reported / _crossfaderAlpha, 0.0, 1.0);
    const bool changed = own != _ownAlpha;
    _ownAlpha = own;
    return changed;
}

bool OverlayCompactState::applyReport(const QString &leaf, const OscArgs &args)
{
    // "enabled" follows from the other four; the device's word for it changes nothing here.
    const std::optional<double> number = reportedNumber(args);
    if (!number)
        return false;
    const auto takeKey = [](double reported, double max, double &key, double &last, PendingEchoes &echoes) {
        reported = std::clamp(reported, 0.0, max);
        last = reported;
        if (echoes.take(reported))
            return false;
        if (std::abs(reported - key) <= kActiveEpsilon)
            return false;
        key = reported;
        return true;
    };
    if (leaf == kAlpha)
        return _applyAlpha(*number);
    if (leaf == kKeyY)
        return takeKey(*number, kMaxKeyY, _keyY, _reportedKeyY, _keyYEchoes);
    if (leaf == kKeyC)
        return takeKey(*number, kMaxKeyC, _keyC, _reportedKeyC, _keyCEchoes);
    if (leaf == kBlend) {
        // Clamped to 0..2 and rounded, so 1.6 reads as reversed and -1 as none.
        const int blend = int(std::lround(std::clamp(*number, 0.0, double(kBlendReversed))));
        if (_blendEchoes.take(blend))
            return false;
        const bool reverse = blend == kBlendReversed;
        // A blend report sets only the key direction and leaves the keys alone; a change in the
        // reported code alone still counts as a change.
        const bool changed = blend != _reportedBlend || reverse != _reverse;
        _reportedBlend = blend;
        _reverse = reverse;
        return changed;
    }
    return false;
}
