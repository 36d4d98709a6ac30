#pragma once
// Shown when several DELVOs are announced and none of them is a recent one: one row per device, in
// discovery's order; choosing a row connects to it.

#include "cover_card.h"

class DelvoDiscovery;
class DevicePickerRow;

class DevicePicker : public CoverCard {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 420;

    explicit DevicePicker(DelvoDiscovery &discovery, QWidget *parent = nullptr);

    QList<DevicePickerRow *> rows() const { return _rows; }

private:
    QList<DevicePickerRow *> _rows;
};
