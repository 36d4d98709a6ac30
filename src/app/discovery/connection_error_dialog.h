#pragma once
// Tells the user why a connection from the address field did not start: title "Error", the message
// and one "OK" button. Opened without blocking (the event loop and the link keep running); it
// deletes itself when closed.

#include "controls/cards/message_dialog.h"

class ConnectionErrorDialog : public MessageDialog {
    Q_OBJECT
public:
    ConnectionErrorDialog(const QString &message, QWidget *parent)
        : MessageDialog(QStringLiteral("Error"), message, parent) {}

    QString message() const { return text(); }

    // Opens a dialog for message over parent's window and returns it.
    static ConnectionErrorDialog *showFor(QWidget *parent, const QString &message);
};
