#pragma once
// The "Color" card of a send page: the picture controls in the "Global" panel, the grade wheels
// under them on send 1, the curve editor beside them, and the LUT actions in the card's header.
// Place it inside its send's segment (send/<n>).

#include "binding/bound_knob_table.h"
#include "controls/cards/labeled_card.h"

#include <QList>

class AppContext;
class ColorLutActions;
class GradeWheels;
class LUTEditor;

class SendColor : public LabeledCard {
    Q_OBJECT
public:
    static constexpr double kHeightPerWidth = 0.45;
    static constexpr int kMinHeight = 400;
    static constexpr int kMaxHeight = 700;
    static constexpr int kCurveSlots = 16;

    SendColor(int sendNumber, AppContext &context, QWidget *parent = nullptr);
    int sendNumber() const { return _sendNumber; }

    // Brightness, contrast, saturation and hue, under the segment "color".
    static const QList<BoundKnobRow> &pictureKnobs();

    ColorLutActions *lutActions() const { return _lutActions; }
    LUTEditor *editor() const { return _editor; }
    GradeWheels *gradeWheels() const { return _gradeWheels; } // none but on send 1

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int _sendNumber;
    ColorLutActions *_lutActions;
    LUTEditor *_editor;
    GradeWheels *_gradeWheels = nullptr;
};
