/*
 * Builds the Files page: a storage card, and a files card whose header holds upload, save and
 * refresh buttons above a stack showing either the asset table or a load error. refresh reads
 * region usage, then fonts, sprites and presets in that order, and commits them only if no newer
 * reload was queued. _loading and _reloadWhenDone together keep at most one reload running and one
 * waiting. Each header or row action starts a detached coroutine that asks through dialogs, runs a
 * flow on the client and checks a QPointer to the page after awaits before touching members, and
 * most end with a refresh.
 */
#include "asset_files_page.h"

#include "undo/undo_journal.h"

#include "controls/theme_palette.h"
#include "link/network.h"

#include <QTimer>

#include "asset_dialogs.h"
#include "asset_table.h"
#include "font_upload_flow.h"
#include "sprite_upload.h"
#include "storage_bar.h"
#include "transfer_progress.h"

#include "assets/asset_error_text.h"
#include "assets/asset_listing.h"
#include "assets/font_catalog.h"
#include "assets/font_flows.h"
#include "assets/preset_file.h"
#include "assets/preset_flows.h"
#include "assets/sprite_flows.h"
#include "assets/sprite_store.h"
#include "controls/app_fonts.h"
#include "controls/cards/card_notice.h"
#include "controls/cards/confirm_dialog.h"
#include "controls/cards/labeled_card.h"
#include "controls/grid/card_column.h"
#include "controls/widgets/app_button.h"
#include "controls/widgets/dv_spinner.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "shell/app_context.h"
#include "support/detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QStackedWidget>

namespace {

// Compared with a preset's detail text. Such a preset asks for confirmation before it loads, and
// its undo snapshot covers the root path.
const QString kFullSystem = QStringLiteral("full system");

QString lowerType(AssetType type)
{
    switch (type) {
    case AssetType::font: return QStringLiteral("font");
    case AssetType::sprite: return QStringLiteral("sprite");
    case AssetType::preset: return QStringLiteral("preset");
    }
    // Reached only for a value outside the three enumerators; the result is then empty.
    return {};
}

QString quoted(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Built outside the coroutines: g++ 12 rejects braced lists inside a co_await expression. The
// dialog only chooses the file; the flow reads it under the cap for its kind.
OpenFileRequest fileRequest(const QString &title, const QString &extension)
{
    OpenFileRequest request;
    request.title = title;
    request.kind = FileKind::extensions;
    request.extensions = QStringList{extension};
    request.withContents = false;
    return request;
}

// The sprite catalog as rows: the position in the blob is the sprite's index.
QCoro::Task<QList<AssetFile>> spriteRows(NorClient nor)
{
    const QList<SpriteCatalogRecord> records = co_await SpriteStore(nor).catalog();
    QList<AssetFile> rows;
    for (int i = 0; i < records.size(); ++i) {
        const SpriteCatalogRecord &r = records[i];
        // Each row takes the record's data length as its size, its catalog position as its index
        // and "width x height" as its detail, for example "32 x 16".
        rows.append({AssetType::sprite, r.name, r.dataLength, i, QStringLiteral("%1 x %2").arg(r.width).arg(r.height)});
    }
    co_return rows;
}

} // namespace

AssetFilesPage::AssetFilesPage(AppContext &context, AssetFilesTiming timing, FontCatalog *fontCatalog, QWidget *parent)
    : PageScroll(parent), _context(context), _timing(timing),
      _fontCatalog(fontCatalog),
      _nor(context.network(), context.registry(), timing.nor),
      _host(std::make_shared<PageProgressHost>(this, timing.notice))
{
    _storageBar = new StorageBar;
    column()->addCard(new LabeledCard(QStringLiteral("Storage"), _storageBar));

    _table = new AssetTable;
    // The table only reports the file and the action; _act turns that pair into a detached flow.
    _table->setActionHandler([this](const AssetFile &file, AssetAction action) { _act(file, action); });
    _failure = new QLabel;
    _failure->setWordWrap(true);
    _failure->setFont(app_fonts::ui(14));
    QPalette palette = _failure->palette();
    palette.setColor(QPalette::WindowText, theme::errorRed);
    _failure->setPalette(palette);
    _tableOrFailure = new QStackedWidget;
    _tableOrFailure->addWidget(_table);
    _tableOrFailure->addWidget(_failure);
    auto *files = new LabeledCard(QStringLiteral("Files"), _tableOrFailure);
    files->setTrailing(_headerButtons());
    column()->addCard(files);
    // Must follow _headerButtons, because _showState toggles the _refresh and _spinner widgets
    // made there.
    _showState();

    // Shown before the device answered (at start, or after it came back): what was read then is
    // empty or stale, so read again once it is connected.
    connect(&context.network(), &Network::changed, this, [this] {
        const bool connected = _context.network().isConnected();
        // Only a change from disconnected to connected counts, and only while this page is shown.
        // A hidden page reloads anyway when setSelected shows it.
        if (connected && !_wasConnected && isSelected()) {
            // From the event loop, not from inside the link's own notification.
            QTimer::singleShot(0, this, [this] {
                if (_loading)
                    _reloadWhenDone = true; // the running one may have asked before the device could answer
                else
                    runDetached(refresh());
            });
        }
        _wasConnected = connected;
    });
    // Seeded after the connect, so the first change is compared with the state at construction
    // rather than with the default false.
    _wasConnected = context.network().isConnected();
}

QWidget *AssetFilesPage::_headerButtons()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Buttons join the row in the order they are created, so the header reads left to right as
    // listed below. An empty tip leaves the tooltip unset.
    const auto button = [&](const QString &label, const QString &tip, std::function<void()> action) {
        auto *b = new AppButton;
        b->setCompact(true);
        b->setLabel(label);
        if (!tip.isEmpty())
            b->setToolTipText(tip);
        b->setAction(std::move(action));
        layout->addWidget(b);
        return b;
    };
    _uploadFont = button(QStringLiteral("Upload Font"), QStringLiteral("Upload font (.ttf)"), [this] { runDetached(_uploadFontFlow()); });
    _uploadSprite = button(QStringLiteral("Upload Sprite"), QStringLiteral("Upload sprite (.png)"), [this] { runDetached(_uploadSpriteFlow()); });
    _uploadPreset = button(QStringLiteral("Upload Preset"), QStringLiteral("Upload preset (.spre)"), [this] { runDetached(_uploadPresetFlow()); });
    _savePreset = button(QStringLiteral("Save Preset"), QStringLiteral("Save full-system preset"), [this] { runDetached(_savePresetFlow()); });
    _refresh = button(QStringLiteral("Refresh"), {}, [this] { runDetached(refresh()); });
    _spinner = new DvSpinner;
    // The spinner is shown at a third of its own size, truncated to whole pixels.
    _spinner->setFixedSize(int(DvSpinner::kWidth / 3), int(DvSpinner::kHeight / 3));
    layout->addWidget(_spinner);
    return row;
}

