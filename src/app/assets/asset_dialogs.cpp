/*
 * Builds two small input dialogs and a helper that turns any dialog opened without blocking into
 * an awaitable accepted-or-not result. Each static ask creates its dialog on the heap and connects
 * accepted to copy the fields into a local in the coroutine frame. It then awaits
 * acceptedWhenClosed, which opens the dialog, waits for finished and schedules the dialog's
 * deletion. The values are taken inside the accepted handler because, once the await returns, the
 * dialog is already queued for deletion.
 */
#include "asset_dialogs.h"

#include <QCoroSignal>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Puts a stretch in front of the two buttons so they sit at the right. The caller's layout takes
// ownership of the returned row when it adds it.
QHBoxLayout *buttonRow(QPushButton *cancel, QPushButton *confirm)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(confirm);
    return row;
}

} // namespace

QCoro::Task<bool> acceptedWhenClosed(QDialog *dialog)
{
    // The awaiter resumes through a queued call tied to the dialog, so the dialog must outlive
    // the signal: it is deleted here, after the result arrived, not when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // If something else deletes the dialog while the result is awaited, the QPointer becomes null
    // and the deleteLater below is skipped.
    const QPointer<QDialog> guard(dialog);
    dialog->open();
    // finished fires for accept, for reject and for closing through the window frame or Escape, so
    // every way out resumes here. Only QDialog::Accepted maps to true.
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (guard)
        guard->deleteLater();
    co_return result == QDialog::Accepted;
}

NameDialog::NameDialog(const QString &title, const QString &initial, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(title);
    _field = new QLineEdit(initial);
    _field->setMaxLength(kMaxLength);
    _cancel = new QPushButton(QStringLiteral("Cancel"));
    // Only OK is the default button, so Return in the text field accepts rather than pressing
    // Cancel.
    _cancel->setAutoDefault(false);
    _ok = new QPushButton(QStringLiteral("OK"));
    _ok->setDefault(true);
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(_field);
    layout->addLayout(buttonRow(_cancel, _ok));
    _field->setFocus();
}

QCoro::Task<std::optional<QString>> NameDialog::ask(QWidget *parent, QString title, QString initial)
{
    auto *dialog = new NameDialog(title, initial, parent);
    // The window is made visible before the field is focused a second time, so that focus request
    // applies to a shown window.
    dialog->show();
    dialog->field()->setFocus();
    // The text is read on accept, before the dialog deletes itself.
    QString text;
    // The lambda's context object is the dialog, so the connection ends with it. text lives in
    // this coroutine's frame, which stays suspended until finished, and finished comes after
    // accepted.
    connect(dialog, &QDialog::accepted, dialog, [dialog, &text] { text = dialog->field()->text().trimmed(); });
    const bool accepted = co_await acceptedWhenClosed(dialog);
    if (!accepted)
        co_return std::nullopt;
    co_return text;
}

FontNamesDialog::FontNamesDialog(const QString &family, const QString &variant, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Font names"));
    _family = new QLineEdit(family);
    _variant = new QLineEdit(variant);
    _cancel = new QPushButton(QStringLiteral("Cancel"));
    _cancel->setAutoDefault(false);
    _upload = new QPushButton(QStringLiteral("Upload"));
    _upload->setDefault(true);
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_upload, &QPushButton::clicked, this, &QDialog::accept);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Family"), _family);
    form->addRow(QStringLiteral("Variant"), _variant);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow(_cancel, _upload));
}

QCoro::Task<std::optional<FontNameChoice>> FontNamesDialog::ask(QWidget *parent, QString family, QString variant)
{
    auto *dialog = new FontNamesDialog(family, variant, parent);
    FontNameChoice choice;
    // The same pattern as NameDialog::ask, but the two fields are copied untrimmed.
    connect(dialog, &QDialog::accepted, dialog, [dialog, &choice] {
        choice = {dialog->familyField()->text(), dialog->variantField()->text()};
    });
    const bool accepted = co_await acceptedWhenClosed(dialog);
    if (!accepted)
        co_return std::nullopt;
    co_return choice;
}
