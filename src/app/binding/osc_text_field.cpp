/*
 * Keeps a plain-text editor in step with a device address. Each user edit restarts an elapsed
 * timer and sends the whole text through the binding. A report replaces the text only when it
 * differs and no edit fell inside the guard window. A flag set around the programmatic replacement
 * stops it being sent back as an edit.
 */
#include "osc_text_field.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

OscTextField::OscTextField(QWidget *parent)
    : QPlainTextEdit(parent), _binding(new OscBinding(this, [this](const OscArgs &args) { return _onOscMessage(args); }))
{
    setPlaceholderText(QStringLiteral("Enter overlay text..."));
    setFont(app_fonts::mono(14));
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3;"
                                 " border-radius: 6px; padding: 4px; selection-background-color: %4; }")
                      .arg(theme::css(theme::fieldFace), theme::css(theme::textPrimary), theme::css(theme::border),
                           theme::css(theme::textSelection)));
    connect(this, &QPlainTextEdit::textChanged, this, &OscTextField::_onEdited);
}

void OscTextField::_onEdited()
{
    if (_applyingReport)
        return;
    // Restarting marks the moment of the last keystroke, which the guard in _onOscMessage measures
    // from.
    _lastEdit.start();
    _binding->sendOsc(toPlainText());
}

OscStatus OscTextField::_onOscMessage(const OscArgs &args)
{
    if (args.isEmpty() || !args.first().isString())
        return OscStatus::error;
    const QString text = args.first().toString();
    // An invalid timer means nothing was typed yet, so every report applies. Example: with the
    // 1500 ms guard, a report 400 ms after a keystroke is answered ok but not shown.
    const bool typingNow = _lastEdit.isValid() && _lastEdit.elapsed() < _typingGuardMs;
    if (text == toPlainText() || typingNow)
        return OscStatus::ok;
    // setPlainText emits textChanged at once, so without this flag _onEdited would send the report
    // straight back to the device.
    _applyingReport = true;
    setPlainText(text);
    moveCursor(QTextCursor::End);
    _applyingReport = false;
    return OscStatus::ok;
}
