/*
 * Shows a dropdown with the "In" and "Above" layers of a text region. On its first successful show
 * it resolves the region's address from the enclosing segments, registers that address and a
 * listener with the binding context's registry, and applies any value the registry already holds.
 * Reports pass through text_font_choice::shownLayer before being shown, while a choice made here
 * is shown at once and sent with a local echo. The destructor removes the listener only when the
 * start succeeded.
 */
#include "text_layer_dropdown.h"

#include "local_echo.h"

#include "binding/binding_context.h"
#include "binding/osc_path_segment.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "registry/osc_registry.h"
#include "sends/text_font_choice.h"
#include "sends/text_protocol.h"

#include <QVBoxLayout>

namespace {

const QVariantList kLayers{text_protocol::kLayerIn, text_protocol::kLayerAbove};
constexpr qreal kMenuWidth = 96;

} // namespace

TextLayerDropdown::TextLayerDropdown(QWidget *parent) : QWidget(parent)
{
    _dropdown = new NeumorphicDropdown(QStringLiteral("Layer"));
    _dropdown->setItems(kLayers);
    _dropdown->setDisplayTextMap([](const QVariant &v) {
        return v.toInt() == text_protocol::kLayerIn ? QStringLiteral("In") : QStringLiteral("Above");
    });
    _dropdown->setButtonSize(QSizeF(kMenuWidth, NeumorphicDropdown::kDefaultButtonHeight));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_dropdown);
    connect(_dropdown, &NeumorphicDropdown::chosen, this, &TextLayerDropdown::_onChosen);
    _show();
}

TextLayerDropdown::~TextLayerDropdown()
{
    // The listener is rebuilt from the same object and method as at registration, so it matches
    // the one registered.
    if (_registry && !_address.isEmpty())
        _registry->unregisterListener(_address, OscListener::of(this, &TextLayerDropdown::_onLayer));
}

void TextLayerDropdown::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A null registry means the start has not yet succeeded, so it is tried again on each show
    // until a registry and an address are found.
    if (!_registry)
        _start();
}

void TextLayerDropdown::_start()
{
    const BindingContext context = findBindingContext(this);
    const QString base = OscPathSegment::resolveAddress(this);
    if (!context.registry || base.isEmpty())
        return;
    _registry = context.registry;
    _address = base + QLatin1Char('/') + text_protocol::kLayer;
    _registry->registerAddress(_address); // reports of an unregistered address reach no listener
    _registry->registerListener(_address, OscListener::of(this, &TextLayerDropdown::_onLayer));
    if (const OscParam *param = _registry->param(_address); param && !param->value.isEmpty())
        _onLayer(param->value);
}

void TextLayerDropdown::_onLayer(const OscArgs &args)
{
    // Empty reports and reports whose first value is not an int leave the shown layer as it was.
    if (args.isEmpty() || !args.front().isInt())
        return;
    _layer = text_font_choice::shownLayer(args.front().toInt());
    _show();
}

void TextLayerDropdown::_onChosen(int index)
{
    // An index outside the list yields a default QVariant, whose toInt() is 0.
    _layer = kLayers.value(index).toInt();
    _show();
    if (!_address.isEmpty())
        sendWithLocalEcho(findBindingContext(this), _address, {_layer});
}

void TextLayerDropdown::_show()
{
    _dropdown->setCurrentIndex(int(kLayers.indexOf(_layer)));
}
