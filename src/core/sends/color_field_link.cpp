/*
 * Connects the editor to the network. The first point placed sends the flat basis and the switch,
 * each also dispatched locally. A timer polls takeDirty and sends the cells blob only after a
 * bake.
 */
#include "color_field_link.h"

#include "color_field_editor.h"
#include "link/network.h"
#include "registry/osc_registry.h"

using namespace color_field_protocol;

ColorFieldLink::ColorFieldLink(Network &network, OscRegistry &registry, ColorFieldEditor &editor,
                               ColorFieldTiming timing, QObject *parent)
    : QObject(parent), _network(network), _registry(registry), _editor(editor)
{
    connect(&editor, &ColorFieldEditor::firstPointPlaced, this, &ColorFieldLink::_switchOn);
    connect(&_timer, &QTimer::timeout, this, &ColorFieldLink::_tick);
    _timer.start(timing.cellsInterval);
}

void ColorFieldLink::_switchOn()
{
    _sendWithLocalEcho(kFx, kFxFlat);
    _sendWithLocalEcho(kEnable, kEnableOn);
}

// The "Basis" menu and the "Enable" switch show the change before the device reports it.
void ColorFieldLink::_sendWithLocalEcho(const QString &address, int value)
{
    const OscArgs args{value};
    _network.sendOscMessage(address, args);
    _registry.registerAddress(address);
    _registry.dispatchLocal(address, args);
}

void ColorFieldLink::_tick()
{
    if (!_editor.takeDirty())
        return;
    // Several bakes between ticks send only the latest cells, so a fast drag costs at most one
    // message per interval.
    _network.sendOscMessage(kCells, {kColumns, kRows, colorFieldCellsBlob(_editor.cells())});
}
