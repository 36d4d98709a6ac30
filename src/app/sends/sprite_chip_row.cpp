/*
 * Builds a row of AppButton chips, each wrapped in its own holder widget that carries a per-chip
 * opacity effect, with one more opacity effect over the whole row. A chip's state is kept in three
 * lists that share one index (chips, dims, reasons). _refresh(i) works out everything visible and
 * clickable for a chip from its reason and the row's usable flag, so setClosed and setUsable only
 * change that state and then refresh. The current chip is a separate mark set through setSelected
 * and has no effect on whether a chip acts.
 */
#include "sprite_chip_row.h"

#include "controls/widgets/app_button.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>

namespace {

constexpr int kShadowRoomPx = 4; // a chip's shadow reaches this far beyond it
constexpr int kSpacingPx = 2;

} // namespace

SpriteChipRow::SpriteChipRow(const QStringList &labels, QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacingPx);
    for (int i = 0; i < labels.size(); ++i) {
        // The dim goes on a holder, not the chip, so the chip's shadow (a sibling) dims with it.
        auto *holder = new QWidget;
        auto *holding = new QHBoxLayout(holder);
        // Equal margins on all four sides give the shadow its room inside the holder, so the
        // holder's opacity effect does not cut it off.
        holding->setContentsMargins(kShadowRoomPx, kShadowRoomPx, kShadowRoomPx, kShadowRoomPx);
        auto *chip = new AppButton;
        chip->setCompact(true);
        chip->setLabel(labels[i]);
        holding->addWidget(chip);
        auto *dim = new QGraphicsOpacityEffect(holder);
        dim->setOpacity(1);
        // Starts off; _refresh turns it on only while the chip is closed.
        dim->setEnabled(false);
        holder->setGraphicsEffect(dim);
        row->addWidget(holder);
        _chips.append(chip);
        _dims.append(dim);
        // An empty reason means open. The three lists grow together, so index i always names the
        // same chip in each.
        _reasons.append(QString());
        // With every reason empty and the row usable, this gives each new chip an action that
        // emits chosen(i).
        _refresh(i);
    }
    row->addStretch(1);
    _rowDim = new QGraphicsOpacityEffect(this);
    // The opacity is set once here; setUsable only switches the effect on or off.
    _rowDim->setOpacity(kUnusableOpacity);
    _rowDim->setEnabled(false);
    setGraphicsEffect(_rowDim);
}

void SpriteChipRow::setCurrent(int index)
{
    // The index is stored as given. -1, or any value at or past count(), leaves every chip
    // unselected.
    _current = index;
    for (int i = 0; i < count(); ++i)
        _chips[i]->setSelected(i == index);
}

void SpriteChipRow::setClosed(int index, const QString &reason)
{
    // An out-of-range index or an unchanged reason returns early, so a caller that sets every chip
    // again on each rebuild does not redo the tooltip, action and cursor.
    if (index < 0 || index >= count() || _reasons[index] == reason)
        return;
    _reasons[index] = reason;
    _refresh(index);
}

bool SpriteChipRow::isClosed(int index) const
{
    return index >= 0 && index < count() && !_reasons[index].isEmpty();
}

void SpriteChipRow::setUsable(bool usable)
{
    if (_usable == usable)
        return;
    _usable = usable;
    // Only the row dim changes here. A closed chip keeps its own dim as well, so in an unusable
    // row both dims apply to it.
    _rowDim->setEnabled(!usable);
    for (int i = 0; i < count(); ++i)
        _refresh(i);
}

void SpriteChipRow::_refresh(int index)
{
    AppButton *chip = _chips[index];
    // The state is read through isClosed, so an empty reason counts as open.
    const bool closed = isClosed(index);
    _dims[index]->setOpacity(closed ? kClosedOpacity : 1);
    _dims[index]->setEnabled(closed);
    // An empty reason also clears the tooltip.
    chip->setToolTipText(_reasons[index]);
    // An empty action gives the chip nothing to run, so a closed chip, or any chip in an unusable
    // row, never emits chosen. The lambda captures index by value, which ties each action to its
    // own chip.
    if (closed || !_usable)
        chip->setAction({});
    else
        chip->setAction([this, index] { emit chosen(index); });
    // An inactive chip shows its holder's cursor (the chip keeps a pointing hand only while it acts).
    if (closed)
        chip->parentWidget()->setCursor(Qt::ForbiddenCursor);
    else
        chip->parentWidget()->unsetCursor();
}
