/*
 * A passive list: it ignores the mouse, and its owner asks rowAt which row lies under the pointer
 * and then sets the highlight. Painting draws the menu face and one row per entry of
 * kPosterPresets, with the highlighted row in bright text on a hover fill.
 */
#include "poster_preset_popup.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "sends/poster_presets.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

PosterPresetPopup::PosterPresetPopup(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kWidthPx, kRowPx * int(kPosterPresets.size()));
    // Mouse events pass through, so the pointer stays with the button that opened the list.
    setAttribute(Qt::WA_TransparentForMouseEvents); // the arrow keeps the pointer
}

std::optional<int> PosterPresetPopup::rowAt(QPointF local) const
{
    const QRectF hit = QRectF(rect()).adjusted(-kHitMarginPx, -kHitMarginPx, kHitMarginPx, kHitMarginPx);
    if (!hit.contains(local))
        return std::nullopt;
    // Points in the margin clamp to the nearest row: y = -5 gives row 0, and a point just below
    // the bottom gives the last row.
    return std::clamp(int(std::floor(local.y() / kRowPx)), 0, int(kPosterPresets.size()) - 1);
}

void PosterPresetPopup::setHighlighted(std::optional<int> row)
{
    // Repaints only when the highlighted row actually changes.
    if (row != _highlighted) {
        _highlighted = row;
        update();
    }
}

void PosterPresetPopup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme::border, 1));
    p.setBrush(theme::dropdown::menuFace);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.setFont(app_fonts::ui(13));
    for (int row = 0; row < int(kPosterPresets.size()); ++row) {
        const QRectF r(0, row * kRowPx, width(), kRowPx);
        if (_highlighted == row) {
            p.setPen(Qt::NoPen);
            p.setBrush(theme::lutEditor::popupRowHover);
            p.drawRoundedRect(r.adjusted(3, 2, -3, -2), 4, 4);
        }
        p.setPen(_highlighted == row ? theme::textBright : theme::textLabel);
        p.drawText(r.adjusted(12, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromUtf16(kPosterPresets[size_t(row)].name));
    }
}
