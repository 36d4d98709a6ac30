/*
 * Builds the tools row and the point inspector as separate widgets for others to place. It hooks a
 * paint callback and a press/drag callback into the ShapeCanvas and sends every edit through
 * ColorFieldEditor. The editor's changed signal, and the canvas's, both run _refresh, which brings
 * the buttons, the inspector and the canvas up to date. A ColorFieldLink is created once the
 * canvas has a feed and a binding context with both a registry and a network.
 */
#include "color_field_layer.h"

#include "shape_canvas.h"

#include "binding/binding_context.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "controls/widgets/neumorphic_slider.h"
#include "controls/widgets/stroke_icon.h"
#include "sends/color_field_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

namespace colours = theme::colorField;

// The device's gains drawn as the colour a mid-grey picture would take.
QColor cellColour(const ColorFieldCells &cells, int k)
{
    // A gain of 1023 maps to 200/204/210. Example: a red gain of 512 gives lround(512 × 200 /
    // 1023) = 100, and a gain of 0 gives black.
    return QColor(int(std::lround(cells.red[std::size_t(k)] * 200.0 / 1023)),
                  int(std::lround(cells.green[std::size_t(k)] * 204.0 / 1023)),
                  int(std::lround(cells.blue[std::size_t(k)] * 210.0 / 1023)));
}

QColor hueColour(double hue)
{
    // The double fmod wraps any hue into [0, 360): −30 → 330 and 720 → 0. Saturation and value are
    // fixed, so only the hue varies.
    return QColor::fromHsvF(float(std::fmod(std::fmod(hue, 360) + 360, 360) / 360), 0.85f, 1.0f);
}

// A small square of the selected point's colour.
class Swatch : public QWidget {
public:
    // The editor is held by reference. The layer deletes _inspector, which holds the swatch, in
    // its destructor body, before the _editor member is destroyed.
    explicit Swatch(const ColorFieldEditor &editor) : _editor(editor) { setFixedSize(22, 22); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const std::optional<int> selected = _editor.selected();
        // With no selected point, the square stays blank.
        if (!selected)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colours::pointRim, 1));
        p.setBrush(hueColour(_editor.points()[std::size_t(*selected)].hue));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }

private:
    const ColorFieldEditor &_editor;
};

QWidget *labelled(const QString &text, QWidget *control)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme::textMuted);
    label->setPalette(palette);
    // The fixed 60 px label column lines up the sliders of the three rows.
    label->setFixedWidth(60);
    layout->addWidget(label);
    layout->addWidget(control, 1);
    return row;
}

} // namespace

ColorFieldLayer::ColorFieldLayer(ShapeCanvas &canvas, ColorFieldTiming timing, QObject *parent)
    : QObject(parent), _canvas(canvas), _timing(timing), _editor(std::make_unique<ColorFieldEditor>())
{
    auto button = [](const QString &label, std::function<void()> action) {
        auto *b = new AppButton;
        b->setLabel(label);
        b->setCompact(true);
        b->setAction(std::move(action));
        return b;
    };
    _tools = new QWidget;
    auto *tools = new QHBoxLayout(_tools);
    tools->setContentsMargins(0, 0, 0, 0);
    _falloff = button(QStringLiteral("Falloff"), [this] { _editor->setMode(ColorFieldMode::falloff); });
    _fill = button(QStringLiteral("Fill"), [this] { _editor->setMode(ColorFieldMode::fill); });
    _clear = button(QStringLiteral("Clear"), [this] { _editor->clear(); });
    tools->addWidget(_falloff);
    tools->addWidget(_fill);
    tools->addWidget(_clear);

    _inspector = new QWidget;
    auto *inspector = new QVBoxLayout(_inspector);
    inspector->setContentsMargins(0, 4, 0, 0);
    auto *head = new QHBoxLayout;
    _swatch = new Swatch(*_editor);
    _title = new QLabel;
    auto *remove = new AppButton;
    remove->setCompact(true);
    remove->setIcon(strokeIcon(
        [](QPainter &p) {
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
        },
        theme::errorRed));
    remove->setToolTipText(QStringLiteral("Delete point"));
    remove->setAction([this] { _editor->deleteSelected(); });
    head->addWidget(_swatch);
    head->addWidget(_title, 1);
    head->addWidget(remove);
    inspector->addLayout(head);
    _hue = new NeumorphicSlider;
    _hue->setMaximum(360);
    _amount = new NeumorphicSlider;
    _amount->setMaximum(ColorFieldEditor::kMaxAmount);
    // The track holds falloff minus kMinFalloff, so track 0 is the smallest falloff; the slider's
    // handler adds kMinFalloff back.
    _falloffSize = new NeumorphicSlider; // 0 .. 0.85 on the track is 0.05 .. 0.9
    _falloffSize->setMaximum(ColorFieldEditor::kMaxFalloff - ColorFieldEditor::kMinFalloff);
    inspector->addWidget(labelled(QStringLiteral("Colour"), _hue));
    inspector->addWidget(labelled(QStringLiteral("Amount"), _amount));
    inspector->addWidget(labelled(QStringLiteral("Falloff"), _falloffSize));
    connect(_hue, &NeumorphicSlider::changed, this, [this](double v) { _editor->setSelectedHue(v); });
    connect(_amount, &NeumorphicSlider::changed, this, [this](double v) { _editor->setSelectedAmount(v); });
    connect(_falloffSize, &NeumorphicSlider::changed, this,
            [this](double v) { _editor->setSelectedFalloff(v + ColorFieldEditor::kMinFalloff); });

    // The canvas passes the frame size to both callbacks; press is true for the first contact and
    // false for each drag step after it.
    canvas.setColorFieldLayer([this](QPainter &p, QSizeF frame) { _paint(p, frame); },
                              [this](QPointF point, QSizeF frame, bool press) {
                                  if (press)
                                      _editor->press(point, frame);
                                  else
                                      _editor->drag(point, frame);
                              });
    connect(_editor.get(), &ColorFieldEditor::changed, this, &ColorFieldLayer::_refresh);
    // The feed can appear after construction; _connectLink does nothing once a link exists, so a
    // repeated feedReady is harmless.
    connect(&canvas, &ShapeCanvas::feedReady, this, &ColorFieldLayer::_connectLink);
    connect(&canvas, &ShapeCanvas::changed, this, &ColorFieldLayer::_refresh); // the inspector shows in its mode only
    // The link is also tried at once, in case the canvas already has its feed.
    _connectLink();
    _refresh();
}

