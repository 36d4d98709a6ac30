#pragma once
// Asks for the name to save a card's settings under: one field (at most 31 characters, focused at
// once), "Cancel" and "Save"; Return saves.

#include <QDialog>

class QLineEdit;
class QPushButton;

class SavePresetDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 31;

    SavePresetDialog(const QString &cardTitle, QWidget *parent = nullptr);

    QString name() const;
    QLineEdit *nameField() const { return _name; }

private:
    QLineEdit *_name;
    QPushButton *_save;
};
