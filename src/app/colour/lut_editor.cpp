/*
 * Holds the curve editor's LutEditorState and turns the top row, plot, posterize and preset
 * actions into state changes, each followed by a send through its OscBinding and a _refresh. Once
 * the binding reports its address, _start finds the registry and listens to each curve channel, to
 * the grade leaves when a grade base was given, and to the three poster addresses. Each listener
 * feeds the state, except for the editor's own sends while they run (_sending) and the device's
 * echoes of them (_echoes). _refresh pushes the state to the top row and posterize button,
 * repaints the plot and emits changed.
 */
#include "lut_editor.h"

#include "lut_plot.h"
#include "lut_top_row.h"
#include "posterize_button.h"
#include "preset_drag_button.h"
#include "region_dialog.h"

#include "binding/binding_context.h"
#include "binding/osc_binding.h"
#include "link/osc_log_sink.h"
#include "registry/osc_listener.h"
#include "registry/osc_registry.h"
#include "sends/poster_protocol.h"
#include "undo/undo_journal.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

using tone_curve_protocol::GradeLeaf;

namespace {

// A listener's identity: this editor and the address it listens to.
std::string listenerKey(const QString &address)
{
    // The destructor rebuilds this key from the address alone to unregister, so the key must
    // depend on nothing else.
    return "lut-editor:" + address.toStdString();
}

// Marks the editor's own sends while they run, so that their local dispatch (which reaches the
// editor's listeners like any other view's) is not taken for news.
class SendingScope {
public:
    // The previous value is restored rather than false, so a nested scope cannot clear the flag
    // while an outer send is still running.
    explicit SendingScope(bool &flag) : _flag(flag), _was(std::exchange(flag, true)) {}
    ~SendingScope() { _flag = _was; }

private:
    bool &_flag;
    bool _was;
};

} // namespace

LUTEditor::LUTEditor(int slotCount, QString gradeBase, LutEditorTiming timing, QWidget *parent)
    : QWidget(parent), _state(slotCount, !gradeBase.isEmpty()), _gradeBase(std::move(gradeBase)), _timing(timing),
      _binding(new OscBinding(this))
{
    _linkHint.setSingleShot(true);
    _linkHint.setInterval(_timing.linkHint);
    // The hint lasts as long as the single-shot timer runs (isLinkHintOn reads isActive); the
    // timeout refreshes so the top row drops it.
    connect(&_linkHint, &QTimer::timeout, this, &LUTEditor::_refresh);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    _topRow = new LutTopRow(this);
    column->addWidget(_topRow);
    _plot = new LutPlot(*this, _timing, this);
    column->addWidget(_plot, 1);

    // Parented to the plot, so it floats over the curve area; setCornerWidget keeps it at the
    // plot's bottom-right inset.
    auto *corner = new QWidget(_plot);
    auto *cornerRow = new QHBoxLayout(corner);
    cornerRow->setContentsMargins(0, 0, 0, 0);
    cornerRow->setSpacing(4);
    _posterize = new PosterizeButton(corner);
    _presets = new PresetDragButton(corner);
    cornerRow->addWidget(_presets);
    cornerRow->addWidget(_posterize); // its corner 26 pixels in from the plot's

    _plot->setCornerWidget(corner);

    connect(_topRow, &LutTopRow::resetClicked, this, &LUTEditor::reset);
    connect(_topRow, &LutTopRow::linkClicked, this, &LUTEditor::toggleLink);
    connect(_topRow, &LutTopRow::channelClicked, this, &LUTEditor::tapChannel);
    connect(_posterize, &QAbstractButton::clicked, this, &LUTEditor::togglePosterize);
    connect(_presets, &PresetDragButton::presetChosen, this,
            [this](int index) { applyPreset(kPosterPresets[size_t(index)]); });
    // Listening starts only once the binding knows its address; until then _registry is null and
    // _send does nothing.
    connect(_binding, &OscBinding::bound, this, &LUTEditor::_start);
    _refresh();
}

LUTEditor::~LUTEditor()
{
    // The plot calls back into the editor: it goes first, its long press timer with it.
    delete _plot;
    delete _dialog;
    // _registry stays null if _start never ran or found no registry, and then nothing was
    // registered.
    if (_registry) {
        for (const QString &address : _listening)
            _registry->unregisterListener(address, OscListener(this, listenerKey(address), {}));
    }
}

RegionDialog *LUTEditor::regionDialog() const
{
    return _dialog;
}

QString LUTEditor::oscAddress() const
{
    return _binding->oscAddress();
}

