/*
 * Builds a confirmation dialog on a PresetDialogFrame: a plain-text, word-wrapped question and
 * Cancel and confirm buttons wired to reject and accept. ask parents one to the given widget's
 * window, opens it without blocking, and runs the callback only on accept; the dialog deletes
 * itself on close.
 */
#include "confirm_dialog.h"

#include "controls/app_fonts.h"
#include "controls/cards/preset_dialog_frame.h"
#include "controls/theme_palette.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConfirmDialog::ConfirmDialog(const QString &title, const QString &text, const QString &confirmLabel, bool destructive,
                             QWidget *parent)
    : QDialog(parent)
{
    PresetDialogFrame frame(this, title);
    _text = new QLabel(text);
    _text->setTextFormat(Qt::PlainText); // names in questions come from users and devices
    _text->setWordWrap(true);
    _text->setMaximumWidth(420);
    _text->setFont(app_fonts::ui(14));
    _text->setStyleSheet(theme::colorRule(theme::textLabel));
    frame.body()->addWidget(_text);
    _cancel = frame.addButton(QStringLiteral("Cancel"), false);
    // The frame's second argument is true for the confirm button only when the action is not
    // destructive; Cancel always gets false.
    _confirm = frame.addButton(confirmLabel, !destructive);
    if (destructive)
        _confirm->setStyleSheet(_confirm->styleSheet() + QStringLiteral(" QPushButton { %1 }").arg(theme::colorRule(theme::dangerText)));
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_confirm, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog deletes itself when closed, so the pointer ask returns must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
}

QString ConfirmDialog::text() const
{
    return _text->text();
}

ConfirmDialog *ConfirmDialog::ask(QWidget *parent, const QString &title, const QString &text, const QString &confirmLabel,
                                  bool destructive, std::function<void()> onConfirm)
{
    // The dialog is parented to the window, not to the widget; with no parent it has no owner.
    auto *dialog = new ConfirmDialog(title, text, confirmLabel, destructive, parent ? parent->window() : nullptr);
    // onConfirm is moved into the lambda, and an empty function is skipped.
    connect(dialog, &QDialog::accepted, dialog, [onConfirm = std::move(onConfirm)] {
        if (onConfirm)
            onConfirm();
    });
    dialog->open();
    return dialog;
}