void AssetFilesPage::setSelected(bool selected)
{
    // Computed before the base call changes isSelected. Only a hidden-to-shown change reloads, so
    // selecting a page that is already shown does nothing.
    const bool becameShown = selected && !isSelected();
    PageScroll::setSelected(selected);
    if (becameShown) {
        _loadedOnce = true;
        runDetached(refresh());
    }
}

void AssetFilesPage::_showState()
{
    // The refresh button and the spinner swap places, so exactly one of them is visible.
    _refresh->setVisible(!_loading);
    _spinner->setVisible(_loading);
    // The error label replaces the table in the stack. The table keeps its previous rows for when
    // a later reload clears the error.
    if (_error) {
        _failure->setText(QStringLiteral("load failed: ") + *_error);
        _tableOrFailure->setCurrentWidget(_failure);
    } else {
        _tableOrFailure->setCurrentWidget(_table);
    }
}

// Failures take the red of the progress flows' failure notices.
void AssetFilesPage::_notify(const QString &text, NoticeTone tone) { CardNotice::show(this, text, _timing.notice, tone); }

// The text controls offer the fonts the catalog lists: after a font change it is read again.
void AssetFilesPage::_reloadFontCatalog()
{
    (_fontCatalog ? *_fontCatalog : FontCatalog::instance()).loadWith(_context.network());
}

// Reloads the catalog when the font change it guards ends, failed or not (a partial rewrite
// changes what the device lists too), if the page is still there.
QScopeGuard<std::function<void()>> AssetFilesPage::_fontCatalogReloadGuard()
{
    // Holds a QPointer rather than this, because the guard runs when the flow's scope ends, and
    // that can be after the page was destroyed.
    return QScopeGuard<std::function<void()>>([self = QPointer<AssetFilesPage>(this)] {
        if (self)
            self->_reloadFontCatalog();
    });
}

