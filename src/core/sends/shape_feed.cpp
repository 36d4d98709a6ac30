/*
 * Keeps a live copy of one send's shape values, text regions and sprites for the shape canvas, fed
 * from registry reports and sent back through the network. The constructor binds one registry
 * listener per address. Each listener applies its report and emits changed(), except while a
 * gesture holds that address. start() queries the overlays and, for full sends, begins polling the
 * warp LUT preview. setValue, setMeshPoint and moveText update local state and emit changed()
 * before sending, and between beginGesture and endGesture the edited addresses ignore incoming
 * reports, so reports arriving mid-drag do not overwrite the dragged value.
 */
#include "shape_feed.h"

#include "send_path.h"
#include "shape_drag.h"

#include "assets/asset_protocol.h"
#include "assets/sprite_blob.h"
#include "link/network.h"
#include "registry/osc_registry.h"
#include "registry/preset_protocol.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

using namespace shape_protocol;

namespace {

// True only when the first count arguments exist, are numbers and are finite.
bool isNumber(const OscArgs &args, qsizetype count = 1)
{
    if (args.size() < count)
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        if (!args[i].isNumber() || !std::isfinite(args[i].toDouble()))
            return false;
    }
    return true;
}

} // namespace

ShapeFeed::ShapeFeed(OscRegistry &registry, Network *network, QString sendPath, ShapeTiming timing, Clock clock,
                     QObject *parent)
    : QObject(parent), _registry(registry), _network(network), _path(std::move(sendPath)), _sendNumber(sendNumberOf(_path)),
      _timing(timing), _clock(std::move(clock))
{
    // _now uses this timer when no clock was given.
    _elapsed.start();
    // Binding applies any value the registry already holds, so fields can fill and changed() can
    // fire during construction.
    _bindValues();
    _bindOverlays();
    _lutTimer.setInterval(_timing.lutPollInterval);
    // The timer is only started by start(), and only for full sends.
    connect(&_lutTimer, &QTimer::timeout, this, &ShapeFeed::_pollLut);
}

ShapeFeed::~ShapeFeed()
{
    // The listener is rebuilt with the same owner and "shape:" name used in _bind, with no
    // callback.
    for (const Binding &b : _bindings)
        _registry.unregisterListener(b.address, OscListener(this, "shape:" + b.address.toStdString(), {}));
}

std::chrono::milliseconds ShapeFeed::_now() const
{
    // An injected clock, when given, replaces the elapsed timer.
    return _clock ? _clock() : std::chrono::milliseconds(_elapsed.elapsed());
}

void ShapeFeed::_bind(const QString &address, std::function<void(const OscArgs &)> apply)
{
    _registry.registerAddress(address);
    // apply is captured by value; reports for an address held by the current gesture are dropped.
    _registry.registerListener(address, OscListener(this, "shape:" + address.toStdString(), [this, address, apply](const OscArgs &args) {
                                   if (!_held.contains(address))
                                       apply(args);
                               }));
    // Kept for unregistering in the destructor and for the re-query after a preset reset.
    _bindings.push_back({address, apply});
    // The last value the registry holds counts as known at once.
    if (const OscParam *param = _registry.param(address); param && !param->value.isEmpty())
        apply(param->value);
}

void ShapeFeed::_bindNumber(const QString &leaf, double *field)
{
    // The full address is mapped to its field so setValue can update the value locally.
    _numbers.insert(_path + QLatin1Char('/') + leaf, field);
    _bind(_path + QLatin1Char('/') + leaf, [this, field](const OscArgs &args) {
        if (!isNumber(args))
            return;
        *field = args.front().toDouble();
        // Marks a change since the last LUT request, so the next poll asks for a new preview.
        _valueArrived = true;
        emit changed();
    });
}

