#pragma once
// The "Color" card of a send page: the picture controls in the "Global" panel, the grade wheels
// under them on send 1, the curve editor beside them, and the LUT actions in the card's header.
// Place it inside its send's segment (send/<n>). The return page's card grades by zones too, under
// its own segment, and has no LUT actions: LUTs belong to the sends.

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
    // The return page's card (send number 0), inside the segment "output".
    static SendColor *forReturn(QWidget *parent = nullptr);
    int sendNumber() const { return _sendNumber; }

    // Brightness, contrast, saturation and hue, under the segment "color".
    static const QList<BoundKnobRow> &pictureKnobs();

    ColorLutActions *lutActions() const { return _lutActions; } // none on the return
    LUTEditor *editor() const { return _editor; }
    GradeWheels *gradeWheels() const { return _gradeWheels; } // on send 1 and the return

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The grade base names the zone boundaries the curve editor shows; empty: no grading.
    SendColor(int sendNumber, const QString &gradeBase, QWidget *parent);
    void _build(const QString &gradeBase);

    int _sendNumber;
    ColorLutActions *_lutActions = nullptr;
    LUTEditor *_editor;
    GradeWheels *_gradeWheels = nullptr;
};
