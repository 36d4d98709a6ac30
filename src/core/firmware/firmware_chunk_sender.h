#pragma once
// Sends a firmware image's chunks stop-and-wait. The acknowledgement of the awaited chunk sends
// the next one at once, from the receive path, rather than waking the transfer's coroutine and
// going once more round the event loop for every chunk; a chunk whose acknowledgement does not
// come in time is sent again as it was, up to kSendsPerStep times in all.

#include "link/osc_value.h"

#include <QByteArray>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class Network;

class FirmwareChunkSender {
public:
    struct Callbacks {
        std::function<void(qint64 storedBytes)> stored;               // after each chunk but the last
        std::function<void(std::optional<QString> failure)> finished; // once: all stored, or why not
    };

    FirmwareChunkSender(Network &network, std::chrono::milliseconds ackTimeout);

    // Starts with chunk 0. The callbacks are the last thing each step does, so they may end this
    // object's owner.
    void start(QByteArray image, qint64 chunkBytes, Callbacks callbacks);
    // Stops waiting; nothing more is sent or reported.
    void stop();
    bool isRunning() const { return _running; }
    qint64 awaitedIndex() const { return _running ? _index : -1; }

    // "/firmware/ack_chunk": an acknowledgement of another chunk, or a malformed one, is ignored.
    void onAcknowledgement(const OscArgs &args);

private:
    void _send();
    void _onTimeout();
    void _finish(std::optional<QString> failure);

    Network &_network;
    std::chrono::milliseconds _ackTimeout;
    QTimer _timer;
    QByteArray _image;
    qint64 _chunkBytes = 0;
    qint64 _index = 0;
    int _sends = 0; // of the awaited chunk
    bool _running = false;
    Callbacks _callbacks;
};
