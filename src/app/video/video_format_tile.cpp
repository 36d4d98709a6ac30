/*
 * Fills a format tile from device reports. Each configured field is either fixed text or an
 * address followed through RegistryWatch into a slot of _values. Every report rebuilds the four
 * lines and the connection, glyph and sync state in _face through _refresh. Once the watch has
 * started, lines whose text changes flash through LineFlash, and paintEvent lays the flash colours
 * over a copy of the face.
 */
#include "video_format_tile.h"

#include "binding/registry_watch.h"
#include "line_flash.h"
#include "video/format_values.h"

#include <QPainter>

namespace {

// A null value shows as empty text rather than as its text form.
QString shown(const OscValue &value) { return value.isNull() ? QString() : value.text(); }

} // namespace

VideoFormatTile::VideoFormatTile(FormatTileConfig config, QWidget *parent)
    : QWidget(parent), _config(std::move(config)), _watch(new RegistryWatch(this)), _flash(new LineFlash(this))
{
    _watch->askDevice(); // the device reports these only when they change
    _face.tag = _config.tag;
    _follow(_config.resolution, &Values::resolution);
    _follow(_config.framerate, &Values::framerate);
    _follow(_config.bitDepth, &Values::bitDepth);
    _follow(_config.colorspace, &Values::colorspace);
    _follow(_config.subsampling, &Values::subsampling);
    if (_config.connected)
        _follow(*_config.connected, &Values::connected);
    _followFlag(_config.link, &Values::link);
    _followFlag(_config.interlaced, &Values::interlaced);
    _followFlag(_config.valid, &Values::valid);
    connect(_watch, &RegistryWatch::started, this, [this] { _live = true; });
    connect(_flash, &LineFlash::changed, this, qOverload<>(&QWidget::update));
    _refresh();
}

void VideoFormatTile::_follow(const FormatField &field, OscValue Values::*slot)
{
    // A field that is not an address holds its source as literal text, fixed for the tile's life.
    // Nothing refreshes here; the constructor's final _refresh shows it.
    if (!field.isAddress()) {
        _values.*slot = OscValue(field.source);
        return;
    }
    _watch->follow(field.source, [this, slot](const OscArgs &args) {
        if (args.isEmpty())
            return;
        _values.*slot = args.first();
        _refresh();
    });
}

void VideoFormatTile::_followFlag(const std::optional<QString> &address, OscValue Values::*slot)
{
    if (address)
        _follow(FormatField{*address}, slot);
}

void VideoFormatTile::_refresh()
{
    using namespace format_values;
    // Without an interlaced address, frameRateText gets no interlacing at all rather than false.
    const std::optional<bool> interlaced =
        _config.interlaced ? std::optional<bool>(isTrue(_values.interlaced)) : std::nullopt;
    const std::array<QString, FormatTileFace::kLineCount> lines{
        shown(_values.resolution),
        frameRateText(frameRate(_values.framerate), interlaced),
        QStringLiteral("%1 bit").arg(bitDepth(_values.bitDepth)),
        shown(_values.colorspace) + u' ' + shown(_values.subsampling),
    };
    for (int i = 0; i < FormatTileFace::kLineCount; ++i) {
        // Each line is compared with the text still in _face, so only changed lines flash and a
        // repeated report leaves the tile still.
        if (_live && lines[std::size_t(i)] != _face.lines[std::size_t(i)])
            _flash->flash(i);
    }
    _face.lines = lines;
    // Without a connected address the tile always counts as connected.
    _face.connected = !_config.connected || isTrue(_values.connected);
    // The glyph follows the link flag when one is configured, else the connection; without
    // showGlyph, glyphLit keeps whatever it held.
    if (_config.showGlyph)
        _face.glyphLit = _config.link ? isTrue(_values.link) : _face.connected;
    if (_config.valid)
        _face.syncValid = isTrue(_values.valid);
    update();
}

bool VideoFormatTile::isFlashing(int line) const { return _flash->isFlashing(line); }

void VideoFormatTile::setScale(qreal scale)
{
    _scale = scale;
    updateGeometry();
    update();
}

QSize VideoFormatTile::sizeHint() const
{
    return QSizeF(FormatTileFace::kDesignWidth * _scale, FormatTileFace::kDesignHeight * _scale).toSize();
}

void VideoFormatTile::paintEvent(QPaintEvent *)
{
    // The flash colours go on a copy, so _face keeps only the reported state.
    FormatTileFace face = _face;
    for (int i = 0; i < FormatTileFace::kLineCount; ++i)
        face.lineColours[std::size_t(i)] = _flash->colour(i);
    QPainter painter(this);
    paintFormatTile(painter, rect(), face, _scale);
}
