/*
 * Lists the journal's steps newest first in a popup that deletes itself on close, with a last row
 * for the state before every step. Clicking a row moves the journal to that row's state. The list
 * is rebuilt from scratch on each journal change, so row numbers map straight onto step counts:
 * row r means count - r steps applied. The outcome of a jump goes to the window's alert through
 * showUndoOutcome.
 */
#include "undo_history_popup.h"

#include "undo_keys.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "undo/undo_journal.h"
#include "undo/undo_text.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

const QString kCurrentMark = QStringLiteral("●  ");
const QString kOtherMark = QStringLiteral("    ");

} // namespace

UndoHistoryPopup::UndoHistoryPopup(UndoJournal &journal, QWidget *window)
    : QFrame(window, Qt::Popup), _journal(journal), _window(window)
{
    // Closing deletes the popup, and the button's QPointer then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("undoHistory"));
    setStyleSheet(QStringLiteral("#undoHistory { background: %1; border: 1px solid %2; border-radius: 8px; }"
                                 "QListWidget { background: %1; border: none; color: %3; outline: none; }"
                                 "QListWidget::item { padding: 5px 4px; }"
                                 "QListWidget::item:hover { background: %4; }"
                                 "QListWidget::item:selected { background: %4; color: %3; }")
                      .arg(theme::css(theme::cardFace), theme::css(theme::border), theme::css(theme::textPrimary),
                           theme::css(theme::listSelection)));
    _title = new QLabel(QStringLiteral("History"));
    _title->setFont(app_fonts::ui(13, QFont::Bold));
    _title->setStyleSheet(QStringLiteral("color: %1;").arg(theme::css(theme::textMuted)));
    _list = new QListWidget;
    _list->setFont(app_fonts::ui(12));
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _list->setWordWrap(true);
    connect(_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(_list->row(item)); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addWidget(_title);
    layout->addWidget(_list);
    setFixedWidth(kWidth);
    connect(&_journal, &UndoJournal::changed, this, &UndoHistoryPopup::_fill);
    _fill();
}

void UndoHistoryPopup::_fill()
{
    _list->clear();
    const auto &steps = _journal.steps();
    const int applied = _journal.applied();
    // Walks from the newest step down, so row 0 is the last step and row count-1 is the oldest.
    for (int i = int(steps.size()) - 1; i >= 0; --i) {
        const UndoStep &step = steps[size_t(i)];
        QString text = undo_text::describe(step);
        if (step.kind == UndoStep::Kind::barrier)
            text += QStringLiteral(" — cannot be undone");
        // The mark goes on the step whose index + 1 equals applied, which is the last applied
        // step. With 3 of 5 steps applied, step index 2 (row 2) is marked.
        auto *item = new QListWidgetItem((i + 1 == applied ? kCurrentMark : kOtherMark) + text);
        // Steps at index applied or above have been undone. Dimming them takes precedence over the
        // barrier colour.
        if (i >= applied)
            item->setForeground(theme::textDim); // undone: can be redone
        else if (step.kind == UndoStep::Kind::barrier)
            item->setForeground(theme::textMuted);
        _list->addItem(item);
    }
    auto *start = new QListWidgetItem((applied == 0 ? kCurrentMark : kOtherMark)
                                      + (steps.empty() ? QStringLiteral("Nothing changed yet") : QStringLiteral("Before these changes")));
    start->setForeground(theme::textMuted);
    _list->addItem(start);
    _title->setText(QStringLiteral("History · %1 of %2 steps applied").arg(applied).arg(steps.size()));
    const int rows = _list->count();
    // The list's height comes from the first row's hint, floored at 22 px, times the row count,
    // plus 6. For example, 10 rows of 24 px give 246, and the result is capped at kMaxListHeight.
    const int rowHeight = std::max(22, _list->sizeHintForRow(0));
    _list->setFixedHeight(std::min(kMaxListHeight, rows * rowHeight + 6));
    adjustSize();
}

void UndoHistoryPopup::choose(int row)
{
    const int count = int(_journal.steps().size());
    // row == count is the start row, which moves the journal to 0 applied steps. Any row outside
    // 0..count is ignored.
    if (row < 0 || row > count)
        return;
    // Row r maps to count - r applied steps. With 5 steps, row 0 keeps all 5, row 4 keeps 1 and
    // row 5 keeps none.
    showUndoOutcome(_window, _journal.moveTo(count - row));
}
