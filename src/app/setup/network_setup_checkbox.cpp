/*
 * Shows a checkbox lamp with its word beside it and treats the whole row as one click target. The
 * label lets mouse events through, so presses reach this widget, which flips the state on release
 * and emits toggled. setChecked changes the state without the signal. The label font and the
 * spacing follow the grid tokens and are applied again when those change.
 */
#include "network_setup_checkbox.h"

#include "controls/grid_tokens.h"
#include "controls/theme_palette.h"
#include "controls/widgets/neumorphic_checkbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include <cmath>

namespace {

constexpr qreal kLampPx = 20;
constexpr qreal kDefaultPageWidth = 1000;

} // namespace

NetworkSetupCheckbox::NetworkSetupCheckbox(const QString &text, QWidget *parent)
    : QWidget(parent), _lamp(new NeumorphicCheckbox(kLampPx, this)), _text(new QLabel(text, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_lamp);
    row->addWidget(_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // only the lamp and its word take taps
    _text->setStyleSheet(theme::colorRule(theme::textLabel));
    _text->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(text);
    _applyTokens();
}

void NetworkSetupCheckbox::setChecked(bool checked)
{
    _checked = checked;
    _lamp->setChecked(checked);
}

void NetworkSetupCheckbox::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only for the left button and only inside the widget, so moving off before
    // letting go cancels the flip.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    setChecked(!_checked);
    emit toggled(_checked);
}

void NetworkSetupCheckbox::enterEvent(QEnterEvent *)
{
    _lamp->setHovered(true);
}

void NetworkSetupCheckbox::leaveEvent(QEvent *)
{
    _lamp->setHovered(false);
}

bool NetworkSetupCheckbox::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        _applyTokens();
    return QWidget::event(event);
}

void NetworkSetupCheckbox::_applyTokens()
{
    const GridTokens tokens = GridTokens::of(this, kDefaultPageWidth);
    _text->setFont(tokens.textLabel().font());
    // The gap between lamp and word is 0.7 grid units, rounded; for u = 20 it is 14 pixels.
    layout()->setSpacing(int(std::lround(0.7 * tokens.u())));
}