QCoro::Task<> AssetFilesPage::refresh()
{
    // A second call while loading returns at once. The network handler sets _reloadWhenDone
    // instead, so a reload still follows.
    if (_loading)
        co_return;
    // Any of the awaits below can outlast the page, so self is checked after each one before a
    // member is touched.
    const QPointer<AssetFilesPage> self(this);
    _loading = true;
    // Clearing the error first shows the table, and the spinner, while the reload runs.
    _error.reset();
    _showState();
    try {
        QList<RegionUsage> usages = co_await collectRegionUsage(_context.network(), _context.registry(), _timing.usage);
        if (!self)
            co_return;
        // Fonts, sprites and presets are appended one after another. The display order comes from
        // the table's own sort.
        QList<AssetFile> files = co_await asset_listing::fonts(_nor, _timing.assets.query);
        if (!self)
            co_return;
        files += co_await spriteRows(_nor);
        if (!self)
            co_return;
        files += co_await asset_listing::presets(_nor, _timing.assets.query);
        if (!self)
            co_return;
        // A refresh queued behind this one began before the device answered and supersedes it:
        // what this one read may lack the usage, which would flash a wrong storage bar.
        if (!_reloadWhenDone) {
            // The lists and the storage bar change only together, after all four reads succeeded.
            _files = files;
            _usages = usages;
            _storageBar->setUsages(_usages);
            _table->setFiles(_files);
        }
    } catch (const std::exception &e) {
        // Only std::exception and its subclasses are caught. If the page is gone, nothing is
        // touched.
        if (!self)
            co_return;
        // The previous lists stay for the next successful refresh.
        if (!_reloadWhenDone)
            _error = assetErrorText(e);
    }
    // Cleared before the re-run below; otherwise that call would meet the _loading check and
    // return at once.
    _loading = false;
    _showState();
    // std::exchange clears the flag and returns its old value, so any number of requests queued
    // during this reload yield one more reload.
    if (std::exchange(_reloadWhenDone, false))
        runDetached(refresh());
}

void AssetFilesPage::_act(const AssetFile &file, AssetAction action)
{
    // Every action runs detached: the table's button callback returns at once and the flow
    // continues through its awaits.
    switch (action) {
    case AssetAction::load: runDetached(_loadPreset(file)); break;
    case AssetAction::rename: runDetached(_rename(file)); break;
    case AssetAction::download: runDetached(_download(file)); break;
    case AssetAction::remove: runDetached(_delete(file)); break;
    }
}

QCoro::Task<bool> AssetFilesPage::_confirm(QString title)
{
    // The question also serves as the window title. acceptedWhenClosed opens the dialog and
    // deletes it afterwards.
    auto *dialog = new ConfirmDialog(title, QString(), QStringLiteral("OK"), false, this);
    dialog->setWindowTitle(title);
    const bool accepted = co_await acceptedWhenClosed(dialog);
    co_return accepted;
}

QCoro::Task<> AssetFilesPage::_delete(AssetFile file)
{
    const QPointer<AssetFilesPage> self(this);
    // For a font named Sans this reads: Delete font "Sans"?
    const QString question = QStringLiteral("Delete ") + lowerType(file.type) + QLatin1Char(' ') + quoted(file.name) + QLatin1Char('?');
    const bool confirmed = co_await _confirm(question);
    if (!confirmed)
        co_return;
    // The page may have been closed while the question was open.
    if (!self)
        co_return;
    try {
        if (file.type == AssetType::preset) {
            co_await preset_flows::remove(_nor, file.name, _timing.assets);
        } else if (file.type == AssetType::font) {
            // Scoped to this branch, so the catalog reload runs as the branch is left, normally or
            // by an exception, before the table refresh below.
            const auto reload = _fontCatalogReloadGuard();
            co_await font_flows::remove(_nor, file.index);
        } else {
            // A local copy of the shared host keeps it alive across the await even if the page,
            // and its _host, go away.
            const std::shared_ptr<PageProgressHost> host = _host;
            const bool deleted = co_await deleteSpriteFlow(*host, _nor, file.index);
            // A false result ends here without a refresh.
            if (!deleted)
                co_return;
        }
    } catch (const AssetNotice &notice) {
        if (self)
            _notify(notice.message(), NoticeTone::failure);
        co_return;
    }
    if (self)
        co_await refresh();
}

