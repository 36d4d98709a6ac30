#pragma once
// The frame both preset dialogs share: a frameless dialog holding a dark Card with a heading,
// the dialog's own content, and a row of buttons at the bottom right.

#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class PresetDialogFrame {
public:
    PresetDialogFrame(QDialog *dialog, const QString &heading);

    QVBoxLayout *body() const { return _body; }
    QPushButton *addButton(const QString &text, bool primary);

private:
    QVBoxLayout *_body;
    QHBoxLayout *_buttons;
};
