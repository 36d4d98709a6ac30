/*
 * Lets the user pick a region, a sprite, visibility, position and pixel scale for one send, and
 * edit the placed sprite's palette. Each placement is kept in a SpriteRegionTable keyed by send
 * number and region. Every user action reads placement(), changes a copy, stores it, sends OSC
 * when the sprite is live, and then calls _rebuild, which sets every control again from the table,
 * the sprite names and the cached palette. _start runs on the first show: it resolves the send
 * number, registers OSC listeners and the selection hook, and after the first frame lines up the
 * region with the shared ShapeSelection. Palette fetch, palette save and upload run as detached
 * coroutines that check a QPointer before touching the panel again.
 */
#include "sprite_panel.h"

#include "palette_colour_dialog.h"
#include "sprite_chip_row.h"
#include "sprite_palette_swatches.h"

#include "assets/asset_protocol.h"
#include "assets/sprite_store.h"
#include "assets/sprite_upload.h"
#include "assets/transfer_progress.h"
#include "binding/osc_path_segment.h"
#include "colour/rgb8.h"
#include "controls/app_fonts.h"
#include "controls/cards/card_notice.h"
#include "controls/cards/panel.h"
#include "controls/knob/rotary_knob.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "controls/widgets/stroke_icon.h"
#include "link/network.h"
#include "registry/osc_listener.h"
#include "registry/osc_registry.h"
#include "sends/send_path.h"
#include "sends/shape_selection.h"
#include "sends/sprite_name_requests.h"
#include "shell/app_context.h"
#include "support/console.h"
#include "support/detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace sp = sprite_panel_protocol;

namespace {

constexpr double kKnobPx = 60;
constexpr double kMenuWidthPx = 160;

// An arrow rising out of a tray.
QIcon uploadIcon()
{
    return strokeIcon(
        [](QPainter &p) {
            p.drawLine(QPointF(12, 15), QPointF(12, 4));
            p.drawPolyline(QPolygonF{QPointF(7.5, 8.5), QPointF(12, 4), QPointF(16.5, 8.5)});
            p.drawPolyline(QPolygonF{QPointF(4, 14), QPointF(4, 20), QPointF(20, 20), QPointF(20, 14)});
        },
        theme::textPrimary);
}

RotaryKnobProps positionKnob(const QString &label, int max)
{
    RotaryKnobProps props;
    props.min = 0;
    props.max = max;
    props.format = QStringLiteral("%d");
    props.label = label;
    props.integer = true;
    props.size = kKnobPx;
    return props;
}

// Shows value on the knob; the owner's value follows the user's too, so a later value equal to
// an earlier one still reaches the knob.
void showOnKnob(RotaryKnob *knob, int value)
{
    // Both the props and the knob's live value must already match. Example: props hold 10, the
    // user turns the knob to 30, then the device reports 10. props.value equals 10 but
    // knob->value() is 30, so setProps runs and the knob goes back to 10.
    RotaryKnobProps props = knob->props();
    if (props.value == value && knob->value() == value)
        return;
    props.value = value;
    knob->setProps(props);
}

QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFont(app_fonts::ui(13));
    label->setStyleSheet(theme::colorRule(theme::textMuted));
    return label;
}

QStringList regionLabels()
{
    QStringList labels;
    for (int r = sp::kFirstRegion; r <= sp::kLastRegion; ++r)
        labels << QString::number(r);
    return labels;
}

QStringList scaleLabels()
{
    QStringList labels;
    for (int s : sp::kPixelScales)
        labels << QString::number(s) + QChar(0x00D7);
    return labels;
}

bool allNumbers(const OscArgs &args, qsizetype count)
{
    // Only the first count arguments must be numbers. Extra arguments are allowed, but fewer are
    // rejected.
    if (args.size() < count)
        return false;
    return std::all_of(args.begin(), args.begin() + count, [](const OscValue &v) { return v.isNumber(); });
}

// A coordinate the device reported, truncated and kept inside the output frame (a double beyond
// the range of int would not even convert); nothing when it is not a finite number.
std::optional<int> frameCoordinate(double value, int max)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The value is truncated toward zero and clamped while still a double, so the cast to int
    // cannot overflow. Example: -3.7 gives -3 and then 0, and 1e12 gives max. NaN and infinities
    // were turned away above.
    return int(std::clamp(std::trunc(value), 0.0, double(max)));
}

