#pragma once
// The device's sprite names as the sprite panel lists them: asks for the count, then for every
// sprite's info, and asks again every retry interval for whatever has not come back (datagrams
// get lost), for a bounded number of ticks after each refresh. Until its info arrives a sprite is
// listed as "(sprite i)". Counts and indices beyond what the sprite blob can hold are refused.

#include "link/osc_value.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>

struct SpriteNameTiming {
    std::chrono::milliseconds retryInterval{350}; // a count or info not answered by then is asked again
    int retryTicks = 8;                            // after this many ticks the requests stop for good
};

class SpriteNameRequests : public QObject {
    Q_OBJECT
public:
    // send: puts a request on the link (count without arguments, info with the index).
    using Sender = std::function<void(const QString &address, const OscArgs &args)>;

    explicit SpriteNameRequests(Sender send, SpriteNameTiming timing = {}, QObject *parent = nullptr);

    static QString placeholder(int index);

    // Forgets the list, asks for the count and starts the retry ticks.
    void refresh();
    // One retry tick: the retry timer calls it (public so a test can be the clock).
    void tick();
    void stop() { _timer.stop(); }

    // Replies from the device; malformed ones and those out of bounds change nothing.
    void handleCount(const OscArgs &args);
    void handleInfo(const OscArgs &args);

    const QStringList &names() const { return _names; }
    int count() const { return _count; }
    bool countKnown() const { return _countKnown; }
    bool isRetrying() const { return _timer.isActive(); }
    int ticks() const { return _ticks; }

signals:
    // The list of names changed (a count arrived or a name did).
    void namesChanged();

private:
    bool _askMissingInfo(); // false when nothing is missing
    void _growTo(int size);

    Sender _send;
    SpriteNameTiming _timing;
    QTimer _timer;
    int _ticks = 0;
    QStringList _names;
    QSet<int> _received;
    int _count = 0;
    bool _countKnown = false;
};