QCoro::Task<> AssetFilesPage::_rename(AssetFile file)
{
    const QPointer<AssetFilesPage> self(this);
    if (file.type == AssetType::preset) {
        const auto name = co_await NameDialog::ask(this, QStringLiteral("Rename preset"), file.name);
        // Stops before any device call when the dialog was cancelled, the name is empty or the
        // name is unchanged.
        if (!self || !name || name->isEmpty() || *name == file.name)
            co_return;
        const PresetOutcome outcome = co_await preset_flows::rename(_nor, file.name, *name, _timing.assets);
        if (!self)
            co_return;
        if (!outcome.ok) {
            _notify(outcome.message, NoticeTone::failure);
            co_return;
        }
    } else if (file.type == AssetType::font) {
        const auto family = co_await NameDialog::ask(this, QStringLiteral("Rename font family"), file.name);
        // Unlike the preset branch, an unchanged family name is still sent. file.detail is passed
        // along to the rename.
        if (!self || !family || family->isEmpty())
            co_return;
        try {
            const auto reload = _fontCatalogReloadGuard();
            co_await font_flows::rename(_nor, file.index, *family, file.detail);
        } catch (const AssetNotice &notice) {
            if (self)
                _notify(notice.message(), NoticeTone::failure);
            co_return;
        }
    } else {
        const auto name = co_await NameDialog::ask(this, QStringLiteral("Rename sprite"), file.name);
        if (!self || !name || name->isEmpty())
            co_return;
        const bool renamed = co_await renameSprite(_nor, file.index, *name);
        // A false result ends without a notice or a refresh.
        if (!renamed)
            co_return;
    }
    if (self)
        co_await refresh();
}

QCoro::Task<> AssetFilesPage::_download(AssetFile file)
{
    const QPointer<AssetFilesPage> self(this);
    DownloadedAsset asset;
    if (file.type == AssetType::preset)
        asset = co_await preset_flows::download(_nor, file);
    else if (file.type == AssetType::font)
        asset = co_await font_flows::download(_nor, file.index, _timing.assets.query);
    else {
        // An empty optional ends the flow before any save dialog appears.
        const std::optional<SpriteDownload> sprite = co_await downloadSprite(_nor, file.index);
        if (!sprite)
            co_return;
        // Only the PNG bytes and the suggested name carry over into the shared save path below.
        asset.bytes = sprite->png;
        asset.suggestedFileName = sprite->suggestedName;
    }
    if (!self)
        co_return;
    const QString dialogTitle = QStringLiteral("Save ") + lowerType(file.type);
    // The suggested name prefills the save dialog. Cancelling yields no path, and nothing is
    // written.
    const auto path = co_await _context.platform().fileDialogs->saveFile(dialogTitle, asset.suggestedFileName);
    if (!self || !path)
        co_return;
    // Through a temporary file: a failed write leaves no partial file and the old one untouched.
    files::writeBytes(*path, asset.bytes);
    // Reports the path and the byte count, for example: saved x.png (1024 bytes).
    _notify(QStringLiteral("saved ") + *path + QStringLiteral(" (") + QString::number(asset.bytes.size()) + QStringLiteral(" bytes)"),
            NoticeTone::neutral);
}

QCoro::Task<> AssetFilesPage::_loadPreset(AssetFile file)
{
    const QPointer<AssetFilesPage> self(this);
    // Only full-system presets ask first; every other preset loads straight away.
    if (file.detail == kFullSystem) {
        const QString question = preset_flows::loadQuestion(file.name);
        const bool confirmed = co_await _confirm(question);
        if (!confirmed)
            co_return;
    }
    if (!self)
        co_return;
    // The values the preset replaces, kept as one step to undo once the device has taken it.
    UndoStep before = _context.journal().snapshot(QStringLiteral("Preset \"%1\"").arg(file.name),
                                                  file.detail == kFullSystem ? QStringLiteral("/") : file.detail);
    // The snapshot was taken before this await, so it holds the old values. It is recorded only
    // when the load succeeded, and dropped otherwise. Its path is "/" for a full-system preset,
    // and the preset's detail text for any other.
    const PresetOutcome outcome = co_await preset_flows::load(_nor, file.name, _timing.assets);
    if (self && outcome.ok)
        _context.journal().recordStep(std::move(before));
    // A successful load may still carry a message, which is shown as neutral. An empty message
    // shows nothing.
    if (self && !outcome.message.isEmpty())
        _notify(outcome.message, outcome.ok ? NoticeTone::neutral : NoticeTone::failure);
}

