/*
 * Fills the shared preset frame with a list of the given names and a Cancel button. Clicking or
 * activating a name stores it and accepts the dialog; Cancel rejects it, leaving the chosen name
 * empty.
 */
#include "load_preset_dialog.h"

#include "controls/app_fonts.h"
#include "preset_dialog_frame.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr qreal kItemPx = 15;
constexpr int kVisibleRows = 8;
}

LoadPresetDialog::LoadPresetDialog(const QString &cardTitle, const QStringList &names, QWidget *parent)
    : QDialog(parent)
{
    // The frame object only keeps layout pointers, and what it builds belongs to the dialog, so it
    // can be a local here.
    PresetDialogFrame frame(this, QStringLiteral("Load ") + cardTitle + QStringLiteral(" preset"));
    _list = new QListWidget;
    _list->setObjectName(QStringLiteral("presetNames"));
    _list->setFont(app_fonts::ui(kItemPx));
    _list->addItems(names);
    // The list is at most eight rows tall; more names scroll.
    const int rows = std::min<int>(int(names.size()), kVisibleRows);
    _list->setFixedHeight(rows * _list->sizeHintForRow(0) + 2 * _list->frameWidth() + 12);
    frame.body()->addWidget(_list);
    QPushButton *cancel = frame.addButton(QStringLiteral("Cancel"), false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        _chosen = item->text();
        accept();
    });
    connect(_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        _chosen = item->text();
        accept();
    });
}
