/*
 * Shows the "Scan / Format" menu bound to two device switches. Each binding's handler stores its
 * switch in _interlaced or _composite and re-selects the menu item from both flags through scan().
 * A user's choice sets both flags from the item's switches and sends them. After either path, the
 * item shown is the one scan() derives from the two flags.
 */
#include "video/scan_format_dropdown.h"

#include "binding/osc_binding.h"
#include "binding/osc_path_segment.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "video/analog_format_protocol.h"

#include <QVBoxLayout>

namespace {

// Applies a switch reading to flag; anything unreadable is an error for the log.
OscStatus takeSwitch(const OscArgs &args, bool &flag)
{
    const std::optional<bool> reading = scan_format::readSwitch(args);
    // On an unreadable report, flag keeps its previous value, so the menu goes on showing the last
    // readable state.
    if (!reading)
        return OscStatus::error;
    flag = *reading;
    return OscStatus::ok;
}

} // namespace

ScanFormatDropdown::ScanFormatDropdown(QWidget *parent)
    : QWidget(parent), _dropdown(new NeumorphicDropdown(QStringLiteral("Scan / Format")))
{
    QVariantList items;
    for (const QString &item : scan_format::kItems)
        items << item;
    _dropdown->setItems(items);
    _dropdown->setCurrentIndex(0);
    _interlacedBinding = new OscBinding(_dropdown, [this](const OscArgs &args) {
        // The status only records whether the argument was readable; the menu is re-selected
        // either way.
        const OscStatus status = takeSwitch(args, _interlaced);
        _show();
        return status;
    });
    // The composite switch has no control of its own: an empty anchor inside its segment binds it.
    auto *compositeAnchor = new QWidget;
    // At zero size the anchor takes no room in the layout but still gives the composite segment a
    // widget to bind to.
    compositeAnchor->setFixedSize(0, 0);
    _compositeBinding = new OscBinding(compositeAnchor, [this](const OscArgs &args) {
        const OscStatus status = takeSwitch(args, _composite);
        _show();
        return status;
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new OscPathSegment(analog_format_protocol::kInterlacedLeaf, _dropdown));
    layout->addWidget(new OscPathSegment(analog_format_protocol::kCompositeLeaf, compositeAnchor));
    connect(_dropdown, &NeumorphicDropdown::chosen, this, &ScanFormatDropdown::_onChosen);
}

void ScanFormatDropdown::_onChosen(int index)
{
    // This guards the cast to Scan, since an index outside the item list would name no scan.
    if (index < 0 || index >= scan_format::kItems.size())
        return;
    const scan_format::Switches switches = scan_format::switchesOf(scan_format::Scan(index));
    // The flags are set before sending, so _show reflects the choice at once, before the device
    // reports back.
    _interlaced = switches.interlaced;
    _composite = switches.composite;
    _interlacedBinding->sendOsc(OscValue(switches.interlaced));
    _compositeBinding->sendOsc(OscValue(switches.composite));
    _show();
}

void ScanFormatDropdown::_show()
{
    _dropdown->setCurrentIndex(int(scan()));
}