ColorFieldLayer::~ColorFieldLayer()
{
    // The link goes first, before the widgets are deleted. Deleting a QPointer that is already
    // null, because whoever placed the widget deleted it, does nothing.
    _link.reset();
    delete _tools;
    delete _inspector;
}

void ColorFieldLayer::_connectLink()
{
    // Without a feed there is no link yet; the next feedReady tries again.
    if (_link || !_canvas.feed())
        return;
    const BindingContext context = findBindingContext(&_canvas);
    // If the context lacks a registry or a network, no link is made, and a later feedReady
    // retries.
    if (context.registry && context.network)
        _link = std::make_unique<ColorFieldLink>(*context.network, *context.registry, *_editor, _timing);
}

void ColorFieldLayer::_refresh()
{
    const ColorFieldMode mode = _editor->mode();
    _falloff->setSelected(mode == ColorFieldMode::falloff);
    _fill->setSelected(mode == ColorFieldMode::fill);
    // Clear is hidden while there are no points.
    _clear->setVisible(!_editor->points().empty());
    const std::optional<int> selected = _editor->selected();
    // The inspector shows only with a selected point and only while the canvas is in colour-field
    // mode, which is why canvas changes also refresh it.
    _inspector->setVisible(selected.has_value() && _canvas.mode() == ShapeCanvasMode::colorField);
    if (selected) {
        const UcPoint &point = _editor->points()[std::size_t(*selected)];
        // Indices are 0-based and titles are 1-based, so index 0 is shown as "Point 1".
        _title->setText(QStringLiteral("Point %1").arg(*selected + 1));
        // The hue is wrapped into 0–360 to fit the slider's range, so −30 shows as 330.
        _hue->setValue(std::fmod(std::fmod(point.hue, 360) + 360, 360));
        _amount->setValue(point.amount);
        _falloffSize->setValue(point.falloff - ColorFieldEditor::kMinFalloff);
        _swatch->update();
    }
    _canvas.update();
}

void ColorFieldLayer::_paint(QPainter &p, QSizeF frame) const
{
    using Cells = ColorFieldCells;
    const Cells &cells = _editor->cells();
    // Cells are stored row by row, so cell k is at row k / kColumns and column k % kColumns.
    const double cw = frame.width() / Cells::kColumns, ch = frame.height() / Cells::kRows;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int row = 0; row < Cells::kRows; ++row) {
        for (int col = 0; col < Cells::kColumns; ++col)
            p.fillRect(QRectF(col * cw, row * ch, cw + 0.5, ch + 0.5), cellColour(cells, row * Cells::kColumns + col));
    }
    p.setPen(QPen(colours::cellLine, 1));
    // Starting at 1 draws only the inner lines; the outer edge comes from the border below.
    for (int col = 1; col < Cells::kColumns; ++col)
        p.drawLine(QPointF(col * cw, 0), QPointF(col * cw, frame.height()));
    for (int row = 1; row < Cells::kRows; ++row)
        p.drawLine(QPointF(0, row * ch), QPointF(frame.width(), row * ch));
    p.setPen(QPen(theme::shapeCanvas::frameBorder, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(QPointF(0, 0), frame).adjusted(0.5, 0.5, -0.5, -0.5));
    // Restoring turns antialiasing back on for the round point markers.
    p.restore();

    const std::optional<int> selected = _editor->selected();
    const std::vector<UcPoint> &points = _editor->points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const UcPoint &point = points[i];
        // A point's x and y are fractions of the frame and are scaled to pixels here.
        const QPointF at(point.x * frame.width(), point.y * frame.height());
        const bool isSelected = selected && std::size_t(*selected) == i;
        if (isSelected) {
            p.setPen(QPen(colours::falloffRing, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            // The ring's horizontal radius is scaled by 9/16. Example: on a 320 × 180 frame,
            // falloff 0.5 gives 90 × 90, a circle.
            p.drawEllipse(at, point.falloff * frame.width() * 9 / 16, point.falloff * frame.height());
        }
        // The selected point is drawn with a larger dot.
        const double r = isSelected ? 8 : 6;
        p.setPen(QPen(colours::pointRim, 1.5));
        p.setBrush(hueColour(point.hue));
        p.drawEllipse(at, r, r);
    }
}
