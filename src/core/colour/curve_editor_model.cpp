/*
 * Keeps four channels of curve slots and rebuilds a spline for each after every change to them, so
 * each method that writes slots ends in rebuild. Pointer edits go through forEdited, which writes
 * only the current channel when unlinked and all four channels when linked. Linking first copies Y
 * into R, G and B so that those shared slot indices start out equal. Device updates come in
 * through receive and are refused while a gesture is in progress. curveSend turns the state into
 * OSC messages built from each channel's sorted x, y pairs.
 */
#include "curve_editor_model.h"

#include <algorithm>

using tone_curve_protocol::channelLeaf;

CurveEditorModel::CurveEditorModel(int slotCount)
    : _slots{CurveSlots(slotCount), CurveSlots(slotCount), CurveSlots(slotCount), CurveSlots(slotCount)}
{
    // Every channel starts with its two end points, so rebuild gives each channel a straight
    // two-point spline straight away.
    rebuild();
}

const MonotonicSpline *CurveEditorModel::spline(CurveChannel c) const
{
    const auto &s = _splines[index(c)];
    return s ? &*s : nullptr;
}

CurveSend CurveEditorModel::curveSend() const
{
    auto message = [this](CurveChannel c) { return OscMessage{channelLeaf(c), channel(c).args()}; };
    // While linked, the bundle carries R, G and B in that order and never Y itself.
    if (_linked)
        return {CurveSend::Kind::bundle, {message(CurveChannel::R), message(CurveChannel::G), message(CurveChannel::B)}};
    if (_current == CurveChannel::Y)
        return {};
    return {CurveSend::Kind::single, {message(_current)}};
}

void CurveEditorModel::reset()
{
    for (CurveSlots &s : _slots)
        s.reset();
    // Old slot indices may now name free slots, so the selection is dropped before anything can
    // drag it.
    _selected.reset();
    rebuild();
}

void CurveEditorModel::setLinked(bool linked)
{
    _linked = linked;
    // Only linking copies; unlinking leaves the four channels as they stand, to be edited
    // separately from then on.
    if (linked) {
        for (CurveChannel c : {CurveChannel::R, CurveChannel::G, CurveChannel::B})
            _slots[index(c)] = channel(CurveChannel::Y);
        _current = CurveChannel::Y;
    }
    rebuild();
}

ChannelTap CurveEditorModel::tapChannel(CurveChannel c)
{
    // While linked, only Y can become current. Every other tap leaves _current unchanged.
    if (_linked && c != CurveChannel::Y)
        return ChannelTap::linkHint;
    _current = c;
    return ChannelTap::switched;
}

template <typename F>
void CurveEditorModel::forEdited(F f)
{
    if (!_linked) {
        f(_slots[index(_current)]);
        return;
    }
    for (CurveSlots &s : _slots)
        f(s);
}

void CurveEditorModel::press(QPointF p)
{
    _interacting = true;
    // Hit testing looks only at the current channel; the slot index it finds is then written in
    // every channel forEdited touches.
    const CurveSlots &mine = channel(_current);
    // Slot order, not distance, decides: if slots 3 and 5 both lie within the radius, slot 3 is
    // grabbed even when 5 is nearer.
    _selected = mine.firstWithin(p, kGrabRadius);
    if (!_selected) {
        // With no free slot, _selected stays empty and every drag of this gesture returns false.
        _selected = mine.firstFree();
        if (_selected)
            forEdited([&](CurveSlots &s) { s.set(*_selected, p); });
    }
    rebuild();
}

bool CurveEditorModel::drag(QPointF p)
{
    if (!_selected)
        return false;
    // A pointer outside the plot pins the point to its edge, e.g. (1.2, -0.1) becomes (1, 0).
    const QPointF clamped(std::clamp(p.x(), 0.0, 1.0), std::clamp(p.y(), 0.0, 1.0));
    forEdited([&](CurveSlots &s) { s.set(*_selected, clamped); });
    rebuild();
    return true;
}

bool CurveEditorModel::longPress(QPointF down)
{
    const std::optional<int> slot = channel(_current).nearestWithin(down, kGrabRadius);
    // This uses nearestWithin rather than firstWithin. Slots 0 and 1 are refused wherever they
    // have been moved, so a curve keeps its two end slots.
    if (!slot || *slot <= 1)
        return false;
    forEdited([&](CurveSlots &s) { s.free(*slot); });
    // A freed point is not dragged back into existence by the rest of the gesture.
    if (_selected == slot)
        _selected.reset();
    rebuild();
    return true;
}

void CurveEditorModel::release()
{
    _interacting = false;
    // No point changes here, so no rebuild is needed.
    _selected.reset();
}

bool CurveEditorModel::receive(CurveChannel c, const OscArgs &args)
{
    // assign returns false without writing, so a refused message leaves the splines as they were.
    if (_interacting || !_slots[index(c)].assign(args))
        return false;
    // After R and G have arrived equal, a matching B makes Y a copy of R. A message for Y never
    // changes R, G or B.
    if (c != CurveChannel::Y) {
        const CurveSlots &r = channel(CurveChannel::R);
        if (r.sameAs(channel(CurveChannel::G), kEqualChannelTolerance)
            && r.sameAs(channel(CurveChannel::B), kEqualChannelTolerance))
            _slots[index(CurveChannel::Y)] = r;
    }
    rebuild();
    return true;
}

std::optional<int> CurveEditorModel::addPoint(QPointF p)
{
    const std::optional<int> slot = channel(CurveChannel::Y).firstFree();
    if (!slot)
        return std::nullopt;
    _slots[index(CurveChannel::Y)].set(*slot, p);
    // Unlinked, only Y gets the point; the colour channels keep their own slots.
    if (_linked) {
        for (CurveChannel c : {CurveChannel::R, CurveChannel::G, CurveChannel::B})
            _slots[index(c)].set(*slot, p);
    }
    rebuild();
    return slot;
}

void CurveEditorModel::rebuild()
{
    for (size_t i = 0; i < _slots.size(); ++i) {
        std::vector<QPointF> points = _slots[i].validPoints();
        // One point or none is too few for a spline, and spline() then reports null.
        if (points.size() < 2)
            _splines[i].reset();
        else
            _splines[i].emplace(std::move(points));
    }
}
