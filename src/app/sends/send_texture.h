#pragma once
// The texture stage of a send (or of the return output): horizontal and vertical blur and sharpen,
// each an amount and a shape, in the panels "Blur" and "Sharpen". Binds below the segment "texture"
// of whatever encloses it ("send/<n>" or "output").

#include "binding/bound_knob_table.h"

#include <QList>
#include <QWidget>

class SendTexture : public QWidget {
    Q_OBJECT
public:
    struct PanelTable {
        QString title;
        QList<BoundKnobRow> knobs;
    };

    // Every knob 0..1 from 0, "%.2f", threshold 0.03; the shapes snap to the middle.
    static const QList<PanelTable> &panels();

    explicit SendTexture(QWidget *parent = nullptr);
};