bool isSpriteRegion(int region) { return region >= sp::kFirstRegion && region <= sp::kLastRegion; }

} // namespace

SpritePanel::SpritePanel(AppContext &context, ShapeSelection &selection, QWidget *parent)
    : SpritePanel(context, selection, SpritePanelTiming{}, nullptr, parent)
{
}

SpritePanel::SpritePanel(AppContext &context, ShapeSelection &selection, SpritePanelTiming timing,
                         SpriteRegionTable *table, QWidget *parent)
    : QWidget(parent), _context(context), _selection(selection), _timing(timing),
      _table(table ? *table : SpriteRegionTable::instance()),
      _host(std::make_shared<PageProgressHost>(this, timing.uploadNotice)), _region(sp::kDefaultRegion)
{
    // Name requests go out without a local echo.
    _names = new SpriteNameRequests([this](const QString &address, const OscArgs &args) { _sendOsc(address, args, false); },
                                    _timing.names, this);
    // Each new set of names rebuilds the menu and re-checks whether a palette fetch is due.
    connect(_names, &SpriteNameRequests::namesChanged, this, &SpritePanel::_rebuild);
    _build();
}

SpritePanel::~SpritePanel()
{
    // Listeners exist only if _start ran. The address and operation pairs here must match the
    // _listen calls in _start, so the same listeners are removed.
    _names->stop();
    if (!_listening)
        return;
    OscRegistry &registry = _context.registry();
    for (const auto &[address, operation] : {std::pair{asset_protocol::kSpriteCount, "count"},
                                             std::pair{asset_protocol::kSpriteInfo, "info"},
                                             std::pair{asset_protocol::kSpriteMove, "move"},
                                             std::pair{asset_protocol::kConfigReset, "reset"}})
        registry.unregisterListener(address, OscListener(this, operation, {}));
}

void SpritePanel::_build()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *regionRow = new QHBoxLayout;
    regionRow->addWidget(caption(QStringLiteral("Region")));
    _regionChips = new SpriteChipRow(regionLabels());
    // Chip i stands for region kFirstRegion + i.
    connect(_regionChips, &SpriteChipRow::chosen, this, [this](int i) { _selectRegion(sp::kFirstRegion + i); });
    regionRow->addWidget(_regionChips, 1);
    column->addLayout(regionRow);

    auto *spriteRow = new QHBoxLayout;
    spriteRow->setSpacing(8);
    _spriteMenu = new NeumorphicDropdown(QStringLiteral("Sprite"));
    _spriteMenu->setButtonSize(QSizeF(kMenuWidthPx, NeumorphicDropdown::kDefaultButtonHeight));
    // The menu items are indices into the names. -1, the placeholder used when there are no
    // sprites, and any stale index both show "no sprites".
    _spriteMenu->setDisplayTextMap([this](const QVariant &item) {
        const QStringList &names = _names->names();
        const int i = item.toInt();
        return i >= 0 && i < names.size() ? names[i] : QStringLiteral("no sprites");
    });
    connect(_spriteMenu, &NeumorphicDropdown::chosen, this, [this](int i) { _chooseSprite(i); });
    spriteRow->addWidget(_spriteMenu, 0, Qt::AlignBottom);
    _upload = new AppButton;
    _upload->setIcon(uploadIcon());
    _upload->setToolTipText(QStringLiteral("Upload sprite"));
    // The upload coroutine runs detached; the button stays active while it runs.
    _upload->setAction([this] { runDetached(_uploadSprite()); });
    spriteRow->addWidget(_upload, 0, Qt::AlignBottom);
    _show = new AppButton;
    _show->setLabel(QStringLiteral("Show"));
    spriteRow->addWidget(_show, 0, Qt::AlignBottom);
    spriteRow->addStretch(1);
    column->addLayout(spriteRow);

    _swatches = new SpritePaletteSwatches;
    connect(_swatches, &SpritePaletteSwatches::entryTapped, this, &SpritePanel::_editEntry);
    _palettePanel = new Panel(QStringLiteral("Palette"), _swatches);
    // Hidden until a palette of the placed sprite has been read.
    _palettePanel->setVisible(false);
    column->addWidget(_palettePanel, 0, Qt::AlignLeft);

    auto *lower = new QHBoxLayout;
    lower->setSpacing(12);
    auto *knobs = new QWidget;
    auto *knobRow = new QHBoxLayout(knobs);
    knobRow->setContentsMargins(0, 0, 0, 0);
    _x = new RotaryKnob(positionKnob(QStringLiteral("X"), sp::kMaxX));
    _y = new RotaryKnob(positionKnob(QStringLiteral("Y"), sp::kMaxY));
    // Knob values are rounded to whole pixels, and each knob moves only its own axis.
    connect(_x, &RotaryKnob::changed, this, [this](double v) { _moveTo(int(std::lround(v)), std::nullopt); });
    connect(_y, &RotaryKnob::changed, this, [this](double v) { _moveTo(std::nullopt, int(std::lround(v))); });
    knobRow->addWidget(_x);
    knobRow->addWidget(_y);
    lower->addWidget(new Panel(QStringLiteral("Position"), knobs));

    auto *resize = new QWidget;
    auto *resizeColumn = new QVBoxLayout(resize);
    resizeColumn->setContentsMargins(0, 0, 0, 0);
    resizeColumn->addWidget(caption(QStringLiteral("Pixel scale")));
    _scaleChips = new SpriteChipRow(scaleLabels());
    // The chip index selects an entry of kPixelScales.
    connect(_scaleChips, &SpriteChipRow::chosen, this, [this](int i) { _chooseScale(sp::kPixelScales[size_t(i)]); });
    resizeColumn->addWidget(_scaleChips);
    resizeColumn->addStretch(1);
    lower->addWidget(new Panel(QStringLiteral("Resize"), resize));
    lower->addStretch(1);
    column->addLayout(lower);
    column->addStretch(1);

    // This first rebuild runs before _start, so _send and _region still hold their defaults, and
    // the _started check in _rebuild keeps it from fetching a palette.
    _rebuild();
}

void SpritePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Setup happens once, on the first show; later shows change nothing.
    if (!_started)
        _start();
}

void SpritePanel::_start()
{
    _started = true;
    // The send number comes from this widget's joined OSC path.
    _send = sendNumberOf(OscPathSegment::resolvePath(this).join(QLatin1Char('/')));
    // Restores the region last used on this send.
    _region = _table.lastRegion(_send);
    _listen(asset_protocol::kSpriteCount, "count", [this](const OscArgs &args) { _names->handleCount(args); });
    _listen(asset_protocol::kSpriteInfo, "info", [this](const OscArgs &args) { _names->handleInfo(args); });
    _listen(asset_protocol::kSpriteMove, "move", [this](const OscArgs &args) { _onMove(args); });
    _listen(asset_protocol::kConfigReset, "reset", [this](const OscArgs &) { _onConfigReset(); });
    // Tells the destructor that listeners need removing.
    _listening = true;
    connect(&_selection, &ShapeSelection::changed, this, &SpritePanel::_onSelection);
    _rebuild();
    // A zero-delay single shot runs after control returns to the event loop, so the selection is
    // synced after this show event has finished.
    QTimer::singleShot(0, this, &SpritePanel::_afterFirstFrame);
}

void SpritePanel::_listen(const QString &address, const char *operation, OscListener::Callback callback)
{
    OscRegistry &registry = _context.registry();
    registry.registerAddress(address);
    registry.registerListener(address, OscListener(this, operation, std::move(callback)));
}

void SpritePanel::_afterFirstFrame()
{
    // If something other than a sprite is selected, the panel selects its own region. If a sprite
    // is already selected, the panel adopts that region when it is in range.
    if (_selection.kind() != ShapeSel::sprite) {
        _selection.select(ShapeSel::sprite, _region);
    } else if (isSpriteRegion(_selection.index())) {
        _region = _selection.index();
        _table.setLastRegion(_send, _region);
    }
    _refresh();
}

void SpritePanel::_refresh()
{
    _names->refresh();
    _rebuild();
}

