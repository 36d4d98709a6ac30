#pragma once
// The "Network Setup" card's content: the device's host name, DHCP or a static address, netmask and
// router. Apply checks the form (errors show under the fields from then on, as they are edited)
// and sends the settings to the device, which applies them. Reports from the device replace the
// fields at any time.

#include "device_network/network_settings.h"
#include "device_network/network_settings_validation.h"
#include "link/osc_value.h"
#include "registry/osc_listener.h"

#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class AppButton;
class AppContext;
class NetworkSetupCheckbox;
class NetworkSetupField;

class NetworkSetupSection : public QWidget {
    Q_OBJECT
public:
    explicit NetworkSetupSection(AppContext &context, QWidget *parent = nullptr);
    ~NetworkSetupSection() override;

    // The form as it stands (texts untrimmed).
    NetworkSettings settings() const;
    bool isSubmitted() const { return _submitted; }
    NetworkSetupField *field(NetworkField which) const { return _fields[std::size_t(which)]; }
    NetworkSetupCheckbox *dhcpBox() const { return _dhcp; }
    AppButton *applyButton() const { return _apply; }

    // What the Apply button does.
    void apply();

protected:
    bool event(QEvent *event) override;

private:
    void _askDevice();
    void _onHostname(const OscArgs &args);
    void _onDhcp(const OscArgs &args);
    void _onIp(const OscArgs &args);
    void _onNetmask(const OscArgs &args);
    void _onRouter(const OscArgs &args);
    void _onTextReport(NetworkField which, const OscArgs &args);
    // The five reported settings and the operation that takes each.
    std::vector<std::pair<QString, OscListener>> _listeners();
    // Greys the addresses while DHCP is on and, once submitted, shows each field's error.
    void _refresh();
    void _applyTokens();

    AppContext &_context;
    bool _wasConnected = false;
    bool _submitted = false;
    std::array<NetworkSetupField *, 4> _fields{};
    NetworkSetupCheckbox *_dhcp;
    AppButton *_apply;
};
