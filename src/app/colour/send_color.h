#pragma once
// The "Color" card of a send page: the picture controls in the "Global" panel, the grade wheels
// under them on send 1, the curve editor beside them, and the LUT actions in the card's header.

#include "binding/bound_knob_table.h"
#include "controls/cards/labeled_card.h"

#include <QList>

class SendColor : public LabeledCard {
    Q_OBJECT
public:
    static constexpr double kHeightPerWidth = 0.45;
    static constexpr int kMinHeight = 400;
    static constexpr int kMaxHeight = 700;

    explicit SendColor(int sendNumber, QWidget *parent = nullptr);
    int sendNumber() const { return _sendNumber; }

    // Brightness, contrast, saturation and hue, under the segment "color".
    static const QList<BoundKnobRow> &pictureKnobs();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int _sendNumber;
};
