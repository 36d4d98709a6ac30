/*
 * Opens the dialog over parent's top-level window, or unparented when parent is null.
 */
#include "connection_error_dialog.h"

ConnectionErrorDialog *ConnectionErrorDialog::showFor(QWidget *parent, const QString &message)
{
    auto *dialog = new ConnectionErrorDialog(message, parent ? parent->window() : nullptr);
    dialog->open();
    return dialog;
}
