#pragma once
// Sends what the colour-field editor makes: the basis and the switch when the first point goes
// down (so the hand-placed field shows at once), and the cells at most once per interval, only when
// they changed.

#include "color_field_protocol.h"

#include <QObject>
#include <QTimer>

#include <chrono>

class ColorFieldEditor;
class Network;
class OscRegistry;

struct ColorFieldTiming {
    std::chrono::milliseconds cellsInterval{color_field_protocol::kCellsIntervalMs};
};

class ColorFieldLink : public QObject {
    Q_OBJECT
public:
    // The editor must outlive the link. The interval timer runs from now until the link goes.
    ColorFieldLink(Network &network, OscRegistry &registry, ColorFieldEditor &editor, ColorFieldTiming timing = {},
                   QObject *parent = nullptr);

private:
    void _switchOn();
    void _sendWithLocalEcho(const QString &address, int value);
    void _tick();

    Network &_network;
    OscRegistry &_registry;
    ColorFieldEditor &_editor;
    QTimer _timer;
};
