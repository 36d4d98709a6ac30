#pragma once
// Paints a whole knob control, face, centre read-out and caption, from a look record, so that the
// knob on the page and its copy in the drag overlay draw the same pixels.

#include "controls/text_style.h"
#include "knob_format.h"
#include "knob_painter.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

struct KnobControlLook {
    qreal size = 60;
    KnobAppearance face;
    QString readOut;
    knob_format::DimmedSpan dimmed;
    bool accent = false;       // held at a captured snap point
    bool hoverOutline = false; // the pointer is over the read-out
    bool showReadOut = true;   // false while the editor sits over it
    QString caption;
    TextStyle captionStyle;
};

class KnobControlPainter {
public:
    static constexpr qreal kReadOutScale = 0.14;
    static inline const QColor kDigits{0xFFBDBDBD};
    static inline const QColor kPadding{0xFF616161};
    static inline const QColor kAccent{0xFFF0B830};
    static inline const QColor kHoverOutline{0xFF8A8A92};
    static constexpr qreal kHoverOutlineMargin = 3;

    static QFont readOutFont(qreal size);
    // The read-out's box: (width of one "0") x characters, centred on the face.
    static QRectF readOutRect(qreal size, int characters);
    static qreal captionHeight(const QString &caption, const TextStyle &style);
    static void paint(QPainter &painter, qreal width, const KnobControlLook &look);
};
