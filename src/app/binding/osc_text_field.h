#pragma once
// Overlay text bound to a device address: every edit sends the whole text; a report replaces it
// unless the user typed within the last 1500 ms, so an echo of older keystrokes never undoes typing.

#include "osc_binding.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>

class OscTextField : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kTypingGuardMs = 1500;

    explicit OscTextField(QWidget *parent = nullptr);

    OscBinding &binding() { return *_binding; }
    void setTypingGuardMs(int ms) { _typingGuardMs = ms; }

private:
    void _onEdited();
    OscStatus _onOscMessage(const OscArgs &args);

    OscBinding *_binding;
    QElapsedTimer _lastEdit;
    int _typingGuardMs = kTypingGuardMs;
    bool _applyingReport = false;
};
