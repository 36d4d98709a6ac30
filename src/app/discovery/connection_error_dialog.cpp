#include "connection_error_dialog.h"

#include "controls/app_fonts.h"
#include "controls/cards/preset_dialog_frame.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr qreal kMessagePx = 14;
constexpr int kMaxMessageWidth = 420;
} // namespace

ConnectionErrorDialog::ConnectionErrorDialog(const QString &message, QWidget *parent) : QDialog(parent)
{
    PresetDialogFrame frame(this, QStringLiteral("Error"));
    _message = new QLabel(message);
    _message->setTextFormat(Qt::PlainText); // host names come from the user
    _message->setWordWrap(true);
    _message->setMaximumWidth(kMaxMessageWidth);
    _message->setFont(app_fonts::ui(kMessagePx));
    _message->setStyleSheet(QStringLiteral("color: #D2D2D4;"));
    _message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    frame.body()->addWidget(_message);
    _ok = frame.addButton(QStringLiteral("OK"), true);
    connect(_ok, &QPushButton::clicked, this, &QDialog::accept);
    setAttribute(Qt::WA_DeleteOnClose);
}

QString ConnectionErrorDialog::message() const
{
    return _message->text();
}

ConnectionErrorDialog *ConnectionErrorDialog::showFor(QWidget *parent, const QString &message)
{
    auto *dialog = new ConnectionErrorDialog(message, parent ? parent->window() : nullptr);
    dialog->open();
    return dialog;
}