QCoro::Task<> AssetFilesPage::_savePresetFlow()
{
    const QPointer<AssetFilesPage> self(this);
    // No initial name is given, so the field opens empty.
    const auto name = co_await NameDialog::ask(this, QStringLiteral("Save full-system preset as"));
    if (!self || !name || name->isEmpty())
        co_return;
    const PresetOutcome outcome = co_await preset_flows::save(_nor, *name, _timing.assets);
    if (!self)
        co_return;
    if (!outcome.message.isEmpty())
        _notify(outcome.message, outcome.ok ? NoticeTone::neutral : NoticeTone::failure);
    // Runs after a failed save as well as after a successful one.
    co_await refresh();
}

QCoro::Task<> AssetFilesPage::_uploadPresetFlow()
{
    const QPointer<AssetFilesPage> self(this);
    const OpenFileRequest request = fileRequest(QStringLiteral("Upload preset (.spre)"), QStringLiteral("spre"));
    // Yields nothing when the file dialog is cancelled.
    const auto opened = co_await _context.platform().fileDialogs->openFile(request);
    if (!self || !opened)
        co_return;
    QByteArray bytes;
    try {
        // readFile reports its problems as AssetNotice. No await has run since self was checked,
        // so _notify can use the page.
        bytes = preset_flows::readFile(*opened);
    } catch (const AssetNotice &notice) {
        _notify(notice.message(), NoticeTone::failure);
        co_return;
    }
    // A file shorter than a preset header ends the flow without a notice.
    if (bytes.size() < preset_file::kHeaderBytes)
        co_return;
    // The plan carries the preset's name, and any problem as text. A non-empty problem stops the
    // flow before the question.
    const PresetUploadPlan plan = co_await preset_flows::planUpload(_nor, bytes);
    if (!self)
        co_return;
    if (!plan.problem.isEmpty()) {
        _notify(plan.problem, NoticeTone::failure);
        co_return;
    }
    const QString question = preset_flows::uploadQuestion(plan.name);
    const bool confirmed = co_await _confirm(question);
    if (!confirmed || !self)
        co_return;
    const QString title = QStringLiteral("Upload preset ") + quoted(plan.name);
    // Declared before the upload, so it stays in scope until the coroutine returns. onProgress is
    // taken from it for the transfer.
    const TransferProgressScope progress(new TransferProgressDialog(title, this));
    const ProgressCallback onProgress = progress.callback();
    const PresetOutcome outcome = co_await preset_flows::upload(_nor, plan, bytes, onProgress, _timing.assets);
    if (!self)
        co_return;
    if (!outcome.message.isEmpty())
        _notify(outcome.message, outcome.ok ? NoticeTone::neutral : NoticeTone::failure);
    // Only a successful upload refreshes the list.
    if (outcome.ok)
        co_await refresh();
}

QCoro::Task<> AssetFilesPage::_uploadFontFlow()
{
    const QPointer<AssetFilesPage> self(this);
    // When false comes back, neither the font catalog nor the list is reloaded.
    const bool uploaded = co_await uploadFontFlow(this, _host, *_context.platform().fileDialogs, _nor);
    if (!self || !uploaded)
        co_return;
    _reloadFontCatalog(); // after a failure too: a partial rewrite changes what the device lists
    co_await refresh();
}

QCoro::Task<> AssetFilesPage::_uploadSpriteFlow()
{
    const QPointer<AssetFilesPage> self(this);
    QCoro::Task<bool> uploading = uploadSpriteFrom(this, _host, *_context.platform().fileDialogs, _nor, _timing.notice);
    const bool uploaded = co_await std::move(uploading);
    // Refreshes only after a successful upload, and only if the page still exists.
    if (uploaded && self)
        co_await refresh();
}