void ShapeFeed::_bindValues()
{
    ShapeValues &v = _values;
    const std::pair<const QString &, double *> common[] = {
        {kScaleX, &v.scaleX},       {kScaleY, &v.scaleY},       {kPosX, &v.posX},
        {kPosY, &v.posY},           {kCropLeft, &v.cropLeft},   {kCropRight, &v.cropRight},
        {kCropTop, &v.cropTop},     {kCropBottom, &v.cropBottom},
    };
    for (const auto &[leaf, field] : common)
        _bindNumber(leaf, field);
    // Sends that are not full bind only scale, position and crop.
    if (!isFull())
        return;
    const std::pair<const QString &, double *> full[] = {
        {kRotation, &v.rotation}, {kKeyH, &v.keyH},     {kKeyV, &v.keyV},           {kShearX, &v.shearX},
        {kShearY, &v.shearY},     {kBarrel, &v.barrel}, {kLensX, &v.lensX},         {kLensY, &v.lensY},
        {kFieldAmp, &v.fieldAmp}, {kWobble, &v.wobble}, {kBreathe, &v.breathe},     {kRoam, &v.roam},
    };
    for (const auto &[leaf, field] : full)
        _bindNumber(leaf, field);
    _bind(_path + QLatin1Char('/') + kMeshSize, [this](const OscArgs &args) {
        if (!isNumber(args))
            return;
        // Clamped to 0..kMaxMeshSize; a fraction is truncated.
        _values.meshSize = int(std::clamp(args.front().toDouble(), 0.0, double(kMaxMeshSize)));
        _valueArrived = true;
        emit changed();
    });
    _bind(_path + QLatin1Char('/') + kField, [this](const OscArgs &args) {
        if (!isNumber(args))
            return;
        // Truncated to an int but not clamped.
        _values.field = int(args.front().toDouble());
        _valueArrived = true;
        emit changed();
    });
    _bind(_path + QLatin1Char('/') + kMesh, [this](const OscArgs &args) {
        // A reply without offsets still sets the size and keeps the previous offsets.
        const std::optional<MeshReply> reply = decodeMeshReply(args);
        if (!reply)
            return;
        _values.meshSize = reply->size;
        if (reply->offsets)
            _values.mesh = *reply->offsets;
        _valueArrived = true;
        emit changed();
    });
    _bind(_path + QLatin1Char('/') + kWarpLut, [this](const OscArgs &args) {
        if (args.isEmpty())
            return; // our own request, logged on its way out
        // A reply that does not decode keeps the previous preview. A preview arriving does not set
        // _valueArrived, so it does not by itself trigger another poll.
        if (std::optional<WarpLutPreview> preview = decodeWarpLutReply(args)) {
            _lut = std::move(preview);
            // Unique across feeds, so no drawing kept for another canvas's preview is taken for this one.
            static quint64 previews = 0;
            _lutGeneration = ++previews;
            emit changed();
        }
    });
}

