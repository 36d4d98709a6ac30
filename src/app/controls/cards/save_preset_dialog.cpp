/*
 * Fills the shared preset frame with a name field and Cancel and Save buttons. Save and Return in
 * the field both accept. Nothing here checks the name, so an empty field can be accepted and
 * name() returns it as typed.
 */
#include "save_preset_dialog.h"

#include "controls/app_fonts.h"
#include "preset_dialog_frame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr qreal kFieldPx = 15;
}

SavePresetDialog::SavePresetDialog(const QString &cardTitle, QWidget *parent) : QDialog(parent)
{
    PresetDialogFrame frame(this, QStringLiteral("Save ") + cardTitle + QStringLiteral(" preset"));
    _name = new QLineEdit;
    _name->setObjectName(QStringLiteral("presetName"));
    _name->setPlaceholderText(QStringLiteral("preset name"));
    _name->setMaxLength(kMaxNameLength);
    _name->setFont(app_fonts::ui(kFieldPx));
    frame.body()->addWidget(_name);
    QPushButton *cancel = frame.addButton(QStringLiteral("Cancel"), false);
    _save = frame.addButton(QStringLiteral("Save"), true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_save, &QPushButton::clicked, this, &QDialog::accept);
    connect(_name, &QLineEdit::returnPressed, this, &QDialog::accept);
    // Focus given to the dialog passes on to the field.
    setFocusProxy(_name);
    _name->setFocus();
}

QString SavePresetDialog::name() const
{
    return _name->text();
}
