/*
 * Wraps a compact button that opens a new history popup on the journal. The button's label counts
 * the applied steps and is refreshed on every journal change.
 */
#include "undo_history_button.h"

#include "undo_history_popup.h"

#include "controls/widgets/app_button.h"
#include "undo/undo_journal.h"

#include <QHBoxLayout>

UndoHistoryButton::UndoHistoryButton(UndoJournal &journal, QWidget *parent) : QWidget(parent), _journal(journal)
{
    _button = new AppButton;
    _button->setCompact(true);
    _button->setToolTipText(QStringLiteral("Changes made to the device: undo several at once (Ctrl+Z, Ctrl+Shift+Z)"));
    _button->setAction([this] { openPopup(); });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 8);
    layout->addWidget(_button);
    connect(&_journal, &UndoJournal::changed, this, &UndoHistoryButton::_refresh);
    _refresh();
}

UndoHistoryPopup *UndoHistoryButton::popup() const
{
    return _popup;
}

void UndoHistoryButton::_refresh()
{
    const int undoable = _journal.applied();
    _button->setLabel(undoable > 0 ? QStringLiteral("History (%1)").arg(undoable) : QStringLiteral("History"));
}

void UndoHistoryButton::openPopup()
{
    // Only one popup is open at a time. _popup is a QPointer, so a popup that has already closed
    // and deleted itself reads as null here.
    if (_popup)
        _popup->close();
    _popup = new UndoHistoryPopup(_journal, window());
    // Beside the rail, level with the button and kept on the window.
    const QPoint corner = mapToGlobal(QPoint(width(), height()));
    _popup->adjustSize();
    // The popup's left edge meets the button's right edge, and its bottom edge lines up with the
    // button's bottom edge.
    _popup->move(corner.x(), corner.y() - _popup->height());
    _popup->show();
}
