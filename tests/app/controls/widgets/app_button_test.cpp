// The app button runs its action on release over it, is disabled without one, and paints the colour
// pairs its state calls for.

#include "controls/lighting_settings.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "test_support.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The window owns the button, and runs counts how often the action fired. The button is not in a
// layout, so it is sized from its own size hint.
struct ButtonWindow {
    QWidget window;
    AppButton *button = new AppButton(&window);
    int runs = 0;

    ButtonWindow()
    {
        button->setLabel(QStringLiteral("Upload"));
        button->setAction([this] { ++runs; });
        button->resize(button->sizeHint());
    }
    // The centre is in the button's own coordinates, which the QTest mouse calls expect.
    QPoint centre() const { return button->rect().center(); }
};

} // namespace

TEST(AppButton, RunsOnReleaseOverTheButtonOnly)
{
    ButtonWindow w;
    // A zero duration means this test never waits on the press scaling timed in the next test.
    w.button->setPressDurationMs(0);
    QTest::mousePress(w.button, Qt::LeftButton, {}, w.centre());
    EXPECT_EQ(w.runs, 0) << "not on press";
    EXPECT_TRUE(w.button->isPressed());
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, w.centre());
    EXPECT_EQ(w.runs, 1);
    EXPECT_FALSE(w.button->isPressed());

    // Dragging off before releasing cancels.
    QTest::mousePress(w.button, Qt::LeftButton, {}, w.centre());
    // Thirty px past the right edge is outside the button. Moving there drops the pressed state,
    // so the later release runs nothing.
    QTest::mouseMove(w.button, QPoint(w.button->width() + 30, 2));
    EXPECT_FALSE(w.button->isPressed());
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, QPoint(w.button->width() + 30, 2));
    EXPECT_EQ(w.runs, 1);
}

TEST(AppButton, PressScalesDownOverTheSetDuration)
{
    ButtonWindow w;
    w.button->setPressDurationMs(30);
    QTest::mousePress(w.button, Qt::LeftButton, {}, w.centre());
    // Right after the press the scale has not yet reached its pressed value, so the test waits out
    // the 30-ms run.
    EXPECT_GT(w.button->pressScale(), AppButton::kPressedScale);
    ASSERT_TRUE(waitUntil([&] { return w.button->pressScale() == AppButton::kPressedScale; }));
    QTest::mouseRelease(w.button, Qt::LeftButton, {}, w.centre());
    // Release returns the scale to 1.0 at once, with no wait.
    EXPECT_EQ(w.button->pressScale(), 1.0);
}

TEST(AppButton, WithoutAnActionIgnoresTapsAndShowsTheArrow)
{
    ButtonWindow w;
    EXPECT_EQ(w.button->cursor().shape(), Qt::PointingHandCursor);
    // Clearing the action makes the button inactive: the cursor turns to the arrow, clicks are
    // ignored and the disabled colours are used.
    w.button->setAction({});
    EXPECT_FALSE(w.button->isActive());
    EXPECT_EQ(w.button->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(w.button, Qt::LeftButton, {}, w.centre());
    EXPECT_EQ(w.runs, 0);
    EXPECT_FALSE(w.button->isPressed());
    EXPECT_EQ(w.button->faceColor(), theme::button::disabledFace);
    EXPECT_EQ(w.button->textColor(), theme::textDisabled);
}

TEST(AppButton, ColoursFollowSelectionAndAccent)
{
    // Each row pairs a selection state and an accent with the expected face and text colours. A
    // selected button with an accent mixes the selected base 0.32 of the way toward the accent,
    // and the text colour switches between light and dark with the accent.
    const struct {
        const char *name;
        bool selected;
        std::optional<QColor> accent;
        QColor face;
        QColor text;
    } cases[] = {
        {"plain", false, {}, theme::button::face, theme::textPrimary},
        {"accented", false, theme::accent, theme::button::face, theme::accent},
        {"selected, no accent: grey is dark", true, {}, theme::button::selectedPlain, theme::textOnDark},
        {"selected, bright accent", true, theme::lit, mixColor(theme::button::selectedBase, theme::lit, 0.32),
         theme::textOnLight},
        {"selected, dark accent", true, QColor(0xFF3050C0), mixColor(theme::button::selectedBase, QColor(0xFF3050C0), 0.32),
         theme::textOnDark},
    };
    for (const auto &c : cases) {
        // A fresh button for each row keeps settings from carrying over. The action is set so the
        // active colours apply rather than the disabled ones.
        AppButton button;
        button.setAction([] {});
        button.setSelected(c.selected);
        button.setAccent(c.accent);
        EXPECT_EQ(button.faceColor().rgba(), c.face.rgba()) << c.name;
        EXPECT_EQ(button.textColor().rgba(), c.text.rgba()) << c.name;
    }
}

TEST(AppButton, SizesFromTheGridUnit)
{
    // Without a grid provider u is that of a 1200-px page: 12.
    AppButton button;
    button.setLabel(QStringLiteral("Save"));
    // ceil(2.85 × 12) = ceil(34.2) = 35 px. Compact gives ceil(2.15 × 12) = ceil(25.8) = 26 px.
    EXPECT_EQ(button.sizeHint().height(), qCeil(2.85 * 12));
    button.setCompact(true);
    EXPECT_EQ(button.sizeHint().height(), qCeil(2.15 * 12));
    AppButton iconOnly;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    iconOnly.setIcon(QIcon(pixmap));
    // A button with only an icon is as wide as it is tall.
    EXPECT_EQ(iconOnly.sizeHint().width(), iconOnly.sizeHint().height());
}
