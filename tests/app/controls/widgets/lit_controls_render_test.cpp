// The painted looks: the checkbox lamp, the spinner's drawing cycle, and screenshots of the kit at
// ratios 1 and 2 for a person to look at (build-*/tests/screenshots/lit_controls*.png).

#include "controls/lighting_settings.h"
#include "controls/surfaces/neumorphic_card.h"
#include "controls/surfaces/neumorphic_container.h"
#include "controls/surfaces/neumorphic_inset.h"
#include "controls/widgets/app_button.h"
#include "controls/widgets/dv_mark_painter.h"
#include "controls/widgets/dv_spinner.h"
#include "controls/widgets/lit_overlay_text.h"
#include "controls/widgets/neumorphic_checkbox.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "controls/widgets/neumorphic_slider.h"
#include "test_support.h"

#include <QDir>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Same rendering as the other tests, with the fill colour as a parameter.
QImage renderAt(QWidget &widget, qreal ratio, QRgb background = 0xFF2E2E32)
{
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(NeumorphicCheckbox, LampIsDarkOffAndYellowOn)
{
    NeumorphicCheckbox box(24);
    // The box is 24 logical px wide. At ratio 2, device (24, 24) is its centre (12, 12), and a
    // channel sum under 180 means an average below 60 per channel.
    const QRgb off = renderAt(box, 2).pixel(24, 24);
    EXPECT_LT(qRed(off) + qGreen(off) + qBlue(off), 3 * 60);
    box.setChecked(true);
    EXPECT_TRUE(box.isChecked());
    // Device (24, 30) is logical (12, 15), a little below the centre.
    const QRgb on = renderAt(box, 2).pixel(24, 30);
    EXPECT_GT(qRed(on), 230);
    EXPECT_GT(qGreen(on), 210);
    EXPECT_LT(qBlue(on), qGreen(on) - 60) << "yellow, not white";
}

TEST(DvSpinner, DrawsTheMainStrokeThenTheBranchesThenFades)
{
    // The rows are consistent with q = t / 0.8 up to t 0.8 (0.4→0.5, 0.72→0.9). The main stroke
    // fraction is q / 0.66, reaching 1 at q 0.66. The branches grow as (q − 0.66) / 0.34. Opacity
    // stays 1 until t 0.8, then falls to 0.5 at t 0.9 and 0 at t 1.0.
    const struct {
        qreal t;
        qreal main;
        qreal branch;
        qreal opacity;
    } cases[] = {
        {0.0, 0.0, 0.0, 1.0},
        {0.4, 0.5 / 0.66, 0.0, 1.0},
        {0.528, 1.0, 0.0, 1.0}, // q = 0.66 exactly
        {0.72, 1.0, (0.9 - 0.66) / 0.34, 1.0},
        {0.8, 1.0, 1.0, 1.0},
        {0.9, 1.0, 1.0, 0.5},
        {1.0, 1.0, 1.0, 0.0},
    };
    for (const auto &c : cases) {
        const qreal q = DvMarkPainter::progressAt(c.t);
        EXPECT_NEAR(DvMarkPainter::mainFraction(q), c.main, 1e-9) << c.t;
        EXPECT_NEAR(DvMarkPainter::branchFraction(q), c.branch, 1e-9) << c.t;
        EXPECT_NEAR(DvMarkPainter::opacityAt(c.t), c.opacity, 1e-9) << c.t;
    }
    const QPainterPath main = DvMarkPainter::mainStroke();
    // The partial path at half the fraction must measure within 5 % of half the full stroke's
    // length.
    EXPECT_NEAR(DvMarkPainter::partial(main, 0.5).length(), main.length() / 2, 0.05 * main.length());

    DvSpinner spinner;
    EXPECT_EQ(spinner.size(), QSize(84, 51));
    spinner.setPhase(0.3);
    EXPECT_DOUBLE_EQ(spinner.phase(), 0.3);
    // Passing nullopt drops the fixed phase. The phase then read stays below 1.0.
    spinner.setPhase(std::nullopt);
    EXPECT_LT(spinner.phase(), 1.0);
}

TEST(LitControls, Screenshots)
{
    QWidget scene;
    // Filling its own background with the palette colour means the scene, not just the render
    // fill, supplies the colour behind the surfaces.
    scene.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xFF2E2E32));
    scene.setPalette(palette);
    scene.resize(760, 420);

    auto *card = new NeumorphicCard(&scene);
    card->setGeometry(30, 30, 330, 170);
    auto *caption = new LitOverlayText(QStringLiteral("SEND 1"), card);
    caption->setGeometry(16, 12, 200, 40);
    auto *slider = new NeumorphicSlider(card);
    slider->setLength(236);
    slider->setThumbLength(36);
    slider->setValue(0.62);
    slider->move(20, 60);
    auto *button = new AppButton(card);
    button->setLabel(QStringLiteral("Upload"));
    button->setAction([] {});
    // None of these widgets is in a layout, so each button's geometry is taken from its size hint
    // at a fixed point.
    button->setGeometry(QRect(QPoint(20, 120), button->sizeHint()));
    auto *selected = new AppButton(card);
    selected->setLabel(QStringLiteral("Live"));
    selected->setAction([] {});
    selected->setSelected(true);
    selected->setAccent(QColor(0xFFF0B830));
    selected->setGeometry(QRect(QPoint(140, 120), selected->sizeHint()));

    auto *container = new NeumorphicContainer(6, 14, QColor(0xFF34343A), QMargins(12, 12, 12, 12), &scene);
    container->setGeometry(400, 30, 330, 170);
    auto *dropdown = new NeumorphicDropdown(QStringLiteral("Output format"), container);
    dropdown->setItems({QStringLiteral("1080p60"), QStringLiteral("720p60")});
    dropdown->setCurrentIndex(0);
    dropdown->setButtonSize(QSizeF(200, 36));
    dropdown->setGeometry(QRect(QPoint(16, 16), dropdown->sizeHint()));
    auto *boxOff = new NeumorphicCheckbox(22, container);
    boxOff->move(16, 100);
    auto *boxOn = new NeumorphicCheckbox(22, container);
    boxOn->setChecked(true);
    boxOn->move(56, 100);

    auto *inset = new NeumorphicInset(3, 12, QColor(0xFF28282C), {}, &scene);
    inset->setGeometry(30, 240, 330, 150);
    auto *spinner = new DvSpinner(inset);
    spinner->setPhase(0.72);
    spinner->move(120, 50);
    auto *vertical = new NeumorphicSlider(&scene);
    vertical->setAxis(SliderAxis::vertical);
    vertical->setMaximum(100);
    vertical->setValue(30);
    vertical->move(420, 215);

    scene.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scene));
    // The wait ensures the noise texture exists before the screenshots are taken. The settle
    // afterwards lets the after-frame rect measurements finish.
    ASSERT_TRUE(waitUntil([] { return !LightingSettings::instance().noiseTexture().isNull(); }));
    ASSERT_TRUE(settleEventLoop()); // the rect measurements after the frame

    // Creating the directory first keeps the saves from failing on a fresh build tree.
    QDir().mkpath(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots"));
    const QImage one = renderAt(scene, 1);
    const QImage two = renderAt(scene, 2);
    EXPECT_TRUE(one.save(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots/lit_controls.png")));
    EXPECT_TRUE(two.save(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots/lit_controls@2x.png")));
    // Ratio 2 doubles each dimension: 760×420 becomes 1520×840.
    EXPECT_EQ(two.size(), one.size() * 2);
}
