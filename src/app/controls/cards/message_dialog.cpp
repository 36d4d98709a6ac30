/*
 * Builds a notice on the shared preset frame: a wrapped, selectable plain-text label and an OK
 * button that accepts. show() creates one over the parent's window, opens it window-modal without
 * blocking, and ties the optional callback to finished. That signal fires on accept, reject or
 * close.
 */
#include "message_dialog.h"

#include "controls/app_fonts.h"
#include "controls/cards/preset_dialog_frame.h"
#include "controls/theme_palette.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MessageDialog::MessageDialog(const QString &title, const QString &text, QWidget *parent) : QDialog(parent), _title(title)
{
    PresetDialogFrame frame(this, title);
    _text = new QLabel(text);
    _text->setTextFormat(Qt::PlainText); // messages may quote devices and file names
    _text->setWordWrap(true);
    _text->setMaximumWidth(420);
    _text->setFont(app_fonts::ui(14));
    _text->setStyleSheet(theme::colorRule(theme::textLabel));
    _text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    frame.body()->addWidget(_text);
    _ok = frame.addButton(QStringLiteral("OK"), true);
    connect(_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Because the dialog deletes itself on close, the pointer show() returns is only good until
    // the dialog is closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

QString MessageDialog::text() const
{
    return _text->text();
}

MessageDialog *MessageDialog::show(QWidget *parent, const QString &title, const QString &text, std::function<void()> onClosed)
{
    auto *dialog = new MessageDialog(title, text, parent ? parent->window() : nullptr);
    if (onClosed)
        connect(dialog, &QDialog::finished, dialog, [onClosed = std::move(onClosed)](int) { onClosed(); });
    dialog->open();
    return dialog;
}
