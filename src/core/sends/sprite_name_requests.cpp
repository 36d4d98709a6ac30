/*
 * Gathers the device's sprite names by polling. refresh forgets everything and asks for the count,
 * and the timer repeats that until an answer arrives. It then asks for the info of each index not
 * yet answered, and stops once all are in or after retryTicks ticks. Until a name arrives, its
 * slot holds a placeholder, and every accepted answer emits namesChanged.
 */
#include "sprite_name_requests.h"

#include "assets/asset_protocol.h"
#include "assets/sprite_blob.h"
#include "sprite_panel_protocol.h"
#include "support/console.h"

namespace {

// No sprite blob holds more entries than its region has room for, so nothing beyond is ever real.
constexpr int kMaxSprites = sprite_blob::kMaxCount;

} // namespace

SpriteNameRequests::SpriteNameRequests(Sender send, SpriteNameTiming timing, QObject *parent)
    : QObject(parent), _send(std::move(send)), _timing(timing)
{
    _timer.setInterval(_timing.retryInterval);
    connect(&_timer, &QTimer::timeout, this, &SpriteNameRequests::tick);
}

QString SpriteNameRequests::placeholder(int index)
{
    return QStringLiteral("(sprite %1)").arg(index);
}

void SpriteNameRequests::refresh()
{
    _names.clear();
    _received.clear();
    _count = 0;
    _countKnown = false;
    _ticks = 0;
    // Asked at once, so the first answer need not wait a full retry interval.
    _send(asset_protocol::kSpriteCount, {});
    _timer.start();
}

void SpriteNameRequests::tick()
{
    ++_ticks;
    if (!_countKnown)
        _send(asset_protocol::kSpriteCount, {});
    else if (!_askMissingInfo())
        _timer.stop(); // every name is in
    // Bounds the polling even if the device never answers.
    if (_ticks >= _timing.retryTicks)
        _timer.stop();
}

bool SpriteNameRequests::_askMissingInfo()
{
    bool asked = false;
    for (int i = 0; i < _count; ++i) {
        if (!_received.contains(i)) {
            _send(asset_protocol::kSpriteInfo, {i});
            asked = true;
        }
    }
    return asked;
}

void SpriteNameRequests::_growTo(int size)
{
    while (_names.size() < size)
        _names.append(placeholder(int(_names.size())));
}

void SpriteNameRequests::handleCount(const OscArgs &args)
{
    if (args.isEmpty() || !args[0].isInt())
        return;
    const qint64 count = args[0].toInt();
    if (count < 0 || count > kMaxSprites) {
        consoleLine(QStringLiteral("Sprite count %1 ignored: the device holds at most %2 sprites").arg(count).arg(kMaxSprites));
        return;
    }
    if (_countKnown && count == _count)
        return; // a repeated answer: keep the names that arrived meanwhile
    // A different count discards all names and received marks and asks again for every index.
    _count = int(count);
    _countKnown = true;
    _received.clear();
    _names.clear();
    _growTo(_count);
    _askMissingInfo();
    emit namesChanged();
}

void SpriteNameRequests::handleInfo(const OscArgs &args)
{
    if (args.size() < sprite_panel_protocol::kInfoMinArgs || !args[0].isInt() || !args[1].isString())
        return;
    const qint64 index = args[0].toInt();
    if (index < 0)
        return; // the device's answer to an index it does not have
    if (index >= kMaxSprites) {
        consoleLine(QStringLiteral("Sprite info for index %1 ignored: the device holds at most %2 sprites").arg(index).arg(kMaxSprites));
        return;
    }
    const int i = int(index);
    // Info beyond the known count still lands: index 5 with a count of 3 grows the list to six
    // entries, leaving slots 3 and 4 as placeholders.
    _growTo(i + 1);
    const QString name = args[1].toString();
    // An empty name shows as "(sprite 2)" for index 2.
    _names[i] = name.isEmpty() ? placeholder(i) : name;
    _received.insert(i);
    emit namesChanged();
}
