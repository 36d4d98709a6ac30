/*
 * Builds the analog format controls: four dropdowns, each sent through its own binding, and three
 * primary wheels. Dragging a wheel edits an AnalogColourMatrix model and sends the matrix as nine
 * numbers. Incoming matrix and colour space reports update the model unless they are our own
 * sends. _sending covers the immediate dispatch inside sendOsc, and _echoes covers the device
 * repeating what went out. Sync mode and DAC genlock, followed through a RegistryWatch, decide
 * whether resolution, frame rate and scan can be edited. The card wraps the controls in the
 * protocol's path segment.
 */
#include "video/analog_format_card.h"

#include "binding/osc_binding.h"
#include "binding/osc_dropdown.h"
#include "binding/osc_path_segment.h"
#include "binding/registry_watch.h"
#include "adc/adc_rules.h"
#include "colour/gains_colour.h"
#include "controls/cards/panel.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "mixer/return_protocol.h"
#include "video/analog_format_protocol.h"
#include "video/kappa_badge_view.h"
#include "video/scan_format_dropdown.h"

#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <cmath>

namespace {

namespace protocol = analog_format_protocol;

// Channel 2 sits raised between channels 1 and 3.
class WheelTriangle : public QWidget {
public:
    // The two outer wheels are lowered by this fraction of a wheel's height, while channel 2 stays
    // at the top.
    static constexpr double kRaise = 0.5; // of a wheel's height

    // The wheels are reparented to the triangle, which places them by hand in resizeEvent rather
    // than through a layout.
    explicit WheelTriangle(const std::array<PrimaryWheel *, 3> &wheels) : _wheels(wheels)
    {
        for (PrimaryWheel *wheel : _wheels)
            wheel->setParent(this);
    }

