/*
 * Fills the card once, from the device list that discovery holds at construction: an explanatory
 * line, a gap, then one row per device in list order. A later change to the list does not touch an
 * existing picker.
 */
#include "device_picker.h"

#include "device_picker_row.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "discovery/delvo_discovery.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr qreal kTextPx = 14;
constexpr int kRowGap = 8;
} // namespace

DevicePicker::DevicePicker(DelvoDiscovery &discovery, QWidget *parent)
    : CoverCard(QStringLiteral("Choose your DELVO"), kMaxWidth, parent)
{
    auto *text = new QLabel(QStringLiteral("More than one DELVO is on the network."), this);
    text->setFont(app_fonts::ui(kTextPx));
    text->setStyleSheet(theme::colorRule(theme::textBody));
    text->setWordWrap(true);
    body()->addWidget(text);
    body()->addSpacing(kRowGap);
    for (const NetworkAddress &device : discovery.devices()) {
        // Each row captures the device by value, so its callback keeps host and port after the
        // loop ends. Discovery is captured by reference.
        auto *row = new DevicePickerRow(device.text(), [&discovery, device] { discovery.connectTo(device.host, device.port); },
                                        this);
        body()->addWidget(row);
        _rows << row;
    }
}