void LUTEditor::_start(const QString &address)
{
    _registry = findBindingContext(this).registry;
    if (!_registry)
        return;
    for (CurveChannel c : kCurveChannels) {
        _listen(address + QLatin1Char('/') + tone_curve_protocol::channelLeaf(c), [this, c](const OscArgs &args) {
            // A report in the middle of a drag would pull the point from under the pointer.
            return _state.curves.interacting() || _state.curves.receive(c, args);
        });
    }
    if (_state.grade) {
        for (GradeLeaf leaf : tone_curve_protocol::kGradeLeaves) {
            // Grade leaves are absolute under _gradeBase, not relative to the editor's own
            // address.
            _listen(_gradeBase + tone_curve_protocol::gradeLeafPath(leaf),
                    [this, leaf](const OscArgs &args) { return _state.grade->receive(leaf, args); });
        }
    }
    _listen(poster_protocol::kEnable, [this](const OscArgs &args) { return _state.poster.receiveEnable(args); });
    _listen(poster_protocol::kBand, [this](const OscArgs &args) { return _state.poster.receiveBand(args); });
    _listen(poster_protocol::kZebra, [this](const OscArgs &args) { return _state.poster.receiveZebra(args); });
    // The listeners are registered before this first send, so reports answering it find them in
    // place.
    _sendCurves();
    _refresh();
}

void LUTEditor::_listen(const QString &address, Handler handler)
{
    _registry->registerAddress(address);
    _listening.push_back(address);
    auto listener = [this, address, handler](const OscArgs &args) {
        // Our own local dispatch is dropped entirely: no state change, no refresh, no log entry.
        if (_sending)
            return;
        // An echo of an older send arriving after a newer one would undo the newer edit.
        const bool echo = _echoes.isEcho(address, args);
        // An echo counts as ok without reaching the handler; a handler returning false logs the
        // message as an error.
        const OscStatus status = echo || handler(args) ? OscStatus::ok : OscStatus::error;
        if (!echo)
            _refresh();
        if (_registry->isLogSuppressed(address) || !OscLogSink::current())
            return;
        // After the frame, so that logging never rebuilds a screen while it is being built.
        QTimer::singleShot(0, [address, args, status] {
            if (OscLogSink *sink = OscLogSink::current())
                sink->logOscMessage(address, args, {}, Direction::received, status);
        });
    };
    _registry->registerListener(address, OscListener(this, listenerKey(address), listener));
    // What the registry knew before the editor was shown, as a bound control would show it.
    if (const OscParam *param = _registry->param(address); param && !param->value.isEmpty())
        handler(param->value);
}

void LUTEditor::_send(const QList<OscMessage> &messages, bool together)
{
    // Before _start there is no registry, so nothing is sent and no echo is recorded.
    if (!_registry || messages.isEmpty())
        return;
    SendingScope sending(_sending);
    bool taken = false;
    if (together) {
        taken = _binding->sendOscGroup(messages);
    } else {
        for (const OscMessage &m : messages)
            taken = _binding->sendOsc(m.args, m.address) || taken;
    }
    if (!taken)
        return; // nothing will come back
    for (const OscMessage &m : messages) {
        // Relative addresses are resolved against the editor's own, so the echo is recorded under
        // the address its listener uses: leaf L on send 2 becomes "/send/2/color/lut/L".
        const QString address = m.address.startsWith(QLatin1Char('/')) ? m.address : oscAddress() + QLatin1Char('/') + m.address;
        _echoes.sent(address, m.args);
    }
}

void LUTEditor::_sendCurves()
{
    const CurveSend send = _state.curves.curveSend();
    // curveSend decides between sending nothing, separate messages and one bundle; only the bundle
    // goes out as a group.
    if (send.kind != CurveSend::Kind::nothing)
        _send(send.messages, send.kind == CurveSend::Kind::bundle);
}

void LUTEditor::_sendGrade(const std::vector<GradeLeaf> &leaves)
{
    QList<OscMessage> messages;
    for (GradeLeaf leaf : leaves)
        messages.append(OscMessage{_gradeBase + tone_curve_protocol::gradeLeafPath(leaf), {_state.grade->value(leaf)}});
    _send(messages, false);
}

void LUTEditor::_pushPoster()
{
    // The poster messages are built from the current thresholds and sent as one group.
    _send(_state.poster.pushMessages(_state.thresholds()), true);
}

void LUTEditor::_sendBand(int region)
{
    // n thresholds split the range into n + 1 regions, numbered 0 to n; with 3 thresholds, region
    // 4 is not sent.
    const int n = int(_state.thresholds().size());
    if (region <= n) // else the device has no such region now
        _send({_state.poster.bandMessage(region, n)}, false);
}

void LUTEditor::_refresh()
{
    _topRow->showState(_state.curves.linked(), _state.curves.current(), isLinkHintOn());
    _posterize->setOn(_state.poster.enabled());
    _plot->update();
    emit changed();
}

void LUTEditor::reset()
{
    _state.curves.reset();
    if (_state.grade) // the boundaries stay; the device hears them again
        _sendGrade({tone_curve_protocol::kGradeLeaves.begin(), tone_curve_protocol::kGradeLeaves.end()});
    _sendCurves();
    _refresh();
}

