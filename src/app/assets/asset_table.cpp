/*
 * Lays out assets as a grid. Row 0 holds three sortable column headers plus a Details header, and
 * each later row holds one asset: type icon and name, type, size, detail, and right-aligned action
 * buttons. setFiles and header taps both call _rebuild, which deletes every cell except the
 * headers, sorts the files by the current sort and rebuilds the rows. It records each row's
 * buttons in _rowActions under their sorted position. A click goes to the handler set by the
 * owner, together with a copy of the file.
 */
#include "asset_table.h"

#include "asset_action_icons.h"
#include "column_header.h"
#include "assets/storage_summary.h"
#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr qreal kCellTextPx = 14;

QLabel *cellText(const QString &text, QColor colour = theme::files::text)
{
    auto *label = new QLabel(text);
    label->setFont(app_fonts::ui(kCellTextPx));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QColor typeColour(AssetType type)
{
    switch (type) {
    case AssetType::font: return theme::assetFont;
    case AssetType::sprite: return theme::assetSprite;
    case AssetType::preset: return theme::assetPreset;
    }
    return theme::files::text;
}

// A rounded square in the type's colour with its initial: readable at a glance, drawn at any DPR.
QPixmap typeIcon(AssetType type, qreal dpr)
{
    // side is in logical pixels. The pixmap is allocated at side times dpr and tagged with dpr, so
    // at dpr 2 it holds 32 x 32 pixels drawn at 16 x 16.
    const int side = 16;
    QPixmap pixmap(QSize(side, side) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(typeColour(type));
    p.drawRoundedRect(QRectF(0, 0, side, side), 3, 3);
    p.setPen(theme::inkOnAccent);
    p.setFont(app_fonts::ui(11, QFont::Bold));
    // The letter drawn is the first one of typeText: F, S or P.
    p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, AssetTable::typeText(type).left(1));
    return pixmap;
}

// Gives the button order for every row; _rebuild drops Load for non-presets.
const QList<AssetAction> kRowActions{AssetAction::load, AssetAction::rename, AssetAction::download, AssetAction::remove};

} // namespace

AssetTable::AssetTable(QWidget *parent) : QWidget(parent)
{
    _grid = new QGridLayout(this);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setHorizontalSpacing(16);
    _grid->setVerticalSpacing(6);
    // The order must match the AssetSortColumn values. header() indexes _headers by the enum's
    // integer, and _rebuild compares that integer with the grid column.
    const QList<std::pair<AssetSortColumn, QString>> sortable{
        {AssetSortColumn::name, QStringLiteral("Name")},
        {AssetSortColumn::type, QStringLiteral("Type")},
        {AssetSortColumn::size, QStringLiteral("Size")},
    };
    for (const auto &[column, title] : sortable) {
        auto *header = new ColumnHeader(title);
        // The column is captured by value, so each header sorts by its own column.
        header->setAction([this, column] { _tapHeader(column); });
        _headers.append(header);
    }
    _detailsHeader = new ColumnHeader(QStringLiteral("Details"));
    _rebuild();
}

QString AssetTable::typeText(AssetType type)
{
    switch (type) {
    case AssetType::font: return QStringLiteral("Font");
    case AssetType::sprite: return QStringLiteral("Sprite");
    case AssetType::preset: return QStringLiteral("Preset");
    }
    return {};
}

QString AssetTable::tooltipOf(AssetAction action)
{
    switch (action) {
    case AssetAction::load: return QStringLiteral("Load onto device");
    case AssetAction::rename: return QStringLiteral("Rename");
    case AssetAction::download: return QStringLiteral("Download");
    case AssetAction::remove: return QStringLiteral("Delete");
    }
    return {};
}

void AssetTable::setFiles(const QList<AssetFile> &files)
{
    _files = files;
    _rebuild();
}

// value() returns null for an index outside the list.
ColumnHeader *AssetTable::header(AssetSortColumn column) const { return _headers.value(int(column)); }

AppButton *AssetTable::actionButton(int row, AssetAction action) const
{
    // row counts data rows in the sorted order shown, starting at 0. An action a row lacks, such
    // as load on a font, yields null.
    return row >= 0 && row < _rowActions.size() ? _rowActions[row].value(action) : nullptr;
}

