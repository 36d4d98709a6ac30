#pragma once
// "Explore in demo mode": runs the application without a device. Carried by the searching view and
// the set-up guide.

#include "controls/widgets/app_button.h"

class DelvoDiscovery;

class DemoModeButton : public AppButton {
    Q_OBJECT
public:
    explicit DemoModeButton(DelvoDiscovery &discovery, QWidget *parent = nullptr);
};