void SpritePanel::_onMove(const OscArgs &args)
{
    // Only moves for this send and the current region count. The numeric arguments are compared as
    // doubles against the int fields. The panel's own live moves come back here through the local
    // echo in _sendOsc, where showOnKnob finds nothing to change.
    if (!allNumbers(args, sp::kMoveArgs) || args[0].toDouble() != _send || args[1].toDouble() != _region)
        return;
    const std::optional<int> x = frameCoordinate(args[2].toDouble(), sp::kMaxX);
    const std::optional<int> y = frameCoordinate(args[3].toDouble(), sp::kMaxY);
    // If either coordinate is not finite, the whole message is dropped.
    if (!x || !y)
        return;
    SpritePlacement p = placement();
    p.x = *x;
    p.y = *y;
    // Stored but not sent again, because this is a report, not a user action.
    _store(p);
    showOnKnob(_x, p.x);
    showOnKnob(_y, p.y);
}

void SpritePanel::_onConfigReset()
{
    // After a reset, the table's live state is cleared, so the rebuild can show "Show" again.
    _table.clearLiveState();
    _rebuild();
}

void SpritePanel::_onSelection()
{
    // Selections of other kinds, or with a region out of range, leave _region alone but still
    // rebuild.
    if (_selection.kind() == ShapeSel::sprite && _selection.index() != _region && isSpriteRegion(_selection.index())) {
        _region = _selection.index();
        _table.setLastRegion(_send, _region);
    }
    _rebuild();
}

PaletteColourDialog *SpritePanel::colourDialog() const { return _dialog.data(); }

QStringList SpritePanel::names() const { return _names->names(); }

SpritePlacement SpritePanel::placement() const { return _table.placement(_send, _region); }

std::optional<SpritePalette> SpritePanel::palette() const
{
    // The cached palette counts only while it belongs to the placed sprite. After a sprite change
    // this yields nothing, so the previous sprite's colours are never shown or edited.
    return _paletteSprite == placement().sprite ? _palette : std::nullopt;
}

void SpritePanel::_rebuild()
{
    const SpritePlacement p = placement();
    const QStringList &names = _names->names();
    const bool hasSprites = !names.isEmpty();

    // Chip indices start at 0, regions at kFirstRegion.
    _regionChips->setCurrent(_region - sp::kFirstRegion);
    for (int r = sp::kFirstRegion; r <= sp::kLastRegion; ++r)
        _regionChips->setClosed(r - sp::kFirstRegion, _selection.hasText(r) ? QStringLiteral("Region %1 has text").arg(r) : QString());

    QVariantList items;
    for (int i = 0; i < names.size(); ++i)
        items << i;
    // The -1 placeholder gives an empty menu something to display.
    if (!hasSprites)
        items << -1;
    if (_spriteMenu->items() != items)
        _spriteMenu->setItems(items); // closes the menu: only when the list really changed
    // The stored sprite index is clamped for display only. Example: a stored 5 with 3 names shows
    // item 2, while the table keeps 5.
    _spriteMenu->setCurrentIndex(hasSprites ? std::clamp(p.sprite, 0, int(names.size()) - 1) : 0);
    _spriteMenu->setEnabled(hasSprites);
    _spriteMenu->update();

    _show->setLabel(p.live ? QStringLiteral("Hide") : QStringLiteral("Show"));
    _show->setSelected(p.live);
    if (hasSprites)
        _show->setAction([this] { _toggleShow(); });
    else
        _show->setAction({});

    const std::optional<SpritePalette> shown = palette();
    _palettePanel->setVisible(hasSprites && shown.has_value());
    if (hasSprites && shown)
        _swatches->setPalette(*shown, p.copper);
    // Only one fetch runs at a time, only after _start, and only when the cache belongs to another
    // sprite. A failed fetch leaves _paletteSprite unchanged, so the next rebuild tries again.
    if (hasSprites && !_fetching && _paletteSprite != p.sprite && _started)
        runDetached(_fetchPalette(p.sprite));

    showOnKnob(_x, p.x);
    showOnKnob(_y, p.y);
    const auto scale = std::find(sp::kPixelScales.begin(), sp::kPixelScales.end(), p.scale);
    // A stored scale not found in kPixelScales gives -1, which selects no chip.
    _scaleChips->setCurrent(scale == sp::kPixelScales.end() ? -1 : int(scale - sp::kPixelScales.begin()));
    _scaleChips->setUsable(hasSprites);
}

void SpritePanel::_selectRegion(int region)
{
    _region = region;
    _table.setLastRegion(_send, region);
    _selection.select(ShapeSel::sprite, region);
    _rebuild();
}