    QSize sizeHint() const override
    {
        const QSize cell = _wheels[0]->sizeHint();
        // The triangle is three cells wide and 1.5 cells high, rounded up. A 100×100 wheel gives
        // 300×150.
        return {3 * cell.width(), int(std::ceil(cell.height() * (1 + kRaise)))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            updateGeometry(); // the wheels follow the grid unit
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent *) override
    {
        const QSize cell = _wheels[0]->sizeHint();
        // Every wheel takes the first wheel's size hint. Spare width is split evenly so the three
        // are centred: a 100 px cell in a 340 px width gives left = 20, and the outer wheels sit
        // 50 px lower.
        const int raise = int(std::lround(cell.height() * kRaise));
        const int spare = std::max(0, width() - 3 * cell.width());
        const int left = spare / 2;
        _wheels[0]->setGeometry(QRect(QPoint(left, raise), cell));
        _wheels[1]->setGeometry(QRect(QPoint(left + cell.width(), 0), cell));
        _wheels[2]->setGeometry(QRect(QPoint(left + 2 * cell.width(), raise), cell));
    }

private:
    std::array<PrimaryWheel *, 3> _wheels;
};

// Frame rates are stored as doubles and shown through QString::number, so 25.0 reads as "25" and
// 29.97 as "29.97".
QVariantList framerateItems()
{
    QVariantList items;
    for (double rate : protocol::kFramerates)
        items << rate;
    return items;
}

OscDropdown::Options framerateOptions()
{
    OscDropdown::Options options;
    options.displayText = [](const QVariant &v) { return QString::number(v.toDouble()); };
    return options;
}

QVariantList textItems(const QStringList &texts)
{
    QVariantList items;
    for (const QString &text : texts)
        items << text;
    return items;
}

} // namespace

AnalogFormatControls::AnalogFormatControls(QWidget *parent)
    : QWidget(parent),
      _resolution(new OscDropdown(QStringLiteral("Resolution"), textItems(protocol::kResolutions), protocol::kResolutions.first())),
      _framerate(new OscDropdown(QStringLiteral("Framerate"), framerateItems(), protocol::kFramerates.front(),
                                 framerateOptions())),
      _scan(new ScanFormatDropdown),
      _colorspace(new OscDropdown(QStringLiteral("Colorspace"), textItems(protocol::kColorspaces), protocol::kYuv))
{
    auto *formats = new QVBoxLayout;
    formats->addWidget(_resolution);
    auto *rateAndScan = new QHBoxLayout;
    rateAndScan->addWidget(_framerate);
    rateAndScan->addWidget(_scan);
    formats->addLayout(rateAndScan);
    formats->addWidget(_colorspace);
    formats->addStretch(1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(formats, 1);
    row->addWidget(_buildWheels(), 1, Qt::AlignTop); // the wheels centre themselves in their half

    connect(_colorspace, &OscDropdown::changed, this, &AnalogFormatControls::_onColorspaceChosen);
    connect(_colorspace, &OscDropdown::received, this, &AnalogFormatControls::_takeColorspace);
    auto *watch = new RegistryWatch(this);
    watch->follow(return_protocol::kSyncMode, [this](const OscArgs &args) { _setSyncMode(args); });
    watch->follow(adc_protocol::kDacGenlock, [this](const OscArgs &args) { _setDacGenlock(args); });
    // Shows the model's starting primaries and applies the enabling for the default locked sync
    // before any report arrives.
    _showModel();
    _applyEnabling();
}

AnalogFormatControls::~AnalogFormatControls()
{
    // _badge is a QPointer, so this does nothing if a drag end has already deleted it.
    delete _badge; // it floats over the window, which outlives the card
}

QWidget *AnalogFormatControls::_buildWheels()
{
    for (int i = 0; i < 3; ++i) {
        // Each wheel's drag signal is connected with its index captured, so _onDragged knows which
        // primary moved.
        auto *wheel = new PrimaryWheel(i, protocol::kChannelLabels.at(i));
        connect(wheel, &PrimaryWheel::dragged, this,
                [this, i](const Gains &gains, PrimaryWheel::DragMode mode, QPointF pointer) { _onDragged(i, gains, mode, pointer); });
        connect(wheel, &PrimaryWheel::dragEnded, this, &AnalogFormatControls::_endDrag);
        _wheels[std::size_t(i)] = wheel;
    }
    auto *triangle = new WheelTriangle(_wheels);
    // The matrix leaves under its own segment from the wheels, and comes back from the device there.
    _matrixBinding = new OscBinding(triangle, [this](const OscArgs &args) {
        // Our own send dispatched here, or the device echoing one (older ones may come back after
        // newer ones went out): the model already holds it or something newer.
        if (_sending || _echoes.isEcho(_matrixBinding->oscAddress(), args))
            return OscStatus::ok;
        // A message with fewer than nine arguments, or any non-finite or non-numeric one, is
        // rejected whole and leaves the model untouched.
        if (args.size() < 9)
            return OscStatus::error;
        Matrix3 m{};
        for (int k = 0; k < 9; ++k) {
            if (!args[k].isNumber() || !std::isfinite(args[k].toDouble()))
                return OscStatus::error;
            // The arguments are read in row-major order: args[k] goes to row k/3, column k%3, so
            // args[5] lands in row 1, column 2.
            m[std::size_t(k / 3)][std::size_t(k % 3)] = args[k].toDouble();
        }
        _model.setMatrix(m);
        _showModel();
        return OscStatus::ok;
    });
    return new OscPathSegment(protocol::kColorMatrixLeaf, triangle);
}

bool AnalogFormatControls::formatEditable() const
{
    return protocol::formatEditable(_syncMode, _dacGenlock);
}

void AnalogFormatControls::_takeColorspace(const QVariant &item)
{
    // Reported or loaded: the wheels show the space; nothing is sent. Echoes of our own choices
    // are not news.
    if (_sending || _echoes.isEcho(_colorspace->binding().oscAddress(), {OscValue(item.toString())}))
        return;
    // A report equal to the model's current space skips a needless model update and repaint.
    if (item.toString() == _model.colorspace())
        return;
    _model.setColorspace(item.toString());
    _showModel();
}

void AnalogFormatControls::_onColorspaceChosen()
{
    // The menu has sent the choice already.
    _echoes.sent(_colorspace->binding().oscAddress(), {OscValue(_colorspace->selected().toString())});
    _model.setColorspace(_colorspace->selected().toString());
    _showModel();
    // The matrix now follows the chosen space and is sent so the device matches the wheels.
    _sendMatrix();
}

void AnalogFormatControls::_onDragged(int index, const Gains &gains, PrimaryWheel::DragMode mode, QPointF pointer)
{
    // The model reports whether this edit made the matrix custom. Only then is "Custom" also sent
    // for the colour space.
    const AnalogColourMatrix::Edit edit = _model.setPrimary(index, gains);
    _showModel();
    _sendMatrix();
    if (edit.becameCustom)
        _send(_colorspace->binding(), {OscValue(protocol::kCustom)});
    // Only disc drags get the condition-number badge. It is created lazily over the window and
    // placed at the pointer, mapped from the wheel into window coordinates.
    if (mode != PrimaryWheel::DragMode::disc)
        return;
    QWidget *over = window();
    if (!_badge)
        _badge = new KappaBadgeView(over);
    _badge->setReading(computeConditionNumber(_model.matrix()), gainsColour(gains));
    _badge->placeNear(wheel(index)->mapTo(over, pointer.toPoint()));
    _badge->show();
}

void AnalogFormatControls::_endDrag()
{
    // Deleting the badge clears the QPointer, so the next disc drag builds a fresh one.
    delete _badge;
}

void AnalogFormatControls::_sendMatrix()
{
    OscArgs args;
    // rowMajor yields the nine entries as floats in row order, the same order the binding reads on
    // receipt.
    for (float v : analog_colour_matrix::rowMajor(_model.matrix()))
        args.append(OscValue(v));
    _send(*_matrixBinding, args);
}

void AnalogFormatControls::_send(OscBinding &binding, const OscArgs &args)
{
    {
        // _sending is true only for the duration of sendOsc, so the immediate dispatch back into
        // our own handlers is ignored. The echo is recorded afterwards to catch the device's later
        // reply.
        const QScopedValueRollback sending(_sending, true);
        binding.sendOsc(args);
    }
    _echoes.sent(binding.oscAddress(), args);
}

void AnalogFormatControls::_showModel()
{
    const std::array<Gains, 3> primaries = _model.primaries();
    for (int i = 0; i < 3; ++i)
        _wheels[std::size_t(i)]->setPrimaries(primaries, _model.z(i));
}

void AnalogFormatControls::_setSyncMode(const OscArgs &args)
{
    // A report that cannot be read leaves the last mode, and the enabling, unchanged.
    if (const std::optional<QString> mode = adc_rules::readSyncMode(args)) {
        _syncMode = *mode;
        _applyEnabling();
    }
}

void AnalogFormatControls::_setDacGenlock(const OscArgs &args)
{
    if (const std::optional<bool> genlock = adc_rules::readGenlock(args)) {
        _dacGenlock = *genlock;
        _applyEnabling();
    }
}

void AnalogFormatControls::_applyEnabling()
{
    const bool editable = formatEditable();
    // The colour space and the wheels stay editable whatever the sync settings; only these three
    // format dropdowns follow them.
    _resolution->setEnabled(editable);
    _framerate->setEnabled(editable);
    _scan->setEnabled(editable);
}

AnalogFormatCard::AnalogFormatCard(QWidget *parent)
    : LabeledCard(QStringLiteral("Analog Send/Return Format"), nullptr, parent), _controls(new AnalogFormatControls)
{
    // The controls sit in a Panel inside the protocol's segment, so every binding inside is
    // addressed below kSegment.
    setContent(new OscPathSegment(analog_format_protocol::kSegment, new Panel({}, _controls)));
}