void ShapeFeed::_bindOverlays()
{
    for (int r = 1; r <= kTextRegions; ++r) {
        // The lambdas keep a reference into _text, so each region binding writes straight into the
        // feed's own array.
        TextRegion &region = _text[std::size_t(r - 1)];
        const QString base = _path + QLatin1Char('/');
        _bind(base + textRegionLeaf(r, kTextString), [this, &region](const OscArgs &args) {
            // A report whose first argument is not a string is ignored.
            if (args.isEmpty() || !args.front().isString())
                return;
            region.string = args.front().toString();
            emit changed();
        });
        const std::pair<const QString &, double *> numbers[] = {
            {kTextPosX, &region.x}, {kTextPosY, &region.y}, {kTextSize, &region.size}};
        for (const auto &[leaf, field] : numbers) {
            // Text numbers go into _numbers as well, so setValue can set them; unlike shape values
            // they do not set _valueArrived.
            _numbers.insert(base + textRegionLeaf(r, leaf), field);
            _bind(base + textRegionLeaf(r, leaf), [this, field](const OscArgs &args) {
                if (!isNumber(args))
                    return;
                *field = args.front().toDouble();
                emit changed();
            });
        }
    }

    using namespace asset_protocol;
    // Sprite messages carry the send number first; only reports for this send with at least count
    // numeric arguments apply.
    auto forThisSend = [this](const OscArgs &args, qsizetype count) {
        return isNumber(args, count) && int(args[0].toDouble()) == _sendNumber;
    };
    _bind(kSpriteShow, [this, forThisSend](const OscArgs &args) {
        if (!forThisSend(args, 5))
            return;
        // Replaces the entry for sprite args[1] with args[2] and the position args[3], args[4].
        _sprites[int(args[1].toDouble())] = {int(args[2].toDouble()), QPointF(args[3].toDouble(), args[4].toDouble())};
        emit changed();
    });
    _bind(kSpriteMove, [this, forThisSend](const OscArgs &args) {
        if (!forThisSend(args, 4))
            return;
        // A move for a sprite that is not shown is ignored.
        const auto it = _sprites.find(int(args[1].toDouble()));
        if (it == _sprites.end())
            return;
        it->second.position = QPointF(args[2].toDouble(), args[3].toDouble());
        emit changed();
    });
    _bind(kSpriteHide, [this, forThisSend](const OscArgs &args) {
        // changed() fires only when an entry was actually removed.
        if (forThisSend(args, 2) && _sprites.erase(int(args[1].toDouble())) > 0)
            emit changed();
    });
    _bind(kSpriteCount, [this](const OscArgs &args) {
        if (!isNumber(args))
            return;
        const double count = args.front().toDouble();
        // A count outside 0..kMaxCount is logged and ignored; otherwise one info request goes out
        // per index.
        if (count < 0 || count > sprite_blob::kMaxCount) {
            qWarning() << "sprite count" << count << "ignored";
            return;
        }
        if (_network) {
            for (int i = 0; i < int(count); ++i)
                _network->sendOscMessage(kSpriteInfo, {i});
        }
    });
    _bind(kSpriteInfo, [this](const OscArgs &args) {
        // The requests carry only an index, so a report without a name at args[1] is dropped.
        if (!isNumber(args) || args.size() < 2 || !args[1].isString())
            return; // also our own requests
        const double index = args[0].toDouble();
        if (index < 0 || index >= sprite_blob::kMaxCount) {
            qWarning() << "sprite info for index" << index << "ignored";
            return;
        }
        SpriteInfo info{args[1].toString(), {}};
        // The size is set only when args[2] and args[3] are numbers; otherwise it stays
        // default-constructed, which spriteBox treats as unknown.
        if (isNumber(args.mid(2), 2))
            info.size = QSizeF(args[2].toDouble(), args[3].toDouble());
        _spriteInfo.insert(int(index), info);
        emit changed();
    });
    _bind(kConfigReset, [this](const OscArgs &) {
        // Only the shown sprites are dropped; the sprite info is kept.
        _sprites.clear();
        emit changed();
    });
    _bind(preset_protocol::kReset, [this](const OscArgs &) { _onPresetsReset(); });
}

std::optional<SpriteInfo> ShapeFeed::spriteInfo(int index) const
{
    const auto it = _spriteInfo.constFind(index);
    // Returns a copy, or nothing for an index never reported.
    return it == _spriteInfo.cend() ? std::nullopt : std::optional(*it);
}

void ShapeFeed::start()
{
    _queryOverlays();
    if (isFull()) {
        // One immediate request, then polling every lutPollInterval.
        _requestLut();
        _lutTimer.start();
    }
}

void ShapeFeed::_queryOverlays()
{
    if (!_network)
        return;
    for (int r = 1; r <= kTextRegions; ++r) {
        // Each leaf is sent with no arguments, as a request for its value.
        for (const QString &leaf : {kTextString, kTextPosX, kTextPosY, kTextSize})
            _network->sendOscMessage(_path + QLatin1Char('/') + textRegionLeaf(r, leaf));
    }
    _network->sendOscMessage(asset_protocol::kSpriteCount);
}

void ShapeFeed::_onPresetsReset()
{
    if (_network) {
        const QString shape = _path + QStringLiteral("/shape");
        for (const Binding &b : _bindings) {
            // After a preset reset, every bound shape address except the warp LUT and mesh is
            // asked for again; shown sprites are dropped and the overlays are re-queried.
            if (b.address.startsWith(shape) && b.address != _path + QLatin1Char('/') + kWarpLut
                && b.address != _path + QLatin1Char('/') + kMesh)
                _network->sendOscMessage(b.address);
        }
    }
    _sprites.clear();
    emit changed();
    _queryOverlays();
}

