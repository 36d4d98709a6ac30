/*
 * Shows one input's format as a FormatTileFace painted by paintFormatTile, with an InputLabelField
 * laid over the top. Seven protocol addresses feed OscValue members through member pointers. Each
 * report stores its first argument and calls _refresh, which rebuilds the face's lines and
 * connected state and then repaints.
 */
#include "input_tile.h"

#include "binding/registry_watch.h"
#include "input_label_field.h"
#include "video/format_values.h"
#include "video/video_format_protocol.h"

#include <QPainter>

namespace {

constexpr qreal kPad = 9;
constexpr qreal kLabelHeight = 16;

// A null value shows as an empty string.
QString shown(const OscValue &value) { return value.isNull() ? QString() : value.text(); }

} // namespace

InputTile::InputTile(int input, QString bitUnit, QWidget *parent)
    : QWidget(parent), _input(input), _bitUnit(std::move(bitUnit)), _labelField(new InputLabelField(input, this)),
      _watch(new RegistryWatch(this))
{
    _watch->askDevice(); // the device reports these only when they change
    using namespace video_format_protocol;
    _face.tag = QString::number(input);
    // This leaves the label field's height plus 2 free above the lines, in design units.
    _face.topInset = kLabelHeight + 2;
    // Each pair maps a protocol leaf to the member its reports fill, so one loop subscribes all
    // seven.
    const std::pair<const QString &, OscValue InputTile::*> fields[] = {
        {kConnected, &InputTile::_connected},   {kResolution, &InputTile::_resolution},
        {kFramerate, &InputTile::_framerate},   {kBitDepth, &InputTile::_bitDepth},
        {kColorspace, &InputTile::_colorspace}, {kSubsampling, &InputTile::_subsampling},
        {kInterlaced, &InputTile::_interlaced},
    };
    for (const auto &[leaf, slot] : fields) {
        _watch->follow(inputAddress(input, leaf), [this, slot](const OscArgs &args) {
            if (args.isEmpty())
                return;
            this->*slot = args.first();
            _refresh();
        });
    }
    // This gives the face its lines and connected state before any report arrives.
    _refresh();
}

void InputTile::_refresh()
{
    using namespace format_values;
    // The first line is the name field above the lines; the face draws the other three.
    _face.lines = {shown(_resolution),
                   frameRateText(frameRate(_framerate), isStrictlyTrue(_interlaced)),
                   QString::number(bitDepth(_bitDepth)) + _bitUnit,
                   shown(_colorspace) + u' ' + shown(_subsampling)};
    _face.connected = isStrictlyTrue(_connected);
    _face.glyphLit = _face.connected;
    // The name field is hidden while disconnected, when the face draws "Disconnected" instead.
    _labelField->setVisible(_face.connected);
    update();
}

void InputTile::setDrawWell(bool draw)
{
    _face.drawWell = draw;
    update();
}

void InputTile::setTagShown(bool shown)
{
    _face.tag = shown ? QString::number(_input) : QString();
    update();
}

void InputTile::setScale(qreal scale)
{
    _scale = scale;
    _labelField->setScale(scale);
    updateGeometry();
    // The label field is moved directly, since a change of scale alone need not bring a resize
    // event. resizeEvent ignores its argument, so null is fine.
    resizeEvent(nullptr);
    update();
}

QSize InputTile::sizeHint() const
{
    return QSizeF(FormatTileFace::kDesignWidth * _scale, FormatTileFace::kDesignHeight * _scale).toSize();
}

void InputTile::resizeEvent(QResizeEvent *)
{
    // The name sits where the first line would, leaving the tag its corner.
    _labelField->setGeometry(QRectF(kPad * _scale, kPad * _scale, width() - 40 * _scale, kLabelHeight * _scale).toRect());
}

void InputTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFormatTile(painter, rect(), _face, _scale);
}
