/*
 * Records the settings the controller dispatches locally as steps and replays them for undo and
 * redo. recordSend gathers values into an open step keyed by address. A zero-interval single-shot
 * timer, or the end of the outermost gesture, closes that step, and _push appends it after
 * dropping any redo tail. moveTo walks the steps between _applied and the target, merges their
 * values into one message per address and hands them to PacedApply, and recording is off while
 * PacedApply runs.
 */
#include "undo_journal.h"

#include "undo_text.h"

#include "link/network.h"
#include "registry/address_space.h"
#include "registry/osc_registry.h"
#include "registry/parameter_diff.h"

#include <QSet>
#include <QStringList>

namespace {

// The addresses a notice names before it says how many more there are.
constexpr qsizetype kNamedInNotice = 3;

// Lists at most three address labels: with five addresses it gives the first three labels followed
// by " and 2 more".
QString namedAddresses(const std::vector<QString> &addresses)
{
    QStringList named;
    for (const QString &address : addresses) {
        if (named.size() == kNamedInNotice)
            break;
        named << undo_text::addressLabel(address);
    }
    QString text = named.join(QStringLiteral(", "));
    if (qsizetype(addresses.size()) > kNamedInNotice)
        text += QStringLiteral(" and %1 more").arg(qsizetype(addresses.size()) - kNamedInNotice);
    return text;
}

// Only settings can be put back: sending an older command (an asset operation, a reset, a firmware
// transfer) again would not take anything back. A blob is a transfer (a table, an image) too.
bool isUndoable(const QString &address, const OscArgs &args)
{
    return address_space::isSetting(address)
           && std::none_of(args.cbegin(), args.cend(), [](const OscValue &v) { return v.isBytes(); });
}

// The prefix "/send/1" matches "/send/1" and "/send/1/gain" but not "/send/10", because the
// character after the prefix must be a slash.
bool isUnder(const QString &address, const QString &prefix)
{
    if (prefix == QLatin1String("/"))
        return true;
    return address == prefix || (address.startsWith(prefix) && address.at(prefix.size()) == u'/');
}

} // namespace

UndoJournal::UndoJournal(OscRegistry &registry, Network &network, UndoTiming timing, QObject *parent)
    : QObject(parent), _registry(registry), _network(network), _timing(timing), _apply(registry, network)
{
    _apply.setSliceBudget(timing.sliceBudget);
    _endOfTurn.setSingleShot(true);
    _endOfTurn.setInterval(0);
    connect(&_endOfTurn, &QTimer::timeout, this, &UndoJournal::_closeStep);
    connect(&_network, &Network::changed, this, &UndoJournal::_onLinkChanged);
    connect(&_apply, &PacedApply::finished, this, &UndoJournal::changed);
    _onLinkChanged();
    _registry.observeLocalChanges([this](const OscParam &param, const OscArgs &next) { recordSend(param.address, next); });
}

UndoJournal::~UndoJournal()
{
    // Removing the observer keeps the registry from calling into a journal that no longer exists.
    _registry.observeLocalChanges({});
}

bool UndoJournal::isRecording() const
{
    // Applying is excluded so that the values PacedApply dispatches locally, which reach
    // recordSend through the observer, are not recorded as new steps.
    return _network.isConnected() && !_apply.isRunning();
}

int UndoJournal::_lastUndoable() const
{
    for (int i = _applied - 1; i >= 0; --i) {
        if (_steps[size_t(i)].kind != UndoStep::Kind::barrier)
            return i;
    }
    return -1;
}

int UndoJournal::_nextRedoable() const
{
    for (int i = _applied; i < int(_steps.size()); ++i) {
        if (_steps[size_t(i)].kind != UndoStep::Kind::barrier)
            return i;
    }
    return -1;
}

OscArgs UndoJournal::_known(const QString &address) const
{
    const OscParam *param = _registry.param(address);
    return param ? param->value : OscArgs{};
}

void UndoJournal::beginGesture(const QString &label)
{
    // The depth counts even when no label is given, so every begin must be matched by an end; only
    // the first non-empty label of a step is kept.
    ++_depth;
    if (label.isEmpty())
        return;
    if (!_open)
        _open.emplace();
    if (_open->label.isEmpty())
        _open->label = label;
}

void UndoJournal::endGesture()
{
    // An unmatched end at depth zero is ignored rather than letting the depth wrap below zero.
    if (_depth == 0)
        return;
    if (--_depth == 0)
        _scheduleClose();
}

