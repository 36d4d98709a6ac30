#pragma once
// Tells the console when the controller gains or loses its device, for whoever runs it from a
// terminal or a script: "Connected to NAME (HOST:PORT)" and "Disconnected from HOST:PORT".

#include <QObject>

class DelvoDiscovery;
class Network;

class ConnectionReporter : public QObject {
public:
    ConnectionReporter(Network &network, DelvoDiscovery &discovery, QObject *parent = nullptr);

private:
    void _check();

    Network &_network;
    DelvoDiscovery &_discovery;
    QString _reported; // the endpoint announced as connected, empty while not
};
