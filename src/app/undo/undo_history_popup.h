#pragma once
// The journal's last steps, newest first, in a popup beside the rail: the step the device is at is
// marked, steps that can be redone are dimmed, and what the device cannot take back is shown as
// such. Choosing a row goes back (or forward) to just after that step, several steps at once;
// choosing the bottom row goes back to before the oldest step kept.

#include <QFrame>

class QLabel;
class QListWidget;
class UndoJournal;

class UndoHistoryPopup : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;
    static constexpr int kMaxListHeight = 420;

    // window: where the notice of a jump is shown.
    UndoHistoryPopup(UndoJournal &journal, QWidget *window);

    QListWidget *list() const { return _list; }
    // Goes to the state of row (0 = newest step); the last row is the state before every step.
    void choose(int row);

private:
    void _fill();

    UndoJournal &_journal;
    QWidget *_window;
    QLabel *_title;
    QListWidget *_list;
};