void UndoJournal::recordSend(const QString &address, const OscArgs &args)
{
    if (!isRecording() || args.isEmpty() || !isUndoable(address, args))
        return; // an empty argument list is a question, not a change
    if (!_open)
        _open.emplace();
    // The before value is taken only at an address's first send in the open step, and later sends
    // replace just the after value. A drag from 0.3 through 0.4 to 0.5 is therefore one change,
    // 0.3 → 0.5.
    const auto found = _openIndex.constFind(address);
    if (found == _openIndex.cend()) {
        _openIndex.insert(address, _open->changes.size());
        _open->changes.push_back({address, _known(address), args});
    } else {
        _open->changes[*found].after = args;
    }
    if (_depth == 0)
        _scheduleClose();
}

void UndoJournal::_scheduleClose()
{
    // The timer is not restarted if it is already active, so the close fires once at the next turn
    // of the event loop and gathers every send of this turn into one step.
    if (!_endOfTurn.isActive())
        _endOfTurn.start();
}

void UndoJournal::_closeStep()
{
    // If the timer fires after a new gesture has begun, the step stays open; that gesture's end
    // schedules the close again.
    if (_depth > 0 || !_open)
        return;
    UndoStep step = std::move(*_open);
    _open.reset();
    _openIndex.clear();
    // A press that ended where it began, or a value sent again, changed nothing to take back.
    std::erase_if(step.changes, [](const UndoChange &c) {
        return c.before.isEmpty() || parameter_diff::sameArgs(c.before, c.after);
    });
    if (!step.changes.empty())
        _push(std::move(step));
}

void UndoJournal::_push(UndoStep step)
{
    // A new step discards every step after _applied, so redo is lost once something new is
    // recorded. Then the oldest steps go until at most capacity remain (at least one), and
    // _applied points past the end.
    _steps.erase(_steps.begin() + _applied, _steps.end());
    _steps.push_back(std::move(step));
    while (int(_steps.size()) > std::max(1, _timing.capacity))
        _steps.pop_front();
    _applied = int(_steps.size());
    emit changed();
}

UndoStep UndoJournal::snapshot(const QString &label, const QString &prefix) const
{
    UndoStep step{UndoStep::Kind::snapshot, label, {}};
    // Only addresses with a known, undoable value are captured; their after stays empty until
    // moveTo reads it from the registry when the step is undone.
    const QString under = OscRegistry::normalize(prefix);
    for (const auto &param : _registry.allParams()) {
        if (!param->value.isEmpty() && isUnder(param->address, under) && isUndoable(param->address, param->value))
            step.changes.push_back({param->address, param->value, {}});
    }
    return step;
}

void UndoJournal::recordStep(UndoStep step)
{
    if (!isRecording() || (step.changes.empty() && step.kind != UndoStep::Kind::barrier))
        return;
    // Closing first keeps the pending step ahead of the new one in the history. Inside a gesture
    // the open step stays open and lands after the new one.
    if (_depth == 0)
        _closeStep();
    _push(std::move(step));
}

void UndoJournal::recordSnapshot(const QString &label, const QString &prefix)
{
    recordStep(snapshot(label, prefix));
}

bool UndoJournal::applyAsStep(const QString &label, std::vector<UndoChange> changes)
{
    if (!isRecording())
        return false;
    if (_depth == 0)
        _closeStep();
    // Changes with an empty after value stay in the step but are not sent.
    QList<OscMessage> messages;
    messages.reserve(qsizetype(changes.size()));
    for (const UndoChange &c : changes) {
        if (!c.after.isEmpty())
            messages.append({c.address, c.after});
    }
    // The step is pushed before applying starts; the apply's local dispatches are not recorded
    // because isRecording is false while it runs.
    _push(UndoStep{UndoStep::Kind::values, label, std::move(changes)});
    _apply.start(std::move(messages));
    return true;
}

void UndoJournal::recordIrreversible(const QString &what)
{
    if (_depth == 0)
        _closeStep();
    _push(UndoStep{UndoStep::Kind::barrier, what, {}});
}

void UndoJournal::clear()
{
    _steps.clear();
    _applied = 0;
    _open.reset();
    _openIndex.clear();
    emit changed();
}