void LUTEditor::toggleLink()
{
    _state.curves.setLinked(!_state.curves.linked());
    _sendCurves();
    _refresh();
}

void LUTEditor::tapChannel(CurveChannel channel)
{
    // A tap that only earns the link hint sends nothing; starting the timer keeps the hint on
    // until it times out.
    if (_state.curves.tapChannel(channel) == ChannelTap::linkHint)
        _linkHint.start();
    else
        _sendCurves();
    _refresh();
}

void LUTEditor::togglePosterize()
{
    _state.poster.setEnabled(!_state.poster.enabled());
    _pushPoster();
    _refresh();
}

void LUTEditor::applyPreset(const PosterPreset &preset)
{
    applyPosterPreset(preset, _state.curves, _state.poster);
    _sendCurves();
    _pushPoster();
    _refresh();
}

void LUTEditor::openRegionDialog(double level)
{
    // Deleting an earlier dialog fires its destroyed signal, which ends its undo gesture before
    // the new one begins; with no dialog, the QPointer is null and this does nothing.
    delete _dialog;
    const std::vector<double> thresholds = _state.thresholds();
    // The region is fixed here and captured by the handlers below, so the dialog keeps editing
    // that region even if the thresholds move later.
    const int region = PosterState::regionAt(level, thresholds);
    const PosterState &poster = _state.poster;
    _state.poster.setEditedRegion(region);
    _dialog = new RegionDialog(region, poster.regionColour(region, int(thresholds.size())), poster.regionType(region),
                               poster.zebraWidth(), poster.zebraRepeat(), this);
    connect(_dialog, &RegionDialog::colourChanged, this, [this, region](quint32 rgb) {
        _state.poster.setRegionColour(region, rgb);
        _sendBand(region);
        _refresh();
    });
    connect(_dialog, &RegionDialog::patternChanged, this, [this, region](int type) {
        _state.poster.setRegionType(region, type);
        _sendBand(region);
        _refresh();
    });
    connect(_dialog, &RegionDialog::zebraChanged, this, [this](int width, int repeat) {
        _state.poster.setZebra(width, repeat);
        _send({_state.poster.zebraMessage()}, false);
        _refresh();
    });
    connect(_dialog, &QDialog::finished, this, [this] {
        // Runs however the dialog closes, accepted or rejected.
        _state.poster.setEditedRegion(std::nullopt);
        _refresh();
    });
    // Everything changed while the dialog is open is one step to undo.
    if (UndoJournal *journal = findBindingContext(this).journal) {
        // Regions are numbered from 1 for the user: region 0 is "Posterize region 1".
        journal->beginGesture(QStringLiteral("Posterize region %1").arg(region + 1));
        // The gesture ends when the dialog object is destroyed, not when it closes; the journal as
        // context drops this connection if the journal goes first.
        connect(_dialog, &QObject::destroyed, journal, [journal] { journal->endGesture(); });
    }
    _dialog->open();
    _refresh();
}

void LUTEditor::pressPoint(QPointF curve)
{
    _state.curves.press(curve);
    // A press always sends and refreshes; drag and long press do so only when the state reports a
    // change.
    _sendCurves();
    _refresh();
}

void LUTEditor::dragPoint(QPointF curve)
{
    if (_state.curves.drag(curve)) {
        _sendCurves();
        _refresh();
    }
}

void LUTEditor::longPressPoint(QPointF curve)
{
    if (_state.curves.longPress(curve)) {
        _sendCurves();
        _refresh();
    }
}

void LUTEditor::releasePoint()
{
    _state.curves.release();
    // The poster messages depend on the thresholds, so they go out once when a point drag ends
    // rather than on every move.
    if (_state.poster.enabled())
        _pushPoster();
    _refresh();
}

void LUTEditor::pressGrade(double plotX)
{
    if (!_state.grade)
        return;
    // pick chooses the handle nearest the press, and the press position is applied at once; if
    // pick returns no handle, dragGrade does nothing.
    _state.gradeHandle = _state.grade->pick(plotX, _plot->plotGeometry().plotWidth());
    dragGrade(plotX);
}

void LUTEditor::dragGrade(double plotX)
{
    if (!_state.grade || !_state.gradeHandle)
        return;
    // The pixel offset becomes a fraction of the plot width: 300 pixels on a 200-pixel plot clamps
    // to 1. drag returns the leaves it changed, and only those are sent.
    const double x = std::clamp(plotX / _plot->plotGeometry().plotWidth(), 0.0, 1.0);
    _sendGrade(_state.grade->drag(*_state.gradeHandle, x));
    _refresh();
}

void LUTEditor::releaseGrade()
{
    // Clearing the handle and refreshing removes the dragged zone's highlight from the plot.
    _state.gradeHandle.reset();
    _refresh();
}
