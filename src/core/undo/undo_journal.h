#pragma once
// The undo journal beside the registry: every change the controller makes to the device, one step
// per gesture, with the values before (the registry's last known values when the step began) and
// after. Undo puts the before values back through the link's paced path and dispatches them
// locally, so every view follows; redo puts the after values back. Nothing is recorded while the
// device is not connected or while a step is being applied, and the journal starts afresh when
// another device is connected.
//
// Every value the controller dispatches locally (what it sends, as the screens do) to a setting of the
// device (address_space::isSetting) is recorded; commands, readings and blobs are not.
// Steps form on their own: the values sent in one turn of the event loop are one step, and a
// gesture (beginGesture .. endGesture, nested) holds the step open across turns until the turn in
// which its outermost end comes, so the last value sent on release still joins it.

#include "paced_apply.h"
#include "undo_step.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <deque>
#include <optional>

class Network;
class OscRegistry;

struct UndoTiming {
    int capacity = 200; // steps kept; the oldest go first
    std::chrono::microseconds sliceBudget = PacedApply::kDefaultSliceBudget;
};

// What an undo or redo did, for the notice the window shows.
struct UndoOutcome {
    bool applied = false;
    QString notice;
};

class UndoJournal : public QObject {
    Q_OBJECT
public:
    UndoJournal(OscRegistry &registry, Network &network, UndoTiming timing = {}, QObject *parent = nullptr);
    ~UndoJournal() override;

    // Recording, from the binding layer and the flows that change the device.
    void beginGesture(const QString &label = {});
    void endGesture();
    // A value about to replace the registry's: the registry's value now is the before value.
    void recordSend(const QString &address, const OscArgs &args);
    // The device changes every address under prefix ("/" for all) from one command (a preset load, a
    // reset): their values now are the before values, the after values are read when it is undone.
    void recordSnapshot(const QString &label, const QString &prefix);
    // The same in two parts, for a command whose outcome is known only later: the step to record,
    // and recording it (nothing when the device is not connected or the step holds nothing).
    UndoStep snapshot(const QString &label, const QString &prefix) const;
    void recordStep(UndoStep step);
    // Sends every change's after value (paced, dispatched locally) as one step labelled label.
    // False, sending nothing, when the device is not connected.
    bool applyAsStep(const QString &label, std::vector<UndoChange> changes);
    // Something the device cannot take back happened: shown in the history, crossed by undo with a
    // word in its notice.
    void recordIrreversible(const QString &what);
    void clear();

    // Oldest first; steps before applied() are done, the rest can be redone.
    const std::deque<UndoStep> &steps() const { return _steps; }
    int applied() const { return _applied; }
    bool canUndo() const { return _lastUndoable() >= 0; }
    bool canRedo() const { return _nextRedoable() >= 0; }
    bool isApplying() const { return _apply.isRunning(); }
    bool isRecording() const;

    UndoOutcome undo();
    UndoOutcome redo();
    // Undoes or redoes until applied() == target, as one application of the values.
    UndoOutcome moveTo(int target);

    PacedApply &applier() { return _apply; }

signals:
    void changed();

private:
    // The step an undo takes back, the step a redo puts back: the nearest that is not a mark; -1 for none.
    int _lastUndoable() const;
    int _nextRedoable() const;
    void _scheduleClose();
    void _closeStep();
    void _push(UndoStep step);
    void _onLinkChanged();
    OscArgs _known(const QString &address) const;
    std::vector<QString> _movedSince(const UndoStep &step) const;

    OscRegistry &_registry;
    Network &_network;
    UndoTiming _timing;
    PacedApply _apply;

    std::deque<UndoStep> _steps;
    int _applied = 0;

    std::optional<UndoStep> _open;
    QHash<QString, size_t> _openIndex; // address → position in _open->changes
    int _depth = 0;
    QTimer _endOfTurn;

    std::optional<std::pair<QHostAddress, int>> _device;
};
