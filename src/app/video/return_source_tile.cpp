/*
 * Shows the analog input's reported format in an "R" tile. The constructor asks the device for its
 * current values, then follows four addresses. Each handler stores its first argument in a field
 * and rewrites every line of the FormatInfo through _refresh. Bit depth and chroma are fixed, so
 * only resolution, frame rate, interlacing and colour space come from reports.
 */
#include "return_source_tile.h"

#include "binding/registry_watch.h"
#include "format_info.h"
#include "video/format_values.h"
#include "video/video_format_protocol.h"

namespace {

const QString kChroma = QStringLiteral("4:4:4"); // the return path's chroma is always full
// Where an input tile's format lines start: its padding, and below its name.
constexpr qreal kLinesLeft = 9;
constexpr qreal kLinesTop = 9 + 18;

} // namespace

ReturnSourceTile::ReturnSourceTile(std::function<void()> onTap, QWidget *parent)
    : SelectableTile(QStringLiteral("R"), new FormatInfo, std::move(onTap), parent),
      _info(static_cast<FormatInfo *>(content())), _watch(new RegistryWatch(this))
{
    _info->setInsets(kLinesLeft, kLinesTop);
    _watch->askDevice(); // the device reports the analog format only when it changes
    using namespace video_format_protocol;
    const auto text = [](const OscArgs &args) { return args.first().text(); };
    _watch->follow(kAnalogResolution, [this, text](const OscArgs &args) {
        // An empty report is ignored, so the last value shown stays until a report with an
        // argument arrives.
        if (!args.isEmpty()) {
            _resolution = text(args);
            _refresh();
        }
    });
    _watch->follow(kAnalogFramerate, [this](const OscArgs &args) {
        if (!args.isEmpty()) {
            _frameRate = format_values::frameRate(args.first());
            _refresh();
        }
    });
    _watch->follow(kAnalogColorspace, [this, text](const OscArgs &args) {
        if (!args.isEmpty()) {
            _colorspace = text(args);
            _refresh();
        }
    });
    _watch->follow(kAnalogInterlaced, [this](const OscArgs &args) {
        if (!args.isEmpty()) {
            _interlaced = format_values::isTrue(args.first());
            _refresh();
        }
    });
    // This first _refresh fills the lines before any report arrives: an empty resolution and
    // colour space, and a frame rate of 0, progressive.
    _refresh();
}

void ReturnSourceTile::setScale(qreal scale) { _info->setScale(scale); }

void ReturnSourceTile::_refresh()
{
    _info->setSource(_resolution);
    _info->setFrameRate(_frameRate, _interlaced);
    _info->setBitDepth(kBitDepth);
    _info->setColourFormat(_colorspace, kChroma);
}
