#pragma once
// The three tonal grade zones of a send, side by side in panels of equal width, under the segment
// "color/grade": placed inside the send's segment (send/1) they drive /send/1/color/grade/<zone>.

#include "binding/osc_path_segment.h"

#include <array>

class GradeZonePanel;

class GradeWheels : public OscPathSegment {
    Q_OBJECT
public:
    static constexpr int kPanelGapPx = 12;

    explicit GradeWheels(QWidget *parent = nullptr);

    // Shadows, midtones, highlights.
    const std::array<GradeZonePanel *, 3> &panels() const { return _panels; }

private:
    std::array<GradeZonePanel *, 3> _panels{};
};
