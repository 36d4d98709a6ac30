/*
 * Sets up a line edit that looks like a bare read-out: a character validator, right alignment, no
 * frame and a themed style sheet, hidden until the knob shows it. Return, Enter and focus loss
 * become commitRequested, Escape becomes cancelRequested, and a double click becomes doubleTapped,
 * and the knob acts on each.
 */
#include "knob_editor.h"

#include "controls/theme_palette.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

KnobEditor::KnobEditor(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("KnobEditor"));
    // The pattern checks characters, not form, so text such as "1.2.3" or "-" still gets through.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.+\\-]*")), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFrame(false);
    setTextMargins(0, 0, 0, 0);
    setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: %2; border: 1px solid %3; padding: 0px 2px; }")
                      .arg(theme::css(Qt::white), theme::css(Qt::black), theme::css(theme::lit)));
    setContextMenuPolicy(Qt::NoContextMenu);
    hide();
}

void KnobEditor::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepting the key keeps Return from reaching a default button or the parent.
        event->accept();
        emit commitRequested();
        return;
    case Qt::Key_Escape:
        event->accept();
        emit cancelRequested();
        return;
    default:
        // All other keys keep the normal line edit behaviour.
        QLineEdit::keyPressEvent(event);
    }
}

void KnobEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A popup (the context menu is off, but input methods may open one) does not end the edit.
    if (event->reason() != Qt::PopupFocusReason)
        emit commitRequested();
}

void KnobEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler does not run, so a double click selects no word and only raises the signal.
    event->accept();
    emit doubleTapped();
}
