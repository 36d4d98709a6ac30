/*
 * Builds the region dialog: an OKLCH picker on the left; on the right a pattern dropdown and a row
 * of width and repeat knobs, which are disabled and dimmed unless the pattern is a zebra. Each
 * control reports through its own signal as it changes, and nothing is stored here beyond the
 * region index. Done accepts, and the dialog deletes itself once closed.
 */
#include "region_dialog.h"

#include "oklch_color_picker.h"

#include "colour/rgb8.h"
#include "controls/cards/preset_dialog_frame.h"
#include "controls/knob/rotary_knob.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "sends/poster_pattern.h"
#include "sends/poster_protocol.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kKnobPx = 56;

// Integer knobs from 0 to kZebraMax, shown with no decimals.
RotaryKnobProps zebraKnob(const QString &label, int value)
{
    RotaryKnobProps props;
    props.min = 0;
    props.max = poster_protocol::kZebraMax;
    props.value = value;
    props.format = QStringLiteral("%.0f");
    props.label = label;
    props.integer = true;
    props.size = kKnobPx;
    return props;
}

// Returns the type's position in kPosterPatternChoices, or -1 when the type is not listed.
int patternIndex(int type)
{
    for (size_t i = 0; i < kPosterPatternChoices.size(); ++i) {
        if (kPosterPatternChoices[i].type == type)
            return int(i);
    }
    return -1;
}

} // namespace

RegionDialog::RegionDialog(int region, quint32 colour, int type, int zebraWidth, int zebraRepeat, QWidget *parent)
    : QDialog(parent), _region(region)
{
    PresetDialogFrame frame(this, QStringLiteral("Region %1").arg(region + 1));
    // Once closed, the dialog is deleted, so any pointer to it kept elsewhere must not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    // ORs in full alpha, so the 0xRRGGBB value becomes an opaque colour.
    _picker = new OklchColorPicker(QColor::fromRgb(QRgb(0xFF000000u | colour)), kPickerPx);
    row->addWidget(_picker, 0, Qt::AlignTop);

    auto *controls = new QVBoxLayout;
    controls->setSpacing(12);
    _pattern = new NeumorphicDropdown(QStringLiteral("Pattern"));
    QVariantList items;
    for (const PosterPatternChoice &choice : kPosterPatternChoices)
        items << choice.type;
    _pattern->setItems(items);
    // The dropdown items are type values; this map shows each one's label, and falls back to the
    // number's text for an unlisted type.
    _pattern->setDisplayTextMap([](const QVariant &item) {
        const int i = patternIndex(item.toInt());
        return i < 0 ? item.toString() : QString::fromUtf16(kPosterPatternChoices[size_t(i)].label);
    });
    _pattern->setCurrentIndex(patternIndex(type));
    controls->addWidget(_pattern);

    _knobs = new QWidget;
    auto *knobRow = new QHBoxLayout(_knobs);
    knobRow->setContentsMargins(0, 0, 0, 0);
    _width = new RotaryKnob(zebraKnob(QStringLiteral("Width"), zebraWidth));
    _repeat = new RotaryKnob(zebraKnob(QStringLiteral("Repeat"), zebraRepeat));
    knobRow->addWidget(_width);
    knobRow->addWidget(_repeat);
    knobRow->addStretch(1);
    // The opacity effect dims the knobs; _showPattern enables it only while the pattern is not a
    // zebra.
    _dim = new QGraphicsOpacityEffect(_knobs);
    _dim->setOpacity(kInactiveOpacity);
    _knobs->setGraphicsEffect(_dim);
    controls->addWidget(_knobs);
    controls->addStretch(1);
    row->addLayout(controls);
    frame.body()->addLayout(row);
    _done = frame.addButton(QStringLiteral("Done"), true);
    // Applied once here, so the knobs start in the right state for the initial type.
    _showPattern(type);

    connect(_done, &QPushButton::clicked, this, &QDialog::accept);
    connect(_picker, &OklchColorPicker::colorChanged, this, [this](const QColor &c) {
        const Rgb8 rgb(c);
        // Packs the 8-bit channels in the same 0xRRGGBB layout the constructor takes: r 255, g
        // 128, b 0 gives 0xFF8000.
        emit colourChanged(quint32(rgb.r8()) << 16 | quint32(rgb.g8()) << 8 | quint32(rgb.b8()));
    });
    connect(_pattern, &NeumorphicDropdown::chosen, this, [this](int index) {
        // The index is a dropdown row; it maps back to a type because the items were filled in the
        // same order.
        const int chosen = kPosterPatternChoices[size_t(index)].type;
        _showPattern(chosen);
        emit patternChanged(chosen);
    });
    // Either knob emits both values, so the receiver always gets a full pair, rounded to whole
    // numbers.
    auto zebra = [this](double) {
        emit zebraChanged(int(std::lround(_width->value())), int(std::lround(_repeat->value())));
    };
    connect(_width, &RotaryKnob::changed, this, zebra);
    connect(_repeat, &RotaryKnob::changed, this, zebra);
}

bool RegionDialog::zebraKnobsActive() const
{
    // The knobs' enabled state is the only record of this, and _showPattern is what sets it.
    return _knobs->isEnabled();
}

void RegionDialog::_showPattern(int type)
{
    const bool zebra = isZebraPattern(type);
    _knobs->setEnabled(zebra);
    _dim->setEnabled(!zebra); // dimmed while inactive
}
