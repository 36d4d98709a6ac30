/*
 * Shows either a status message or the family, variant and size menus with an upload button,
 * switching between them with a QStackedWidget. On first show it resolves its address, listens to
 * the font and size leaves, fills them from the registry's stored values, and starts loading the
 * catalog. Reports and catalog changes update _fontIndex and _sizePx and then run _rebuild. Menu
 * choices go through _send, which stores the value at once and sends it with a local echo.
 */
#include "font_controls.h"

#include "local_echo.h"

#include "assets/font_catalog.h"
#include "binding/binding_context.h"
#include "binding/osc_path_segment.h"
#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "controls/widgets/stroke_icon.h"
#include "registry/osc_registry.h"
#include "sends/text_font_choice.h"
#include "sends/text_protocol.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>

#include <algorithm>
#include <climits>

using namespace text_font_choice;

namespace {

constexpr qreal kFamilyWidth = 150;
constexpr qreal kVariantWidth = 120;
constexpr qreal kSizeWidth = 90;
constexpr int kSpacingPx = 6;
constexpr qreal kMessagePx = 13;

void drawUpload(QPainter &p)
{
    p.drawLine(QPointF(12, 15), QPointF(12, 4));
    p.drawPolyline(QPolygonF({QPointF(7.5, 8.5), QPointF(12, 4), QPointF(16.5, 8.5)}));
    p.drawPolyline(QPolygonF({QPointF(5, 15.5), QPointF(5, 19.5), QPointF(19, 19.5), QPointF(19, 15.5)}));
}

NeumorphicDropdown *menu(qreal width)
{
    auto *d = new NeumorphicDropdown(QString());
    d->setShowCaption(false);
    d->setButtonSize(QSizeF(width, NeumorphicDropdown::kDefaultButtonHeight));
    return d;
}

} // namespace

FontControls::FontControls(FontCatalog &catalog, QWidget *parent) : QWidget(parent), _catalog(catalog)
{
    _message = new QLabel;
    _message->setFont(app_fonts::ui(kMessagePx));
    _message->setStyleSheet(theme::colorRule(theme::textMuted));

    _family = menu(kFamilyWidth);
    _variant = menu(kVariantWidth);
    _size = menu(kSizeWidth);
    // Sizes are stored as integers and shown as, for example, "24 px".
    _size->setDisplayTextMap([](const QVariant &v) { return QString::number(v.toInt()) + QStringLiteral(" px"); });
    _upload = new AppButton;
    _upload->setCompact(true);
    _upload->setIcon(strokeIcon(drawUpload, theme::textPrimary));
    _upload->setToolTipText(QStringLiteral("Upload font (.ttf)\u2026"));
    // The button only emits uploadRequested; the upload itself happens wherever that signal is
    // connected.
    _upload->setAction([this] { emit uploadRequested(); });

    auto *menus = new QWidget;
    auto *row = new QHBoxLayout(menus);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacingPx);
    row->addWidget(_family);
    row->addWidget(_variant);
    row->addWidget(_size);
    row->addWidget(_upload);

    _views = new QStackedWidget;
    // The insertion order fixes index 0 as the message and index 1 as the menus, which showsMenus
    // and _rebuild depend on.
    _views->addWidget(_message);
    _views->addWidget(menus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_views);

    connect(_family, &NeumorphicDropdown::chosen, this, &FontControls::_chooseFamily);
    connect(_variant, &NeumorphicDropdown::chosen, this, &FontControls::_chooseVariant);
    connect(_size, &NeumorphicDropdown::chosen, this, &FontControls::_chooseSize);
    connect(&_catalog, &FontCatalog::changed, this, &FontControls::_rebuild);
    // The first rebuild shows "Loading fonts…" or "No fonts on device" until an entry can be
    // shown.
    _rebuild();
}

FontControls::~FontControls()
{
    // _registry is set only when _start registered listeners, so without it there is nothing to
    // remove.
    if (!_registry)
        return;
    _registry->unregisterListener(_base + QLatin1Char('/') + text_protocol::kFont, OscListener::of(this, &FontControls::_onFont));
    _registry->unregisterListener(_base + QLatin1Char('/') + text_protocol::kSize, OscListener::of(this, &FontControls::_onSize));
}

bool FontControls::showsMenus() const { return _views->currentIndex() == 1; }

void FontControls::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The binding context and the address segments are found only once the widget sits in its
    // page, so the start waits for the first show and runs only once.
    if (!_started)
        _start();
}