void SpritePanel::_chooseSprite(int index)
{
    // Ignores the -1 placeholder and any index past the names.
    if (index < 0 || index >= _names->names().size())
        return;
    SpritePlacement p = placement();
    p.sprite = index;
    _store(p);
    // Sending show again switches a live sprite at once.
    if (p.live)
        _sendShow(p);
    _rebuild();
}

void SpritePanel::_toggleShow()
{
    SpritePlacement p = placement();
    p.live = !p.live;
    _store(p);
    if (p.live)
        _sendShow(p);
    else
        _sendOsc(asset_protocol::kSpriteHide, {_send, _region}, true);
    _rebuild();
}

void SpritePanel::_sendShow(const SpritePlacement &p)
{
    _sendOsc(asset_protocol::kSpriteShow, {_send, _region, p.sprite, p.x, p.y}, true);
    // Scale is sent as its own message, and only when it differs from the native scale.
    if (p.scale != sp::kNativeScale)
        _sendOsc(asset_protocol::kSpriteScale, {_send, _region, p.scale}, true);
}

void SpritePanel::_moveTo(std::optional<int> x, std::optional<int> y)
{
    SpritePlacement p = placement();
    p.x = x.value_or(p.x);
    p.y = y.value_or(p.y);
    _store(p);
    showOnKnob(_x, p.x);
    showOnKnob(_y, p.y);
    // A hidden sprite only records its new position; the device hears of it at the next show.
    if (p.live)
        _sendOsc(asset_protocol::kSpriteMove, {_send, _region, p.x, p.y}, true);
}

void SpritePanel::_chooseScale(int scale)
{
    SpritePlacement p = placement();
    p.scale = scale;
    _store(p);
    if (p.live)
        _sendOsc(asset_protocol::kSpriteScale, {_send, _region, scale}, true);
    _rebuild();
}

void SpritePanel::_editEntry(int entry)
{
    const std::optional<SpritePalette> shown = palette();
    // One dialog at a time, and only for a cached palette of the placed sprite.
    if (!shown || _dialog)
        return;
    // The sprite is captured now, so the save on close goes to the sprite that was edited. If the
    // placed sprite has changed meanwhile, the cache no longer matches it and nothing is saved.
    const int sprite = placement().sprite;
    _dialog = new PaletteColourDialog(entry, shown->colour(entry), shown->opacity(entry), placement().copper == entry, window());
    connect(_dialog, &PaletteColourDialog::colourChanged, this, [this, entry](QColor colour) {
        const Rgb8 rgb(colour);
        // The colour is rebuilt from Rgb8's three 8-bit channels, so the entry gets only red,
        // green and blue from the dialog.
        _writeEntry(entry, [&](SpritePalette &p) { p.setColour(entry, QColor(rgb.r8(), rgb.g8(), rgb.b8())); });
    });
    connect(_dialog, &PaletteColourDialog::opacityChanged, this,
            [this, entry](int opacity) { _writeEntry(entry, [&](SpritePalette &p) { p.setOpacity(entry, opacity); }); });
    connect(_dialog, &PaletteColourDialog::copperTapped, this, [this, entry] { _toggleCopper(entry); });
    connect(_dialog, &QDialog::finished, this, [this, sprite] {
        if (_palette && _paletteSprite == sprite)
            runDetached(_savePalette(sprite, _palette->bytes()));
    });
    _dialog->open();
}

void SpritePanel::_writeEntry(int entry, const std::function<void(SpritePalette &)> &write)
{
    // An edit applies only while a palette of the placed sprite is cached and the entry lies in
    // the shown range.
    if (!palette() || entry < SpritePalette::kFirstShownEntry || entry > SpritePalette::kLastEntry)
        return;
    write(*_palette);
    // Live edits reach the device as they happen; the store is written only when the dialog
    // closes.
    _sendLivePalette();
    _rebuild();
}

void SpritePanel::_toggleCopper(int entry)
{
    SpritePlacement p = placement();
    // toggleCopper returns the new copper entry, the on or off flag sent for this entry, and
    // whether the palette must be sent again.
    const CopperChange change = toggleCopper(p.copper, entry);
    p.copper = change.copper;
    _store(p);
    // The copper switch is sent whether or not the sprite is live, and without a local echo.
    _sendOsc(asset_protocol::kSpriteCopper, {_send, _region, entry, change.on ? sp::kCopperOn : sp::kCopperOff}, false);
    if (change.resendPalette)
        _sendLivePalette();
    // Keeps an open dialog's copper toggle in step with the placement.
    if (_dialog)
        _dialog->setCopper(change.copper == entry);
    _rebuild();
}

