#pragma once
// The "Files" card's table: Name (with a type icon), Type, Size, Details and the row's actions.
// The first three headers sort; the table reports taps and leaves the work to its page.

#include "assets/asset_sort.h"

#include <QWidget>

#include <functional>

class AppButton;
class ColumnHeader;
class QGridLayout;
class QLabel;

enum class AssetAction { load, rename, download, remove };

class AssetTable : public QWidget {
    Q_OBJECT
public:
    explicit AssetTable(QWidget *parent = nullptr);

    void setFiles(const QList<AssetFile> &files);
    // The files in the order shown.
    const QList<AssetFile> &shownFiles() const { return _shown; }
    AssetSort sort() const { return _sort; }
    void setActionHandler(std::function<void(const AssetFile &, AssetAction)> handler) { _handler = std::move(handler); }

    ColumnHeader *header(AssetSortColumn column) const;
    // The action button of a shown row, or nullptr when that row has none.
    AppButton *actionButton(int row, AssetAction action) const;

    static QString typeText(AssetType type);
    static QString tooltipOf(AssetAction action);

private:
    void _tapHeader(AssetSortColumn column);
    void _rebuild();

    QList<AssetFile> _files;
    QList<AssetFile> _shown;
    AssetSort _sort;
    std::function<void(const AssetFile &, AssetAction)> _handler;
    QGridLayout *_grid;
    QList<ColumnHeader *> _headers;
    ColumnHeader *_detailsHeader;
    QList<QMap<AssetAction, AppButton *>> _rowActions;
};
