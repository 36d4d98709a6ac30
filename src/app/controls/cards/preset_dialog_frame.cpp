/*
 * Turns a dialog into a frameless, translucent window whose only visible part is a Card holding a
 * white heading, a body layout the dialog fills, and a button row. Dialogs use the frame as a
 * local in their constructors and add buttons in left-to-right order.
 */
#include "preset_dialog_frame.h"

#include "controls/app_fonts.h"
#include "controls/grid/card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr qreal kHeadingPx = 17;
constexpr qreal kButtonPx = 14;
constexpr int kGap = 16;
constexpr int kMinWidth = 320;
// Built once from the theme colours; the :default rule gives the primary button the accent fill.
const QString kButtonStyle = QStringLiteral(
    "QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 8px; padding: 6px 16px; }"
    "QPushButton:default { color: %4; background: %5; border-color: %5; }")
    .arg(theme::css(theme::textLabel), theme::css(theme::controlFace), theme::css(theme::border),
         theme::css(theme::inkOnAccent), theme::css(theme::accent));
const QString kFieldStyle = QStringLiteral(
    "QLineEdit, QListWidget { color: %1; background: %2; border: 1px solid %3;"
    " border-radius: 6px; padding: 6px; selection-background-color: %4; selection-color: %5; }")
    .arg(theme::css(theme::textBright), theme::css(theme::well), theme::css(theme::border),
         theme::css(theme::accent), theme::css(theme::inkOnAccent));

} // namespace

PresetDialogFrame::PresetDialogFrame(QDialog *dialog, const QString &heading)
{
    dialog->setWindowTitle(heading);
    dialog->setWindowFlag(Qt::FramelessWindowHint);
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    // Set on the dialog so that it cascades to the line edits and lists any dialog puts in its
    // body.
    dialog->setStyleSheet(kFieldStyle);
    auto *outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new Card(dialog);
    // The card's margins hold its padding and shadow room, so the area inside them is at least 320
    // px wide.
    card->setMinimumWidth(kMinWidth + card->contentsMargins().left() + card->contentsMargins().right());
    outer->addWidget(card);

    auto *column = new QVBoxLayout(card);
    column->setSpacing(kGap);
    auto *title = new QLabel(heading, card);
    title->setFont(app_fonts::ui(kHeadingPx));
    title->setStyleSheet(QStringLiteral("color: white;"));
    column->addWidget(title);
    _body = new QVBoxLayout;
    _body->setSpacing(kGap / 2);
    column->addLayout(_body);
    _buttons = new QHBoxLayout;
    // The leading stretch pushes every added button to the right edge.
    _buttons->addStretch(1);
    column->addLayout(_buttons);
}

QPushButton *PresetDialogFrame::addButton(const QString &text, bool primary)
{
    auto *button = new QPushButton(text);
    button->setFont(app_fonts::ui(kButtonPx));
    button->setStyleSheet(kButtonStyle);
    // Without auto-default a focused button does not take over Return; only the primary button is
    // the default.
    button->setAutoDefault(false);
    button->setDefault(primary);
    _buttons->addWidget(button);
    return button;
}
