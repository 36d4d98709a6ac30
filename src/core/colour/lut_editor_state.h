#pragma once
// Everything the curve editor shows and edits, in one place for its widget and its painter: the
// curves, the grade boundaries (send 1 only) with the handle being dragged, and the posterize settings.

#include "curve_editor_model.h"
#include "grade_boundaries.h"

#include "sends/poster_state.h"

#include <optional>
#include <vector>

struct LutEditorState {
    LutEditorState(int slotCount, bool withGrade)
        : curves(slotCount), grade(withGrade ? std::optional<GradeBoundaries>(std::in_place) : std::nullopt)
    {
    }

    // The posterize boundaries: the master curve's interior levels.
    std::vector<double> thresholds() const { return PosterState::thresholds(curves.channel(CurveChannel::Y)); }

    CurveEditorModel curves;
    std::optional<GradeBoundaries> grade;
    std::optional<GradeHandle> gradeHandle; // being dragged
    PosterState poster;
};
