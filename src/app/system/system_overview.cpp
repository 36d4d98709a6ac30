/*
 * Shows the system diagram: four input tiles, three send tiles, an output tile and a return tile,
 * placed from a design-space layout scaled to the widget's width. The arrows are drawn on a
 * separate layer on top. Each resize computes the scale and the layout, places the tiles, fixes
 * the height to match and rebuilds the arrows. The arrows are also rebuilt when a send's input
 * address changes or when the watch starts, using each send's last reported source from the
 * registry.
 */
#include "system_overview.h"

#include "binding/registry_watch.h"
#include "controls/app_fonts.h"
#include "controls/grid_tokens.h"
#include "controls/theme_palette.h"
#include "registry/osc_registry.h"
#include "video/format_values.h"
#include "video/input_tile.h"
#include "video/video_format_protocol.h"
#include "video/video_format_tile.h"

#include <QPainter>
#include <QPainterPath>

using namespace overview_layout;

namespace {

constexpr qreal kBoxRadius = 12;
constexpr qreal kCaptionPx = 13;

// Scales both the corner and the size: (10, 20, 30, 40) at 0.5 gives (5, 10, 15, 20).
QRectF scaled(const QRectF &r, qreal s) { return {r.topLeft() * s, r.size() * s}; }

} // namespace

// Drawn over the tiles, never in the pointer's way.
class SystemOverview::ArrowLayer : public QWidget {
public:
    explicit ArrowLayer(SystemOverview *overview) : QWidget(overview), _overview(overview)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal s = _overview->scale();
        painter.scale(s, s);
        const QPen pen(theme::overview::arrow, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        // The painter is already scaled, so the arrows use the unscaled design coordinates. Each
        // arrow is a cubic curve plus a two-barb head that meets at the arrow's end.
        for (const Arrow &design : _overview->_designArrows) {
            const auto c = arrowCurve(design);
            QPainterPath path(c[0]);
            path.cubicTo(c[1], c[2], c[3]);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
            const auto barbs = arrowBarbs(design);
            QPainterPath head(barbs[0]);
            head.lineTo(design.end);
            head.lineTo(barbs[1]);
            painter.drawPath(head);
        }
    }

private:
    SystemOverview *_overview;
};

SystemOverview::SystemOverview(QWidget *parent) : QWidget(parent), _watch(new RegistryWatch(this))
{
    _watch->askDevice(); // the device reports these only when they change
    for (int n = 1; n <= 4; ++n)
        _inputs[std::size_t(n - 1)] = new InputTile(n, QStringLiteral(" bpp"), this);
    for (int n = 1; n <= 3; ++n)
        _sends[std::size_t(n - 1)] = new AnalogSendTile(n, this);
    _output = new HDMIOutTile(this);
    _return = new ReturnTile(this);
    _arrowLayer = new ArrowLayer(this);
    for (int n = 1; n <= video_format_protocol::kSendCount; ++n)
        _watch->follow(video_format_protocol::sendInputAddress(n), [this](const OscArgs &) { _updateArrows(); });
    connect(_watch, &RegistryWatch::started, this, &SystemOverview::_updateArrows);
}

int SystemOverview::heightForWidth(int width) const
{
    const qreal s = scaleFor(width);
    // Lays out at the design width for this width, then scales the height back up and rounds it up
    // to whole pixels.
    return int(std::ceil(layOut(width / s, GridTokens::of(this).u()).height * s));
}

QSize SystemOverview::sizeHint() const { return QSize(int(kMinWidth), heightForWidth(int(kMinWidth))); }

void SystemOverview::resizeEvent(QResizeEvent *)
{
    _layOut();
}

void SystemOverview::_layOut()
{
    _scale = scaleFor(width());
    // The layout works in design units at width / scale, so every rect is multiplied by _scale
    // when placed.
    _layout = layOut(width() / _scale, GridTokens::of(this).u());
    for (std::size_t i = 0; i < _inputs.size(); ++i) {
        _inputs[i]->setScale(_scale);
        _inputs[i]->setGeometry(scaled(_layout.inputs[i], _scale).toRect());
    }
    for (std::size_t i = 0; i < _sends.size(); ++i) {
        _sends[i]->setScale(_scale);
        _sends[i]->setGeometry(scaled(_layout.sends[i], _scale).toRect());
    }
    _output->setScale(_scale);
    _output->setGeometry(scaled(_layout.output, _scale).toRect());
    _return->setScale(_scale);
    _return->setGeometry(scaled(_layout.ret, _scale).toRect());
    _arrowLayer->setGeometry(rect());
    // Raised again after the tiles are placed, so the arrows stay above them.
    _arrowLayer->raise();
    const int wanted = int(std::ceil(_layout.height * _scale));
    if (height() != wanted)
        setFixedHeight(wanted); // the height follows the width, never the other way
    _laidOut = true;
    _updateArrows();
    update();
}

void SystemOverview::_updateArrows()
{
    _designArrows.clear();
    _arrows.clear();
    if (!_laidOut) {
        _arrowLayer->update();
        return; // tiles not laid out yet give no arrows
    }
    // One source per send. When there is no registry or no value, sendSource receives an empty
    // optional.
    std::array<int, 3> sources{};
    for (int n = 1; n <= video_format_protocol::kSendCount; ++n) {
        std::optional<OscValue> last;
        if (OscRegistry *registry = _watch->registry()) {
            if (const OscParam *param = registry->param(video_format_protocol::sendInputAddress(n));
                param && !param->value.isEmpty())
                last = param->value.first();
        }
        sources[std::size_t(n - 1)] = format_values::sendSource(n, last);
    }
    _designArrows = overview_layout::arrows(_layout, sources);
    for (const Arrow &a : _designArrows)
        _arrows.push_back({a.start * _scale, a.end * _scale, a.arc * _scale});
    _arrowLayer->update();
}

void SystemOverview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(_scale, _scale);
    // Each section pairs its box and label rect from the layout with a caption, a tint, and the
    // caption's alignment inside the label rect.
    const struct {
        const Section &section;
        const char *caption;
        QColor tint;
        Qt::Alignment align;
    } sections[] = {
        {_layout.inputsSection, "Inputs", theme::overview::inputs, Qt::AlignLeft | Qt::AlignBottom},
        {_layout.sendsSection, "Sends", theme::overview::sends, Qt::AlignLeft | Qt::AlignTop},
        {_layout.outSection, "Out", theme::overview::outputs, Qt::AlignRight | Qt::AlignBottom},
        {_layout.returnSection, "Return", theme::overview::outputs, Qt::AlignRight | Qt::AlignTop},
    };
    painter.setFont(app_fonts::ui(kCaptionPx, QFont::Bold));
    for (const auto &s : sections) {
        // A hint of the section's colour over the card, and a rim of it.
        painter.setPen(QPen(theme::withAlpha(s.tint, 46), 1));
        painter.setBrush(theme::withAlpha(s.tint, 14));
        // Inset by half a unit so the 1-unit rim is drawn fully inside the box.
        painter.drawRoundedRect(s.section.box.adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius, kBoxRadius);
        painter.setPen(theme::withAlpha(s.tint, 200));
        // Captions use alpha 200 against 46 for the rims and 14 for the fills, so the tint is
        // strong only in the text.
        painter.drawText(s.section.label.adjusted(4, 2, -4, -2), int(s.align), QString::fromLatin1(s.caption));
    }
}
