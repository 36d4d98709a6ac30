#pragma once
// Where the journal's steps begin and end: one gesture is a press of the mouse until its release
// (a knob or slider drag, a wheel, curve or canvas drag), or a burst of wheel turns on a control.
// Watching the application's input in one place means no control has to say where its gestures
// are; what is sent outside a gesture is a step per turn of the event loop (a typed entry, a menu
// choice, a toggle, a reset), which the journal forms by itself.

#include <QObject>
#include <QTimer>

#include <chrono>

class UndoJournal;

class GestureTracker : public QObject {
    Q_OBJECT
public:
    // Wheel turns closer together than this are one gesture.
    static constexpr std::chrono::milliseconds kWheelBurst{400};

    // Watches every event of the application from now until it is destroyed.
    explicit GestureTracker(UndoJournal &journal, QObject *parent = nullptr);
    ~GestureTracker() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _endPress();
    void _endWheel();

    UndoJournal &_journal;
    bool _pressed = false;
    bool _wheeling = false;
    QTimer _wheelIdle;
};
