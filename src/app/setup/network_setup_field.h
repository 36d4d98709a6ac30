#pragma once
// One field of the network setup form: its label above, a monospaced one-line entry in an inset
// well, and under it a line for the field's error (kept even when empty, so an error appearing
// does not move the form). Typing is restricted to the characters the field can hold.

#include <QWidget>

#include <functional>

class NeumorphicInset;
class QLabel;
class QLineEdit;

class NetworkSetupField : public QWidget {
    Q_OBJECT
public:
    // accepts: whether a whole text may stand in the entry (typed or pasted).
    NetworkSetupField(const QString &label, std::function<bool(const QString &)> accepts, QWidget *parent = nullptr);

    QLineEdit *entry() const { return _entry; }
    QString text() const;
    // Replaces the text as the device reports it, caret at the end; nothing when it is the same.
    void replaceText(const QString &text);

    // An empty error clears it; the label turns red while there is one.
    void setError(const QString &error);
    QString error() const;
    QString labelText() const;
    QColor labelColor() const;
    // Disabled entries keep their text, greyed.
    void setEditable(bool editable);
    bool isEditable() const;

signals:
    void edited();

protected:
    bool event(QEvent *event) override;

private:
    void _applyTokens();
    void _applyColours();

    QLabel *_label;
    NeumorphicInset *_well;
    QLineEdit *_entry;
    QLabel *_error;
};
