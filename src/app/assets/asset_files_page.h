#pragma once
// The Files page: how full the device's flash is, every font, sprite and preset it holds, and the
// actions on them. It reloads its lists whenever it becomes the page shown and after every change.
// Its flows may outlive it (the page can go while a transfer runs): each takes its own copy of the
// flash client and the shared progress host, and touches the page only after checking it is there.

#include "assets/asset_file.h"
#include "assets/asset_timing.h"
#include "assets/region_usage.h"
#include "assets/nor_client.h"
#include "shell/pages/page_scroll.h"

#include <QCoroTask>
#include <QPointer>
#include <QScopeGuard>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AppButton;
class AppContext;
class AssetTable;
class DvSpinner;
class FontCatalog;
class LabeledCard;
class PageProgressHost;
class QLabel;
class QStackedWidget;
class StorageBar;
enum class AssetAction;
enum class NoticeTone;

struct AssetFilesTiming {
    NorClient::Timing nor;
    AssetTiming assets;
    RegionUsageTiming usage;
    std::chrono::milliseconds notice{3000};
};

class AssetFilesPage : public PageScroll {
    Q_OBJECT
public:
    // fontCatalog: reloaded after every font change, for the text controls (the process-wide one
    // when none is given).
    explicit AssetFilesPage(AppContext &context, AssetFilesTiming timing = {}, FontCatalog *fontCatalog = nullptr,
                            QWidget *parent = nullptr);

    void setSelected(bool selected) override;

    // Reloads usage and lists; does nothing while a reload runs.
    QCoro::Task<> refresh();

    bool isLoading() const { return _loading; }
    bool isBusy() const override { return _loading || _reloadWhenDone; }
    std::optional<QString> errorText() const { return _error; }
    const QList<AssetFile> &files() const { return _files; }
    StorageBar *storageBar() const { return _storageBar; }
    AssetTable *table() const { return _table; }
    QLabel *failureLabel() const { return _failure; }
    AppButton *uploadFontButton() const { return _uploadFont; }
    AppButton *uploadSpriteButton() const { return _uploadSprite; }
    AppButton *uploadPresetButton() const { return _uploadPreset; }
    AppButton *savePresetButton() const { return _savePreset; }
    AppButton *refreshButton() const { return _refresh; }

private:
    QWidget *_headerButtons();
    void _showState();
    void _notify(const QString &text, NoticeTone tone);
    void _reloadFontCatalog();
    QScopeGuard<std::function<void()>> _fontCatalogReloadGuard();
    void _act(const AssetFile &file, AssetAction action);

    QCoro::Task<> _delete(AssetFile file);
    QCoro::Task<> _rename(AssetFile file);
    QCoro::Task<> _download(AssetFile file);
    QCoro::Task<> _loadPreset(AssetFile file);
    QCoro::Task<> _savePresetFlow();
    QCoro::Task<> _uploadPresetFlow();
    QCoro::Task<> _uploadFontFlow();
    QCoro::Task<> _uploadSpriteFlow();
    QCoro::Task<bool> _confirm(QString title);

    AppContext &_context;
    AssetFilesTiming _timing;
    FontCatalog *_fontCatalog; // null: the process-wide one, made only when first needed
    NorClient _nor; // copied into every flow, never lent to one
    std::shared_ptr<PageProgressHost> _host;

    QList<AssetFile> _files;
    QList<RegionUsage> _usages;
    bool _loading = false;
    std::optional<QString> _error;
    bool _loadedOnce = false;

    StorageBar *_storageBar;
    AssetTable *_table;
    QLabel *_failure;
    QStackedWidget *_tableOrFailure;
    AppButton *_uploadFont;
    AppButton *_uploadSprite;
    AppButton *_uploadPreset;
    AppButton *_savePreset;
    AppButton *_refresh;
    bool _wasConnected = false;
    bool _reloadWhenDone = false;
    DvSpinner *_spinner;
};