std::vector<QString> UndoJournal::_movedSince(const UndoStep &step) const
{
    std::vector<QString> moved;
    if (step.kind != UndoStep::Kind::values)
        return moved;
    for (const UndoChange &c : step.changes) {
        if (!parameter_diff::sameArgs(_known(c.address), c.after))
            moved.push_back(c.address);
    }
    return moved;
}

UndoOutcome UndoJournal::undo()
{
    const int step = _lastUndoable();
    return step >= 0 ? moveTo(step) : UndoOutcome{false, QStringLiteral("Nothing to undo")};
}

UndoOutcome UndoJournal::redo()
{
    const int step = _nextRedoable();
    return step >= 0 ? moveTo(step + 1) : UndoOutcome{false, QStringLiteral("Nothing to redo")};
}

UndoOutcome UndoJournal::moveTo(int target)
{
    target = std::clamp(target, 0, int(_steps.size()));
    const bool back = target < _applied;
    const QString verb = back ? QStringLiteral("Undo") : QStringLiteral("Redo");
    if (target == _applied)
        return {false, QStringLiteral("Nothing to ") + verb.toLower()};
    if (!_network.isConnected())
        return {false, verb + QStringLiteral(" needs the device: not connected, nothing was sent")};
    if (_depth == 0)
        _closeStep();

    QList<OscMessage> messages;
    QHash<QString, qsizetype> slot; // address → its message, so the value that counts wins
    // put keeps one message per address at its first position and overwrites its args on later
    // calls. Empty args are skipped, so an unknown before value leaves the address alone.
    const auto put = [&](const QString &address, const OscArgs &args) {
        if (args.isEmpty())
            return;
        if (const auto found = slot.constFind(address); found != slot.cend())
            messages[*found].args = args;
        else {
            slot.insert(address, messages.size());
            messages.append({address, args});
        }
    };
    std::vector<QString> moved;
    QSet<QString> checked;
    QStringList kept; // what the device cannot take back, crossed on the way
    std::vector<const UndoStep *> done;
    if (back) {
        // Suppose step A sets gain 0.3→0.5, step B sets it 0.5→0.7, and the device is at 0.7. B
        // puts 0.5. A's after (0.5) differs from 0.7, but gain is already checked, so it is not
        // reported as moved. A's before, 0.3, then overwrites the message.
        for (int i = _applied - 1; i >= target; --i) {
            UndoStep &step = _steps[size_t(i)];
            if (step.kind == UndoStep::Kind::barrier) {
                kept << step.label;
                continue;
            }
            if (step.kind == UndoStep::Kind::snapshot) {
                // A snapshot's after values are read from the registry just before it is undone,
                // so a later redo can put them back.
                for (UndoChange &c : step.changes)
                    c.after = _known(c.address);
            }
            for (const QString &address : _movedSince(step)) {
                if (!checked.contains(address))
                    moved.push_back(address);
            }
            for (const UndoChange &c : step.changes) {
                checked.insert(c.address);
                put(c.address, c.before); // going back, the earliest step's before value wins
            }
            done.push_back(&step);
        }
    } else {
        for (int i = _applied; i < target; ++i) {
            const UndoStep &step = _steps[size_t(i)];
            if (step.kind == UndoStep::Kind::barrier)
                continue;
            for (const UndoChange &c : step.changes)
                put(c.address, c.after); // going forward, the latest step's after value wins
            done.push_back(&step);
        }
    }
    // _applied moves before the apply starts, so the history shows the new position while the
    // values are still going out.
    _applied = target;

    QString notice = verb + QStringLiteral(": ");
    notice += done.size() == 1 ? undo_text::describe(*done.front()) : QStringLiteral("%1 steps").arg(done.size());
    if (!moved.empty())
        notice += QStringLiteral(" (changed meanwhile elsewhere, now overwritten: %1)").arg(namedAddresses(moved));
    if (!kept.isEmpty())
        notice += QStringLiteral(" (%1 cannot be undone and stays on the device)").arg(kept.join(QStringLiteral(", ")));
    _apply.start(std::move(messages));
    emit changed();
    return {true, notice};
}

void UndoJournal::_onLinkChanged()
{
    if (!_network.isConnected())
        return;
    const std::pair<QHostAddress, int> device{_network.deviceAddress().value_or(QHostAddress()), _network.devicePort().value_or(0)};
    // Only connecting to a different address or port clears the history; a disconnect, or
    // reconnecting to the same device, keeps it.
    if (_device && *_device != device)
        clear();
    _device = device;
}
