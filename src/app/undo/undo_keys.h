#pragma once
// Undo and redo from the keyboard anywhere in a window: Ctrl+Z and Ctrl+Shift+Z (Command on macOS,
// and the platform's own redo key as well). A text field that holds the focus keeps these keys for
// its own text. Each undo or redo says what it did in the window's alert.

#include <QObject>

class QWidget;
class UndoJournal;
struct UndoOutcome;

// Says what an undo, redo or jump did (or why it did nothing) in window's alert.
void showUndoOutcome(QWidget *window, const UndoOutcome &outcome);

class UndoKeys : public QObject {
    Q_OBJECT
public:
    UndoKeys(UndoJournal &journal, QWidget *window);

    void undo();
    void redo();

private:
    UndoJournal &_journal;
    QWidget *_window;
};
