#pragma once
// Paints a whole knob control, face, centre read-out and caption, from a look record, so that the
// knob on the page and its copy in the drag overlay draw the same pixels.

#include "controls/text_style.h"
#include "controls/theme_palette.h"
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
    static inline const QColor kDigits = theme::knob::digits;
    static inline const QColor kPadding = theme::knob::padding;
    static inline const QColor kAccent = theme::accent;
    static inline const QColor kHoverOutline = theme::neutralMark;
    static constexpr qreal kHoverOutlineMargin = 3;

    static QFont readOutFont(qreal size);
    // The read-out's box: (width of one "0") x characters, centred on the face.
    static QRectF readOutRect(qreal size, int characters);
    static qreal captionHeight(const QString &caption, const TextStyle &style);
    static void paint(QPainter &painter, qreal width, const KnobControlLook &look);
};
