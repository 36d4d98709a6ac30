/*
 * Builds the timebase corrector switch from a bound lamp checkbox and a label, dimmed as a whole
 * by an opacity effect. A registry watch on the sync mode feeds _setSyncMode, which normalises the
 * mode and asks return_protocol::tbcEditable whether the switch may change; if not, the checkbox
 * is disabled and the widget faded. Grid tokens set the label's font and spacing, reapplied when
 * event() sees a token refresh.
 */
#include "return_tbc_toggle.h"

#include "binding/osc_checkbox.h"
#include "binding/osc_path_segment.h"
#include "binding/registry_watch.h"
#include "controls/grid_tokens.h"
#include "controls/theme_palette.h"
#include "mixer/return_protocol.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

namespace {

constexpr qreal kLampPx = 22;
constexpr qreal kLockedOpacity = 0.5;
constexpr qreal kDefaultPageWidth = 1000;

} // namespace

ReturnTbcToggle::ReturnTbcToggle(QWidget *parent)
    : QWidget(parent), _box(new OscCheckbox(true, kLampPx)), _word(new QLabel(QStringLiteral("On"))),
      _fade(new QGraphicsOpacityEffect(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new OscPathSegment(return_protocol::kTbcEnabled, _box));
    row->addWidget(_word);
    row->addStretch(1);
    setGraphicsEffect(_fade);

    auto *watch = new RegistryWatch(this);
    watch->follow(return_protocol::kSyncMode, [this](const OscArgs &args) {
        // An empty report keeps the last mode.
        if (!args.isEmpty())
            _setSyncMode(args.first().text());
    });
    // Starting from an empty mode gives the switch a defined editability before the first report.
    _setSyncMode({});
    _applyTokens();
}

bool ReturnTbcToggle::isOn() const
{
    return _box->value();
}

bool ReturnTbcToggle::isEditable() const
{
    return return_protocol::tbcEditable(_syncMode);
}

void ReturnTbcToggle::_setSyncMode(const QString &mode)
{
    // Trimmed and lower-cased so spacing or case in the reported text does not change the outcome.
    _syncMode = mode.trimmed().toLower();
    const bool editable = isEditable();
    _box->setDisabled(!editable);
    _fade->setOpacity(kLockedOpacity);
    // Only while greyed out: an opaque effect still redirects painting, and a picture of the page
    // (QWidget::render) then leaves the switch out.
    _fade->setEnabled(!editable);
    _word->setStyleSheet(theme::colorRule(editable ? theme::textLabel : theme::textDisabled));
}

bool ReturnTbcToggle::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        _applyTokens();
    return QWidget::event(event);
}

void ReturnTbcToggle::_applyTokens()
{
    const GridTokens tokens = GridTokens::of(this, kDefaultPageWidth);
    _word->setFont(tokens.textLabel().font());
    // Spacing is 0.7 of the grid unit, rounded: for u = 10 it is 7 px.
    layout()->setSpacing(int(std::lround(0.7 * tokens.u())));
}
