#pragma once
// The curve editor's points: four channels of slots, their splines, the link that lets the master
// curve drive R, G and B, the current channel and the point being dragged. Every operation works in
// normalised plot units and says whether the curves are to be sent; curveSend says what that means.

#include "curve_slots.h"
#include "monotonic_spline.h"
#include "tone_curve_protocol.h"

#include "link/osc_value.h"

#include <array>
#include <optional>

// What the editor sends after a change. Addresses are channel leaves under the editor's address.
struct CurveSend {
    enum class Kind {
        nothing, // the master alone: the device has no master curve
        bundle,  // linked: R, G and B together
        single,  // the current colour channel
    };
    Kind kind = Kind::nothing;
    QList<OscMessage> messages;
};

enum class ChannelTap {
    switched, // the channel became current: send
    linkHint, // refused while linked: flash the link button
};

class CurveEditorModel {
public:
    static constexpr double kGrabRadius = 0.05;            // a press nearer than this takes a point
    static constexpr double kEqualChannelTolerance = 1e-6; // R, G, B this close make Y follow them

    explicit CurveEditorModel(int slotCount = tone_curve_protocol::kSlotCount);

    const CurveSlots &channel(CurveChannel c) const { return _slots[index(c)]; }
    // None while the channel has fewer than two curve points.
    const MonotonicSpline *spline(CurveChannel c) const;
    bool linked() const { return _linked; }
    CurveChannel current() const { return _current; }
    std::optional<int> selected() const { return _selected; }
    bool interacting() const { return _interacting; }

    CurveSend curveSend() const;

    // Every channel back to its two end points.
    void reset();
    // Linking makes R, G and B copies of Y and Y current.
    void setLinked(bool linked);
    ChannelTap tapChannel(CurveChannel c);

    // A pointer goes down at p (not clamped: a press in a margin lies outside 0..1): grabs the first
    // point nearer than kGrabRadius, else writes p into the first free slot (all four channels while
    // linked), else selects nothing. Interaction starts; the curves are sent.
    void press(QPointF p);
    // The selected point follows p, clamped to the plot. True when a point moved (send).
    bool drag(QPointF p);
    // The point nearest the press position is freed unless it is one of the two ends. True when one
    // was freed (send). The drag goes on with the selected point unless that is the one freed.
    bool longPress(QPointF down);
    // Interaction ends; nothing stays selected.
    void release();

    // A curve from the device: false (nothing changes) while interacting or for unusable arguments.
    // When R, G and B then agree, Y becomes a copy of R.
    bool receive(CurveChannel c, const OscArgs &args);

    // Writes p into the first free slot of Y (and of R, G, B while linked). The slot, or none when
    // Y has no free slot.
    std::optional<int> addPoint(QPointF p);

private:
    static size_t index(CurveChannel c) { return size_t(c); }
    // The channels an edit of the current channel touches.
    template <typename F>
    void forEdited(F f);
    void rebuild();

    std::array<CurveSlots, 4> _slots;
    std::array<std::optional<MonotonicSpline>, 4> _splines;
    bool _linked = true;
    CurveChannel _current = CurveChannel::Y;
    std::optional<int> _selected;
    bool _interacting = false;
};
