#pragma once
// Asks before something that cannot be undone: a title, a question, "Cancel" and a confirming
// button (red when it destroys something). Opened without blocking; deletes itself when closed.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmDialog(const QString &title, const QString &text, const QString &confirmLabel, bool destructive,
                  QWidget *parent);

    QPushButton *cancelButton() const { return _cancel; }
    QPushButton *confirmButton() const { return _confirm; }
    QString text() const;

    // Opens over parent's window; onConfirm runs once the user confirms.
    static ConfirmDialog *ask(QWidget *parent, const QString &title, const QString &text, const QString &confirmLabel,
                              bool destructive, std::function<void()> onConfirm);

private:
    QLabel *_text;
    QPushButton *_cancel;
    QPushButton *_confirm;
};
