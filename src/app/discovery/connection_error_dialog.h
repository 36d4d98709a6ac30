#pragma once
// Tells the user why a connection from the address field did not start: title "Error", the message
// and one "OK" button. Opened without blocking (the event loop and the link keep running); it
// deletes itself when closed.

#include <QDialog>

class QLabel;
class QPushButton;

class ConnectionErrorDialog : public QDialog {
    Q_OBJECT
public:
    ConnectionErrorDialog(const QString &message, QWidget *parent);

    QString message() const;
    QPushButton *okButton() const { return _ok; }

    // Opens a dialog for message over parent's window and returns it.
    static ConnectionErrorDialog *showFor(QWidget *parent, const QString &message);

private:
    QLabel *_message;
    QPushButton *_ok;
};