void AssetTable::_tapHeader(AssetSortColumn column)
{
    // tapped derives the new column and direction from the current sort state.
    _sort = _sort.tapped(column);
    _rebuild();
}

void AssetTable::_rebuild()
{
    // Headers survive the rebuild; every other cell is made anew.
    for (ColumnHeader *header : _headers)
        _grid->removeWidget(header);
    _grid->removeWidget(_detailsHeader);
    // takeAt(0) repeats until the grid is empty. Deleting each cell widget also deletes its child
    // labels and buttons.
    while (QLayoutItem *item = _grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int c = 0; c < _headers.size(); ++c) {
        const bool current = int(_sort.column) == c;
        // Only the current sort column shows a mark, carrying its direction; the others get
        // nullopt.
        _headers[c]->setSortMark(current ? std::optional<bool>(_sort.ascending) : std::nullopt);
        _grid->addWidget(_headers[c], 0, c, Qt::AlignLeft);
    }
    // Details is column 3 and cannot be sorted. The actions go in column 4, which has no header.
    _grid->addWidget(_detailsHeader, 0, 3, Qt::AlignLeft);

    // The sorted copy is kept so that row positions line up with _rowActions and actionButton.
    _shown = sortedAssets(_files, _sort);
    _rowActions.clear();
    const qreal dpr = devicePixelRatioF();
    for (int i = 0; i < _shown.size(); ++i) {
        const AssetFile &file = _shown[i];
        // Row 0 holds the headers, so asset i sits in grid row i + 1.
        const int row = i + 1;
        auto *nameCell = new QWidget;
        auto *nameLayout = new QHBoxLayout(nameCell);
        nameLayout->setContentsMargins(0, 0, 0, 0);
        nameLayout->setSpacing(6);
        auto *icon = new QLabel;
        icon->setPixmap(typeIcon(file.type, dpr));
        nameLayout->addWidget(icon);
        nameLayout->addWidget(cellText(file.name), 1);
        _grid->addWidget(nameCell, row, 0);
        _grid->addWidget(cellText(typeText(file.type), theme::files::dimText), row, 1);
        _grid->addWidget(cellText(storage_summary::sizeText(file.size), theme::files::dimText), row, 2);
        _grid->addWidget(cellText(file.detail, theme::files::dimText), row, 3);

        auto *actions = new QWidget;
        auto *actionLayout = new QHBoxLayout(actions);
        actionLayout->setContentsMargins(0, 0, 0, 0);
        actionLayout->setSpacing(4);
        actionLayout->addStretch(1); // right-aligned, so Delete lines up whether or not Load is there
        QMap<AssetAction, AppButton *> buttons;
        for (AssetAction action : kRowActions) {
            // Only presets get Load, so a font row has three buttons and a preset row has four.
            if (action == AssetAction::load && file.type != AssetType::preset)
                continue;
            auto *button = new AppButton;
            button->setCompact(true);
            const bool remove = action == AssetAction::remove;
            button->setIcon(assetActionIcon(action, remove ? theme::errorRed : theme::files::text));
            button->setToolTipText(tooltipOf(action));
            if (remove)
                button->setAccent(theme::errorRed);
            // The lambda copies the file, so a click reports the asset as it was at this rebuild.
            // _handler is checked at each click, since it may be unset.
            button->setAction([this, file, action] {
                    if (_handler)
                        _handler(file, action);
                });
            actionLayout->addWidget(button);
            buttons.insert(action, button);
        }
        _rowActions.append(buttons);
        _grid->addWidget(actions, row, 4);
    }
    // Name gets 3 shares of the spare width and Details gets 2. The actions column takes only its
    // natural width.
    _grid->setColumnStretch(0, 3);
    _grid->setColumnStretch(3, 2);
    _grid->setColumnStretch(4, 0);
    // An empty stretching row after the last asset pushes the rows to the top; with 2 assets it is
    // grid row 3.
    _grid->setRowStretch(_shown.size() + 1, 1);
}
