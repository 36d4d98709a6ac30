/*
 * Builds the "ADC Adjustments" card: knob groups for the DE and sync windows, the H and V offsets,
 * the phase, the anti-alias cutoff and the three input gains, plus switches for DLL, anti-alias
 * enable and AGC and a timebase-corrector toggle. Each knob group gets a Rule, a pair of lambdas:
 * one turns the args reported at its address into knob values, and one turns knob values back into
 * args to send. The constructor wraps each control in an OscPathSegment for its address and lays
 * the panels out as grid rows in a CardColumn. It also keeps the gains dimmed while AGC is on.
 */
#include "adc_adjustments_card.h"

#include "adc/adc_protocol.h"
#include "adc/adc_rules.h"
#include "adc_knob_group.h"
#include "adc_switch.h"
#include "binding/osc_path_segment.h"
#include "controls/cards/panel.h"
#include "controls/grid/card_column.h"
#include "controls/grid/grid_row.h"
#include "mixer/return_tbc_toggle.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>

namespace {

using namespace adc_protocol;

// The snap threshold is this fraction of a knob's range; for a range of -50..50 it would be 0.02 *
// 100 = 2.
constexpr double kSnapFractionOfRange = 0.02; // the windows' snap at 0
// Opacity of the gain knobs while AGC is on; they are drawn at 1.0 otherwise.
constexpr qreal kGainOpacityUnderAgc = 0.4;

// One knob's description as a row of literals; initial is used as both the starting value and the
// default.
struct KnobRow {
    const char *label;
    double min;
    double max;
    double initial;
    bool integer;
    bool bipolar;
};

RotaryKnobProps knobProps(const KnobRow &row)
{
    RotaryKnobProps props;
    props.label = QString::fromUtf8(row.label);
    props.min = row.min;
    props.max = row.max;
    props.value = row.initial;
    props.defaultValue = row.initial;
    props.integer = row.integer;
    props.bipolar = row.bipolar;
    // Integer knobs show no decimals and the rest show two; callers may override the format
    // afterwards.
    props.format = row.integer ? QStringLiteral("%.0f") : QStringLiteral("%.2f");
    return props;
}

// Integer bipolar knobs, one per edge, snapping at 0.
QList<RotaryKnobProps> windowKnobs(const std::array<const char *, kWindowValues> &labels)
{
    QList<RotaryKnobProps> knobs;
    for (int i = 0; i < kWindowValues; ++i) {
        // Each edge takes its own range from adc_rules, so the four knobs of one window can differ
        // in span.
        const auto [lo, hi] = adc_rules::windowRange(i);
        RotaryKnobProps props = knobProps({labels[size_t(i)], double(lo), double(hi), 0, true, true});
        props.snapConfig.snapPoints = {0};
        props.snapConfig.threshold = kSnapFractionOfRange * (hi - lo);
        knobs << props;
    }
    return knobs;
}

// Table values only, spread evenly over the track: segment i runs from entry i to entry i + 1.
RotaryKnobProps cutoffKnob()
{
    // Not an integer knob, so it would get %.2f; the format is reset to whole MHz below.
    RotaryKnobProps props = knobProps({"Cutoff MHz", double(kCutoffMhz.front()), double(kCutoffMhz.back()),
                                       double(kCutoffMhz.front()), false, false});
    props.format = QStringLiteral("%.0f");
    // With N = kCutoffIndexMax there are N + 1 table entries and N segments. For N = 4, segment 1
    // covers track fractions 0.25..0.5 and maps them linearly from entry 1 to entry 2.
    const int pieces = kCutoffIndexMax;
    for (int i = 0; i <= kCutoffIndexMax; ++i) {
        props.allowedValues << kCutoffMhz[size_t(i)];
        if (i < pieces)
            props.segments << MappingSegment{double(i) / pieces, double(i + 1) / pieces, double(kCutoffMhz[size_t(i)]),
                                             double(kCutoffMhz[size_t(i + 1)])};
    }
    return props;
}

AdcKnobGroup::Rule windowRule()
{
    // Returns nullopt when readWindow rejects the report; otherwise the four edges become the knob
    // values in order.
    return {[](const OscArgs &args) -> std::optional<QList<double>> {
                const auto window = adc_rules::readWindow(args);
                if (!window)
                    return std::nullopt;
                return QList<double>(window->begin(), window->end());
            },
            [](const QList<double> &now, const QList<double> &) -> std::optional<OscArgs> {
                // Each edge is rounded into its own range before the args are built; the previous
                // values go unused.
                adc_rules::Window window{};
                for (int i = 0; i < kWindowValues; ++i) {
                    const auto [lo, hi] = adc_rules::windowRange(i);
                    window[size_t(i)] = adc_rules::roundedInto(now[i], lo, hi);
                }
                return adc_rules::windowArgs(window);
            }};
}

// One integer alone: rounded into lo..hi when sent, truncated into it when reported.
AdcKnobGroup::Rule intRule(int lo, int hi)
{
    return {[lo, hi](const OscArgs &args) -> std::optional<QList<double>> {
                // readInt returns nothing for a report it rejects, and the rule then yields
                // nullopt.
                const auto v = adc_rules::readInt(args, lo, hi);
                if (!v)
                    return std::nullopt;
                return QList<double>{double(*v)};
            },
            [lo, hi](const QList<double> &now, const QList<double> &) -> std::optional<OscArgs> {
                return OscArgs{adc_rules::roundedInto(now[0], lo, hi)};
            }};
}

// The knob shows MHz; the device holds the table index and hears of it only when it changes.
AdcKnobGroup::Rule cutoffRule()
{
    return {[](const OscArgs &args) -> std::optional<QList<double>> {
                const auto index = adc_rules::readInt(args, 0, kCutoffIndexMax);
                if (!index)
                    return std::nullopt;
                return QList<double>{double(adc_rules::cutoffMhz(*index))};
            },
            [](const QList<double> &now, const QList<double> &before) -> std::optional<OscArgs> {
                // The previous shown MHz is mapped back to its nearest table index and passed in
                // with the new value. cutoffIndexToSend returns nullopt when the index would not
                // change, so nothing is sent.
                const auto index = adc_rules::cutoffIndexToSend(now[0], adc_rules::nearestCutoffIndex(before[0]));
                if (!index)
                    return std::nullopt;
                return OscArgs{*index};
            }};
}

AdcKnobGroup::Rule gainRule()
{
    return {[](const OscArgs &args) -> std::optional<QList<double>> {
                const auto gains = adc_rules::readGains(args);
                if (!gains)
                    return std::nullopt;
                return QList<double>(gains->begin(), gains->end());
            },
            [](const QList<double> &now, const QList<double> &) -> std::optional<OscArgs> {
                // The group has exactly three knobs, so now holds A, B and C in that order.
                return adc_rules::gainArgs({now[0], now[1], now[2]});
            }};
}

// The group is created without a parent; it gets one when a layout places it.
AdcKnobGroup *group(const QList<RotaryKnobProps> &knobs, AdcKnobGroup::Rule rule, const QString &address)
{
    return new AdcKnobGroup(knobs, std::move(rule), address);
}

// A control inside its absolute address.
QWidget *at(const QString &address, QWidget *control)
{
    return new OscPathSegment(address, control);
}

// A panel's controls side by side, each given room in proportion to its weight (its knob count).
QWidget *controls(std::initializer_list<std::pair<QWidget *, int>> items)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    // Zero margins, so the box adds no inset inside its panel.
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto &[widget, weight] : items)
        row->addWidget(widget, weight);
    return box;
}

