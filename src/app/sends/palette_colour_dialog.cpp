/*
 * Builds a dialog inside PresetDialogFrame: the picker on the left, and on the right the opacity
 * slider with its percentage and the copper button, with Done to accept. Colour changes pass
 * straight through from the picker. Slider values are rounded and clamped to 0..255 before they
 * update the label and emit opacityChanged. The copper button only emits copperTapped; its label
 * and selection change only through setCopper, so the owner must call setCopper back.
 */
#include "palette_colour_dialog.h"

#include "colour/oklch_color_picker.h"
#include "controls/app_fonts.h"
#include "controls/cards/preset_dialog_frame.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "controls/widgets/neumorphic_slider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSliderPx = 180;
constexpr int kLabelPx = 13;

QLabel *label(const QString &text, const QColor &colour)
{
    auto *l = new QLabel(text);
    l->setFont(app_fonts::ui(kLabelPx));
    l->setStyleSheet(theme::colorRule(colour));
    return l;
}

} // namespace

QString PaletteColourDialog::percentText(int opacity)
{
    // Clamps, then scales: 128 gives 12800/255 ≈ 50.2, shown as "50%"; 300 clamps to 255 and shows
    // "100%"; -5 shows "0%".
    return QString::number(std::lround(std::clamp(opacity, 0, kMaxOpacity) * 100.0 / kMaxOpacity)) + QLatin1Char('%');
}

PaletteColourDialog::PaletteColourDialog(int entry, QColor colour, int opacity, bool copper, QWidget *parent)
    : QDialog(parent), _entry(entry)
{
    PresetDialogFrame frame(this, QStringLiteral("Palette colour %1").arg(entry));
    // A caller that keeps a pointer to the dialog must drop it once the dialog closes.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *row = new QHBoxLayout;
    row->setSpacing(20);
    _picker = new OklchColorPicker(colour, kPickerPx);
    row->addWidget(_picker, 0, Qt::AlignTop);

    auto *controls = new QVBoxLayout;
    controls->setSpacing(10);
    controls->addWidget(label(QStringLiteral("Opacity"), theme::textLabel));
    auto *sliderRow = new QHBoxLayout;
    _opacity = new NeumorphicSlider;
    _opacity->setMaximum(kMaxOpacity);
    _opacity->setDefaultValue(kMaxOpacity);
    _opacity->setValue(opacity);
    _opacity->setLength(kSliderPx);
    sliderRow->addWidget(_opacity);
    _opacityValue = label(percentText(opacity), theme::textBright);
    // Wide enough for "100%", so the slider keeps its length as the text changes from "5%" to
    // "100%".
    _opacityValue->setMinimumWidth(QFontMetrics(_opacityValue->font()).horizontalAdvance(QStringLiteral("100%")));
    _opacityValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sliderRow->addWidget(_opacityValue);
    controls->addLayout(sliderRow);

    _copper = new AppButton;
    _copper->setCompact(true);
    _copper->setAction([this] { emit copperTapped(); });
    // Sets the button's first label and selection before it is shown.
    setCopper(copper);
    controls->addWidget(_copper, 0, Qt::AlignLeft);
    controls->addStretch(1);
    row->addLayout(controls);
    frame.body()->addLayout(row);
    _done = frame.addButton(QStringLiteral("Done"), true);

    connect(_done, &QPushButton::clicked, this, &QDialog::accept);
    connect(_picker, &OklchColorPicker::colorChanged, this, &PaletteColourDialog::colourChanged);
    connect(_opacity, &NeumorphicSlider::changed, this, [this](double value) {
        // The slider reports a double: 127.6 rounds to 128, and the clamp keeps the result in
        // 0..255.
        const int opacity = std::clamp(int(std::lround(value)), 0, kMaxOpacity);
        _opacityValue->setText(percentText(opacity));
        emit opacityChanged(opacity);
    });
}

void PaletteColourDialog::setCopper(bool copper)
{
    _copper->setLabel(copper ? QStringLiteral("Copper on") : QStringLiteral("Copper"));
    _copper->setSelected(copper);
}