void SpritePanel::_sendLivePalette()
{
    if (placement().live && palette())
        _sendOsc(asset_protocol::kSpritePalette, {_send, _region, _palette->bytes()}, false);
}

void SpritePanel::_sendOsc(const QString &address, const OscArgs &args, bool echo)
{
    // A blob leaves at once, past the pacing queue: what was sent before it (the copper switch, a
    // show) must leave first, or the device would recolour a sprite it has not been told about.
    const bool hasBlob = std::any_of(args.begin(), args.end(), [](const OscValue &v) { return v.isBytes(); });
    if (hasBlob)
        _context.network().flushNow();
    _context.network().sendOscMessage(address, args);
    // Name requests, copper switches and palettes skip the local echo.
    if (!echo)
        return;
    // Every view of the sprite (the canvas, this panel) follows at once, as if the device had answered.
    try {
        // A failure in local dispatch is logged and not passed on, so the button action or knob
        // handler that sent the message goes on to its rebuild.
        _context.registry().registerAddress(address);
        _context.registry().dispatchLocal(address, args);
    } catch (const std::exception &e) {
        consoleLine(QStringLiteral("Local dispatch of %1 failed: %2").arg(address, QString::fromUtf8(e.what())));
    }
}

NorClient SpritePanel::_nor() const
{
    return NorClient(_context.network(), _context.registry(), _timing.nor);
}

QCoro::Task<> SpritePanel::_fetchPalette(int sprite)
{
    // The panel may be destroyed during the await. The QPointer lets the coroutine stop without
    // touching it.
    const QPointer<SpritePanel> self(this);
    _fetching = true;
    std::optional<QByteArray> bytes;
    try {
        SpriteStore store(_nor());
        bytes = co_await store.fetchPalette(sprite);
    } catch (const std::exception &e) {
        consoleLine(QStringLiteral("Palette of sprite %1 not read: %2").arg(sprite).arg(QString::fromUtf8(e.what())));
    }
    if (!self)
        co_return;
    // Cleared whether or not the read succeeded, so a later rebuild may start another fetch.
    _fetching = false;
    const std::optional<SpritePalette> read = bytes ? SpritePalette::fromBytes(*bytes) : std::nullopt;
    if (!read)
        co_return; // a later rebuild tries again
    _palette = read;
    _paletteSprite = sprite;
    _rebuild();
}

QCoro::Task<> SpritePanel::_savePalette(int sprite, QByteArray palette)
{
    const QPointer<SpritePanel> self(this);
    CardNotice::show(this, QStringLiteral("Saving palette…"), _timing.saving);
    // Counts saves still in flight.
    ++_saving;
    bool saved = true;
    try {
        SpriteStore store(_nor());
        co_await store.savePalette(sprite, std::move(palette));
    } catch (const std::exception &e) {
        consoleLine(QStringLiteral("Palette of sprite %1 not saved: %2").arg(sprite).arg(QString::fromUtf8(e.what())));
        saved = false;
    }
    if (!self)
        co_return;
    --_saving;
    if (saved)
        CardNotice::show(this, QStringLiteral("Palette saved"), _timing.saved, NoticeTone::success);
    else
        CardNotice::show(this, QStringLiteral("Palette save failed"), _timing.saveFailed, NoticeTone::failure);
    // Reports the outcome to listeners after the notice has been shown.
    emit paletteSaveFinished(saved);
}

QCoro::Task<> SpritePanel::_uploadSprite()
{
    const QPointer<SpritePanel> self(this);
    // Named, not built inside the co_await (g++ 12 may destroy such temporaries twice).
    QCoro::Task<bool> uploading = uploadSpriteFrom(this, _host, *_context.platform().fileDialogs, _nor(), _timing.uploadNotice);
    const bool uploaded = co_await std::move(uploading);
    // After a successful upload the names are asked for again, so the new sprite appears in the
    // menu.
    if (uploaded && self)
        _refresh();
}
