#pragma once
// The rail's way into the history of changes: a button that opens the history popup beside it, and
// shows how many steps can be undone.

#include <QPointer>
#include <QWidget>

class AppButton;
class UndoHistoryPopup;
class UndoJournal;

class UndoHistoryButton : public QWidget {
    Q_OBJECT
public:
    UndoHistoryButton(UndoJournal &journal, QWidget *parent = nullptr);

    AppButton *button() const { return _button; }
    // The popup shown now, if any.
    UndoHistoryPopup *popup() const;
    void openPopup();

private:
    void _refresh();

    UndoJournal &_journal;
    AppButton *_button;
    QPointer<UndoHistoryPopup> _popup;
};