GridRow *gridRow(std::initializer_list<std::pair<QWidget *, int>> children)
{
    auto *row = new GridRow;
    for (const auto &[child, span] : children)
        row->addChild(child, span);
    // Stretch is set after the children are added; each child's span is its share of the row.
    row->setStretch(true);
    return row;
}

} // namespace

AdcAdjustmentsCard::AdcAdjustmentsCard(QWidget *parent)
    : LabeledCard(QStringLiteral("ADC Adjustments"), nullptr, parent),
      _tbc(new ReturnTbcToggle),
      _deWindow(group(windowKnobs({"H Start", "H End", "V Start", "V End"}), windowRule(), kDeWindow)),
      _syncWindow(group(windowKnobs({"HS Start", "HS End", "VS Start", "VS End"}), windowRule(), kSyncWindow)),
      _hOffset(group({knobProps({"H", kOffsetMin, kOffsetMax, 0, true, true})}, intRule(kOffsetMin, kOffsetMax), kHOffset)),
      _vOffset(group({knobProps({"V", kOffsetMin, kOffsetMax, 0, true, true})}, intRule(kOffsetMin, kOffsetMax), kVOffset)),
      _phase(group({knobProps({"Phase", kPhaseMin, kPhaseMax, 0, true, false})}, intRule(kPhaseMin, kPhaseMax), kPhase)),
      _cutoff(group({cutoffKnob()}, cutoffRule(), kAaBandwidth)),
      _gains(group({knobProps({"A·G", 0, kGainShownMax, kGainShownDefault, false, false}),
                    knobProps({"B·B", 0, kGainShownMax, kGainShownDefault, false, false}),
                    knobProps({"C·R", 0, kGainShownMax, kGainShownDefault, false, false})},
                   gainRule(), kAgcGain)),
      _dll(new AdcSwitch(QStringLiteral("DLL"), 1)),
      _antiAlias(new AdcSwitch(QStringLiteral("Enable"), kAaEnableOn)),
      _agc(new AdcSwitch(QStringLiteral("AGC"), 1, true)),
      _gainFade(new QGraphicsOpacityEffect(this))
{
    // The widget draws through the effect, so changing its opacity fades the whole gain group.
    _gains->setGraphicsEffect(_gainFade);
    const auto dimGains = [this](bool agcOn) { _gainFade->setOpacity(agcOn ? kGainOpacityUnderAgc : 1.0); };
    connect(_agc, &AdcSwitch::changed, this, dimGains);
    // The connection fires only on a change, so this call matches the starting dim to the switch's
    // initial state.
    dimGains(_agc->isOn());

    // Rows of panels, as far apart as the panels beside each other.
    auto *column = new CardColumn;
    // The switch alone takes a third of its row; the rest stays empty.
    column->addCard(gridRow({{new Panel(QStringLiteral("Timebase Corrector"), _tbc), 4}, {new QWidget, 8}}));
    // The spans of every row add to 12 (4 + 8, 8 + 4, 5 + 7), which keeps the panel edges aligned
    // from row to row.
    column->addCard(gridRow({{new Panel(QStringLiteral("DE Window"), at(kDeWindow, _deWindow)), 8},
                               {new Panel(QStringLiteral("Offset"),
                                          controls({{at(kHOffset, _hOffset), 1}, {at(kVOffset, _vOffset), 1}})),
                                4}}));
    column->addCard(gridRow({{new Panel(QStringLiteral("Sync Adjust"), at(kSyncWindow, _syncWindow)), 8},
                               {new Panel(QStringLiteral("LLC Phase"),
                                          controls({{at(kDll, _dll), 1}, {at(kPhase, _phase), 1}})),
                                4}}));
    // Within the gain panel the AGC switch has weight 1 and the three gain knobs weight 3,
    // matching the knob-count rule of controls().
    column->addCard(gridRow({{new Panel(QStringLiteral("ADC Anti-Alias Filter"),
                                          controls({{at(kAaEnable, _antiAlias), 1}, {at(kAaBandwidth, _cutoff), 1}})),
                                5},
                               {new Panel(QStringLiteral("Input Gain (AGC)"),
                                          controls({{at(kAgcEnable, _agc), 1}, {at(kAgcGain, _gains), 3}})),
                                7}}));
    // The column becomes the card's content only after every row has been added.
    setContent(column);
}

// Reports the effect's current opacity: 0.4 while AGC is on and 1.0 otherwise, as set by dimGains.
qreal AdcAdjustmentsCard::gainOpacity() const
{
    return _gainFade->opacity();
}
