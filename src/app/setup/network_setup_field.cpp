/*
 * Builds one labelled entry of the network form: a label, a one-line entry inside an inset well,
 * and an error line below. The caller's accepts function is wrapped in a validator, so the entry
 * refuses any text the function rejects. The user's edits are passed on as edited, and replaceText
 * sets text from outside without that signal, since QLineEdit::textEdited does not fire for
 * setText. setError updates the error line and recolours the label. Sizes and spacing come from
 * the grid tokens and are recomputed when they change.
 */
#include "network_setup_field.h"

#include "controls/app_fonts.h"
#include "controls/grid_tokens.h"
#include "controls/surfaces/neumorphic_inset.h"
#include "controls/theme_palette.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The form is laid out for a page this wide when no page provides its grid.
constexpr qreal kDefaultPageWidth = 1000;

// Refuses any text with a character the field cannot hold, so neither a key nor a paste gets one in.
class CharacterFilter : public QValidator {
public:
    CharacterFilter(std::function<bool(const QString &)> accepts, QObject *parent)
        : QValidator(parent), _accepts(std::move(accepts))
    {
    }
    // There is no Intermediate state: a text is either taken whole or refused, so a keystroke or
    // paste that would make a refused text leaves the entry unchanged.
    State validate(QString &input, int &) const override { return _accepts(input) ? Acceptable : Invalid; }

private:
    std::function<bool(const QString &)> _accepts;
};

const QString kEntryStyle = QStringLiteral(
    "QLineEdit { color: %1; background: transparent; border: none; padding: 0;"
    " selection-background-color: %2; selection-color: %3; }"
    "QLineEdit:disabled { color: %4; }")
    .arg(theme::css(theme::textBright), theme::css(theme::accent), theme::css(theme::inkOnAccent),
         theme::css(theme::textDisabled));

} // namespace

NetworkSetupField::NetworkSetupField(const QString &label, std::function<bool(const QString &)> accepts, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    _label = new QLabel(label, this);
    _well = new NeumorphicInset(2, 6, theme::addressBox, QMargins(), this);
    auto *wellLayout = new QVBoxLayout(_well);
    wellLayout->setContentsMargins(0, 0, 0, 0);
    _entry = new QLineEdit(_well);
    // The validator is parented to the entry, so it lives exactly as long as the entry does.
    _entry->setValidator(new CharacterFilter(std::move(accepts), _entry));
    _entry->setStyleSheet(kEntryStyle);
    _entry->setAccessibleName(label);
    _label->setBuddy(_entry);
    wellLayout->addWidget(_entry);
    _error = new QLabel(this);
    _error->setTextFormat(Qt::PlainText);

    column->addWidget(_label);
    column->addWidget(_well);
    column->addWidget(_error);

    connect(_entry, &QLineEdit::textEdited, this, &NetworkSetupField::edited);
    _applyTokens();
    _applyColours();
}

QString NetworkSetupField::text() const
{
    return _entry->text();
}

void NetworkSetupField::replaceText(const QString &text)
{
    // Skipping equal text keeps the caret where the user left it when a report repeats the current
    // value.
    if (text == _entry->text())
        return;
    _entry->setText(text);
    _entry->setCursorPosition(int(text.size()));
}

void NetworkSetupField::setError(const QString &error)
{
    // An unchanged error does nothing, so repeated refreshes do not reset the style sheets.
    if (error == _error->text())
        return;
    _error->setText(error);
    _applyColours();
}

QString NetworkSetupField::error() const
{
    return _error->text();
}

QString NetworkSetupField::labelText() const
{
    return _label->text();
}

QColor NetworkSetupField::labelColor() const
{
    // The label colour depends only on whether the error line is empty; _applyColours takes it
    // from here.
    return _error->text().isEmpty() ? theme::textLabel : theme::formError;
}

void NetworkSetupField::setEditable(bool editable)
{
    _entry->setEnabled(editable);
}

bool NetworkSetupField::isEditable() const
{
    return _entry->isEnabled();
}

bool NetworkSetupField::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        _applyTokens();
    return QWidget::event(event);
}

void NetworkSetupField::_applyTokens()
{
    const GridTokens tokens = GridTokens::of(this, kDefaultPageWidth);
    const qreal u = tokens.u();
    _label->setFont(tokens.textLabel().font());
    // The entry font is 1.15 grid units, held between 13 and 17: u = 10 gives 13, u = 12 gives
    // 13.8, and u = 20 gives 17.
    _entry->setFont(app_fonts::mono(std::clamp(1.15 * u, 13.0, 17.0)));
    QFont errorFont = tokens.textCaption().font();
    _error->setFont(errorFont);
    // One line always, so the form keeps its height whether or not an error shows.
    _error->setFixedHeight(int(std::ceil(QFontMetricsF(errorFont).height())));
    // The well's padding is 0.8 u across and 0.55 u down, rounded; for u = 12 that is 10 and 7
    // pixels.
    const int padX = int(std::lround(0.8 * u));
    const int padY = int(std::lround(0.55 * u));
    _well->setContentsMargins(padX, padY, padX, padY);
    // The cast relies on the constructor having installed a QVBoxLayout on this widget.
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->setSpacing(int(std::lround(0.35 * u)));
}

void NetworkSetupField::_applyColours()
{
    _label->setStyleSheet(theme::colorRule(labelColor()));
    // The error line always uses the error colour; only the label switches between colours.
    _error->setStyleSheet(theme::colorRule(theme::formError));
}