void FontControls::_start()
{
    _started = true;
    const BindingContext context = findBindingContext(this);
    // An empty base address registers nothing, and _send then updates only locally.
    _base = OscPathSegment::resolveAddress(this);
    if (!_base.isEmpty() && context.registry) {
        _registry = context.registry;
        const auto listen = [this](const QString &leaf, void (FontControls::*op)(const OscArgs &)) {
            const QString address = _base + QLatin1Char('/') + leaf;
            _registry->registerAddress(address); // reports of an unregistered address reach no listener
            _registry->registerListener(address, OscListener::of(this, op));
            // The stored value is applied at once, so the menus match the device before any new
            // report arrives.
            if (const OscParam *param = _registry->param(address); param && !param->value.isEmpty())
                (this->*op)(param->value);
        };
        listen(text_protocol::kFont, &FontControls::_onFont);
        listen(text_protocol::kSize, &FontControls::_onSize);
    }
    // The catalog loads once, and only when a network is available.
    if (!_catalog.isLoaded() && context.network)
        _catalog.loadWith(*context.network);
}

void FontControls::_onFont(const OscArgs &args)
{
    // A report that is empty or not an integer is ignored, and the current index is kept.
    if (args.isEmpty() || !args.front().isInt())
        return;
    // The 64-bit value is clamped to int, so 2^40 becomes INT_MAX.
    _fontIndex = int(std::clamp<qint64>(args.front().toInt(), INT_MIN, INT_MAX));
    _rebuild();
}

void FontControls::_onSize(const OscArgs &args)
{
    if (args.isEmpty() || !args.front().isInt())
        return;
    _sizePx = int(std::clamp<qint64>(args.front().toInt(), INT_MIN, INT_MAX));
    _rebuild();
}

void FontControls::_rebuild()
{
    const QList<FontEntry> entries = _catalog.entries();
    const std::optional<FontEntry> entry = shownEntry(entries, _fontIndex);
    // When no entry can be shown, the message says whether the catalog is still loading or is
    // loaded but empty.
    if (!entry) {
        _message->setText(_catalog.isLoaded() ? QStringLiteral("No fonts on device") : QStringLiteral("Loading fonts\u2026"));
        _views->setCurrentIndex(0);
        return;
    }

    const QStringList families = _catalog.families();
    QVariantList familyItems;
    for (const QString &f : families)
        familyItems << f;
    _family->setItems(familyItems);
    // A family missing from the list gives indexOf −1.
    _family->setCurrentIndex(int(families.indexOf(entry->family)));

    QVariantList variantItems;
    _variantNames.clear();
    for (const FontEntry &v : _catalog.variantsOf(entry->family)) {
        variantItems << v.index;
        // Names are keyed by font index, and a variant without a name shows as "?".
        _variantNames.insert(v.index, v.variant.isEmpty() ? QStringLiteral("?") : v.variant);
    }
    // The lambda captures a copy of the names, so clearing _variantNames on the next rebuild
    // leaves the current map intact.
    _variant->setDisplayTextMap([names = _variantNames](const QVariant &v) { return names.value(v.toInt()); });
    _variant->setItems(variantItems);
    _variant->setCurrentIndex(int(variantItems.indexOf(entry->index)));

    const QList<int> sizes = offeredSizes(*entry);
    QVariantList sizeItems;
    for (int s : sizes)
        sizeItems << s;
    _size->setItems(sizeItems);
    // shownSize picks the offered size for _sizePx; without one, the first offered size is shown.
    _size->setCurrentIndex(int(sizes.indexOf(shownSize(sizes, _sizePx).value_or(sizes.front()))));
    _views->setCurrentIndex(1);
}

void FontControls::_chooseFamily(int index)
{
    const QList<FontEntry> entries = _catalog.entries();
    const std::optional<FontEntry> current = shownEntry(entries, _fontIndex);
    const QString family = _family->items().value(index).toString();
    // The current entry's variant name is passed on, or an empty string when no entry is shown;
    // nothing is sent when fontForFamily returns no font.
    if (const std::optional<int> font = fontForFamily(_catalog.variantsOf(family), current ? current->variant : QString()))
        _send(text_protocol::kFont, *font);
}

void FontControls::_chooseVariant(int index)
{
    const QVariant font = _variant->items().value(index);
    // An index with no item gives an invalid QVariant, and nothing is sent.
    if (font.isValid())
        _send(text_protocol::kFont, font.toInt());
}

void FontControls::_chooseSize(int index)
{
    const QVariant size = _size->items().value(index);
    if (size.isValid())
        _send(text_protocol::kSize, size.toInt());
}

// The value is taken here at once; the local echo then moves every other view of it.
void FontControls::_send(const QString &leaf, int value)
{
    (leaf == text_protocol::kFont ? _fontIndex : _sizePx) = value;
    // Without an address, the value is still kept locally and the menus are rebuilt.
    if (!_base.isEmpty())
        sendWithLocalEcho(findBindingContext(this), _base + QLatin1Char('/') + leaf, {value});
    // Rebuilding at once shows the choice before any report comes back.
    _rebuild();
}