void ShapeFeed::_requestLut()
{
    // Cleared before the request goes out, so only a value arriving after it triggers the next
    // poll.
    _valueArrived = false;
    if (_network)
        _network->sendOscMessage(_path + QLatin1Char('/') + kWarpLut);
}

void ShapeFeed::_pollLut()
{
    // Polls only when something changed since the last request or the warp animates by itself.
    if (_valueArrived || _values.warpAnimates())
        _requestLut();
}

void ShapeFeed::_send(const QString &address, const OscArgs &args)
{
    if (_network)
        _network->sendOscMessage(address, args);
    // Registered before the local dispatch, so the registry keeps the value even without a network
    // or a control showing it.
    _registry.registerAddress(address);
    _registry.dispatchLocal(address, args);
}

void ShapeFeed::_hold(const QString &address)
{
    // Outside a gesture nothing is held, and reports apply at once.
    if (_inGesture)
        _held.insert(address);
}

void ShapeFeed::beginGesture()
{
    _inGesture = true;
}

void ShapeFeed::endGesture()
{
    _inGesture = false;
    // Ending the gesture releases every held address together.
    _held.clear();
}

void ShapeFeed::setValue(const QString &leaf, double value, bool asInteger)
{
    const QString address = _path + QLatin1Char('/') + leaf;
    // With asInteger, 12.6 is stored and sent as 13, so the local copy matches what the device
    // gets.
    const double sent = asInteger ? double(std::lround(value)) : value;
    // An address without a mapped field yields a null pointer and stores nothing.
    if (double *field = _numbers.value(address))
        *field = sent;
    // Held before sending, so a report arriving during the gesture cannot replace the new value.
    _hold(address);
    _valueArrived = true;
    emit changed();
    _send(address, {asInteger ? OscValue(qint64(std::lround(value))) : OscValue(value)});
}

void ShapeFeed::setMeshSize(int size)
{
    // The offsets are cleared locally; the size is not stored here and comes back through the
    // kMeshSize binding.
    _values.mesh.fill(QPointF());
    _send(_path + QLatin1Char('/') + kMeshSize, {std::clamp(size, 0, kMaxMeshSize)});
}

void ShapeFeed::setMeshPoint(int k, const MeshPointEdit &edit)
{
    // Indices outside 0..kMeshPoints - 1 are ignored.
    if (k < 0 || k >= kMeshPoints)
        return;
    _values.mesh[std::size_t(k)] = edit.offset;
    // The whole kMesh address is held. The point itself goes out on kMeshPoint with column, row
    // and rounded offsets, through the network only, with no local dispatch.
    _hold(_path + QLatin1Char('/') + kMesh);
    _valueArrived = true;
    emit changed();
    if (_network)
        _network->sendOscMessage(_path + QLatin1Char('/') + kMeshPoint,
                                 {edit.column, edit.row, int(std::lround(edit.offset.x())), int(std::lround(edit.offset.y()))});
}

void ShapeFeed::moveText(int region, QPointF position, bool final)
{
    if (region < 1 || region > kTextRegions)
        return;
    TextRegion &text = _text[std::size_t(region - 1)];
    text.x = position.x();
    text.y = position.y();
    emit changed();
    const std::chrono::milliseconds now = _now();
    // Non-final moves within textSendInterval of the last send only update the local copy; a final
    // move always sends. With a 50 ms interval, a move 30 ms after a send stays local.
    if (!final && _lastTextSend && now - *_lastTextSend <= _timing.textSendInterval)
        return;
    _lastTextSend = now;
    for (const QString &leaf : {kTextPosX, kTextPosY}) {
        const QString address = _path + QLatin1Char('/') + textRegionLeaf(region, leaf);
        _hold(address);
        // Positions are sent rounded to whole pixels.
        _send(address, {int(std::lround(leaf == kTextPosX ? position.x() : position.y()))});
    }
}

void ShapeFeed::moveSprite(int region, QPointF position)
{
    // No local state changes here; _sprites changes only when a kSpriteMove report for this send
    // is applied.
    _send(asset_protocol::kSpriteMove,
          {_sendNumber, region, int(std::lround(position.x())), int(std::lround(position.y()))});
}
