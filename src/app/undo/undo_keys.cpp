#include "undo_keys.h"

#include "shell/app_alert.h"
#include "undo/undo_journal.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace {

// The given keys and the platform's own for the same action, each once: a sequence bound twice
// would be ambiguous and do nothing.
QList<QKeySequence> keysFor(const QKeySequence &ours, QKeySequence::StandardKey standard, const QList<QKeySequence> &taken)
{
    QList<QKeySequence> keys{ours};
    for (const QKeySequence &k : QKeySequence::keyBindings(standard)) {
        if (!k.isEmpty() && !keys.contains(k) && !taken.contains(k))
            keys << k;
    }
    return keys;
}

} // namespace

UndoKeys::UndoKeys(UndoJournal &journal, QWidget *window) : QObject(window), _journal(journal), _window(window)
{
    const auto bind = [this, window](const QList<QKeySequence> &keys, void (UndoKeys::*action)()) {
        for (const QKeySequence &k : keys) {
            auto *shortcut = new QShortcut(k, window);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, action);
        }
    };
    // Qt's Ctrl is the Command key on macOS.
    const QList<QKeySequence> undoKeys = keysFor(QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence::Undo, {});
    bind(undoKeys, &UndoKeys::undo);
    bind(keysFor(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence::Redo, undoKeys), &UndoKeys::redo);
}

void showUndoOutcome(QWidget *window, const UndoOutcome &outcome)
{
    if (!outcome.notice.isEmpty())
        showAppAlert(window, outcome.notice, outcome.applied ? AppAlertTone::success : AppAlertTone::error);
}

void UndoKeys::undo()
{
    showUndoOutcome(_window, _journal.undo());
}

void UndoKeys::redo()
{
    showUndoOutcome(_window, _journal.redo());
}
