/*
 * Assembles the network form from four fields, a DHCP switch and an Apply button, starting from a
 * default NetworkSettings. Each of the five device addresses is bound to a handler that overwrites
 * the matching control and then calls _refresh. The same list from _listeners is used to register,
 * query and unregister them. _refresh greys the static address fields while DHCP is checked, and
 * shows each field's validation error once Apply has set _submitted. apply validates the form,
 * checks the link, sends through network_apply and shows a notice. _askDevice queries all five
 * values after construction and on each new connection.
 */
#include "network_setup_section.h"

#include "network_setup_checkbox.h"
#include "network_setup_field.h"

#include "controls/cards/card_notice.h"
#include "controls/grid_tokens.h"
#include "controls/widgets/app_button.h"
#include "device_network/network_apply.h"
#include "device_network/network_input_filter.h"
#include "device_network/network_setup_protocol.h"
#include "link/network.h"
#include "registry/osc_registry.h"
#include "shell/app_context.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QTimer>

#include <cmath>

namespace {

using namespace network_setup_protocol;

constexpr qreal kDefaultPageWidth = 1000;

} // namespace

NetworkSetupSection::NetworkSetupSection(AppContext &context, QWidget *parent) : QWidget(parent), _context(context)
{
    // The form starts from a default NetworkSettings, so the fields show its values until the
    // device reports its own.
    const NetworkSettings initial;
    for (NetworkField which : kNetworkFields) {
        // The host name gets a different character filter from the three address fields.
        auto accepts = which == NetworkField::hostname ? network_input::acceptsHostname : network_input::acceptsAddress;
        auto *field = new NetworkSetupField(networkFieldLabel(which), accepts, this);
        connect(field, &NetworkSetupField::edited, this, &NetworkSetupSection::_refresh);
        // _fields is indexed by the NetworkField value cast to size_t, the same indexing that
        // field() uses.
        _fields[std::size_t(which)] = field;
    }
    field(NetworkField::hostname)->replaceText(initial.hostname);
    field(NetworkField::ip)->replaceText(initial.ip);
    field(NetworkField::netmask)->replaceText(initial.netmask);
    field(NetworkField::router)->replaceText(initial.router);

    _dhcp = new NetworkSetupCheckbox(QStringLiteral("DHCP"), this);
    _dhcp->setChecked(initial.dhcp);
    connect(_dhcp, &NetworkSetupCheckbox::toggled, this, &NetworkSetupSection::_refresh);

    _apply = new AppButton(this);
    _apply->setLabel(QStringLiteral("Apply"));
    _apply->setAction([this] { apply(); });

    // Host name across the top, the switch, then the static address two fields a row.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(field(NetworkField::hostname), 0, 0, 1, 2);
    grid->addWidget(_dhcp, 1, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(field(NetworkField::ip), 2, 0);
    grid->addWidget(field(NetworkField::netmask), 2, 1);
    grid->addWidget(field(NetworkField::router), 3, 0);
    grid->addWidget(_apply, 4, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Both columns stretch equally, and the empty row 5 takes the spare height, keeping the form
    // at the top of the card.
    grid->setRowStretch(5, 1);

    OscRegistry &registry = context.registry();
    // A value the registry already holds is applied at once, so a form created after a report
    // still shows it; an empty value is skipped.
    for (const auto &[address, listener] : _listeners()) {
        registry.registerAddress(address);
        registry.registerListener(address, listener);
        if (const OscParam *param = registry.param(address); param && !param->value.isEmpty())
            listener(param->value);
    }
    // The device reports its settings only when they change. Ask for them once here and whenever a
    // device connects, so that an Apply after changing one field never sends the form's starting
    // values over settings the user did not touch.
    connect(&context.network(), &Network::changed, this, [this] {
        const bool connected = _context.network().isConnected();
        if (connected && !_wasConnected)
            _askDevice();
        _wasConnected = connected;
    });
    // The starting link state is read after connecting; the _askDevice call below covers a device
    // that is already connected.
    _wasConnected = context.network().isConnected();
    _askDevice();
    _applyTokens();
    _refresh();
}

void NetworkSetupSection::_askDevice()
{
    // From the event loop, not from inside the link's own notification.
    QTimer::singleShot(0, this, [this] {
        Network &network = _context.network();
        if (!network.isConnected())
            return;
        // Each address is sent without arguments, as a request for its current value.
        for (const auto &[address, listener] : _listeners())
            network.sendOscMessage(address);
    });
}

NetworkSetupSection::~NetworkSetupSection()
{
    OscRegistry &registry = _context.registry();
    // _listeners() builds new OscListener values on each call; they are matched to the ones
    // registered in the constructor by the same object and member.
    for (const auto &[address, listener] : _listeners())
        registry.unregisterListener(address, listener);
}

std::vector<std::pair<QString, OscListener>> NetworkSetupSection::_listeners()
{
    return {
        {kHostname, OscListener::of(this, &NetworkSetupSection::_onHostname)},
        {kDhcp, OscListener::of(this, &NetworkSetupSection::_onDhcp)},
        {kIp, OscListener::of(this, &NetworkSetupSection::_onIp)},
        {kNetmask, OscListener::of(this, &NetworkSetupSection::_onNetmask)},
        {kRouter, OscListener::of(this, &NetworkSetupSection::_onRouter)},
    };
}

NetworkSettings NetworkSetupSection::settings() const
{
    NetworkSettings s;
    s.hostname = field(NetworkField::hostname)->text();
    s.dhcp = _dhcp->isChecked();
    s.ip = field(NetworkField::ip)->text();
    s.netmask = field(NetworkField::netmask)->text();
    s.router = field(NetworkField::router)->text();
    return s;
}

void NetworkSetupSection::apply()
{
    // _submitted switches on error display from now on; the _refresh here shows the errors even
    // when validation then stops the send.
    _submitted = true;
    _refresh();
    const NetworkSettings current = settings();
    // Invalid settings stop here with their errors already on the fields; nothing is sent and no
    // notice is shown.
    if (!validateNetworkSettings(current).isValid())
        return;
    Network &network = _context.network();
    if (!network.isConnected()) {
        // A valid form with no link gets a timed notice instead of a send.
        CardNotice::show(this, network_apply::kNotConnectedNotice, kNotConnectedNoticeDuration);
        return;
    }
    // The count that send returns, together with the DHCP choice, picks the summary text of the
    // notice.
    const int sent = network_apply::send(network, _context.registry(), current);
    CardNotice::show(this, network_apply::summary(current.dhcp, sent));
}

void NetworkSetupSection::_onHostname(const OscArgs &args)
{
    _onTextReport(NetworkField::hostname, args);
}

void NetworkSetupSection::_onIp(const OscArgs &args)
{
    _onTextReport(NetworkField::ip, args);
}

void NetworkSetupSection::_onNetmask(const OscArgs &args)
{
    _onTextReport(NetworkField::netmask, args);
}

void NetworkSetupSection::_onRouter(const OscArgs &args)
{
    _onTextReport(NetworkField::router, args);
}

void NetworkSetupSection::_onTextReport(NetworkField which, const OscArgs &args)
{
    // A report that networkTextReport cannot read leaves the field as it was; a readable one
    // replaces the text and checks the form again, which may change the errors shown.
    if (const auto text = networkTextReport(args)) {
        field(which)->replaceText(*text);
        _refresh();
    }
}

void NetworkSetupSection::_onDhcp(const OscArgs &args)
{
    if (const auto on = networkDhcpReport(args)) {
        // setChecked does not emit toggled, so _refresh is called here explicitly.
        _dhcp->setChecked(*on);
        _refresh();
    }
}

void NetworkSetupSection::_refresh()
{
    const NetworkSettings current = settings();
    // Only the three static address fields follow DHCP; the host name stays editable.
    for (NetworkField which : {NetworkField::ip, NetworkField::netmask, NetworkField::router})
        field(which)->setEditable(!current.dhcp);
    // Before the first Apply the errors are default-constructed, so no validation runs while the
    // user is still typing.
    const NetworkSettingsErrors errors = _submitted ? validateNetworkSettings(current) : NetworkSettingsErrors{};
    for (NetworkField which : kNetworkFields)
        field(which)->setError(errors.of(which));
}

bool NetworkSetupSection::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        _applyTokens();
    return QWidget::event(event);
}

void NetworkSetupSection::_applyTokens()
{
    const qreal u = GridTokens::of(this, kDefaultPageWidth).u();
    auto *grid = static_cast<QGridLayout *>(layout());
    // Columns are 2 u apart and rows 0.9 u, rounded; for u = 12 that gives 24 and 11 pixels.
    grid->setHorizontalSpacing(int(std::lround(2 * u)));
    grid->setVerticalSpacing(int(std::lround(0.9 * u)));
}
