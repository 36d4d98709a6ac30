/*
 * Scales the log's sizes and fonts with grid unit u, each floored at a minimum: at u = 8 rows stay
 * 20 px, at u = 12 they are 24.
 */
#include "osc_log_look.h"

#include "controls/app_fonts.h"

#include <QtMath>

OscLogLook OscLogLook::forUnit(qreal u)
{
    OscLogLook look;
    look.u = u;
    look.rowHeight = qMax(20, qRound(2.0 * u));
    look.headerHeight = qMax(24, qRound(2.6 * u));
    look.cellFont = app_fonts::mono(qMax<qreal>(11, 1.0 * u));
    look.headerFont = app_fonts::ui(qMax<qreal>(12, 1.1 * u), QFont::Medium);
    look.headerFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.0231 * u + 0.05);
    return look;
}
