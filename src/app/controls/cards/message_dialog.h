#pragma once
// A notice the user closes: a title, a text and one "OK" button. Opened without blocking (the link
// and timers keep running); deletes itself when closed.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    MessageDialog(const QString &title, const QString &text, QWidget *parent);

    QString title() const { return _title; }
    QString text() const;
    QPushButton *okButton() const { return _ok; }

    // Opens over parent's window; onClosed runs when it is closed in any way.
    static MessageDialog *show(QWidget *parent, const QString &title, const QString &text,
                               std::function<void()> onClosed = {});

private:
    QString _title;
    QLabel *_text;
    QPushButton *_ok;
};
