// The dropdown's menu: placed with the current row over the button, clamped inside the window,
// scrolled to centre the current row, closed by choosing a row or tapping beside it.

#include "controls/widgets/dropdown_menu.h"
#include "controls/widgets/neumorphic_dropdown.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Rows 0.0 to n − 1 as doubles, so the displayed text follows the number formatting.
QVariantList numbers(int n)
{
    QVariantList items;
    for (int i = 0; i < n; ++i)
        items.append(double(i));
    return items;
}

// A 1200×800 window with a 180×36 button at the given point. The window is shown and exposed
// because the menu is placed against the window's bounds.
struct DropdownWindow {
    QWidget window;
    NeumorphicDropdown *dropdown = new NeumorphicDropdown(QStringLiteral("Format"), &window);

    explicit DropdownWindow(QPoint at = QPoint(300, 380))
    {
        window.resize(1200, 800);
        dropdown->setButtonSize(QSizeF(180, 36));
        dropdown->move(at);
        dropdown->resize(dropdown->sizeHint());
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void tapButton() { QTest::mouseClick(dropdown, Qt::LeftButton, {}, dropdown->buttonRect().center().toPoint()); }
    // The button in window coordinates.
    QRectF button() const { return dropdown->buttonRect().translated(QPointF(dropdown->mapTo(&window, QPoint()))); }
};

} // namespace

TEST(NeumorphicDropdown, DisplayTextOfItems)
{
    // Whole doubles print without decimals, and values within a small distance of a whole number
    // (2.0000004, 1.999) print as that number. Integers and strings pass through as text.
    const struct {
        QVariant item;
        QString text;
    } cases[] = {
        {2.0, "2"}, {2.25, "2.25"}, {2.5, "2.5"}, {2.0000004, "2"}, {-3.0, "-3"}, {0.1, "0.1"},
        {1.999, "2"}, {7, "7"}, {QStringLiteral("PAL"), "PAL"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NeumorphicDropdown::displayText(c.item), c.text) << c.item.toString().toStdString();

    NeumorphicDropdown dropdown(QStringLiteral("Gain"));
    dropdown.setItems({1.0, 2.0});
    // The map replaces the default formatting: item 1 holds 2.0 and shows as "x2".
    dropdown.setDisplayTextMap([](const QVariant &v) { return QStringLiteral("x%1").arg(v.toDouble()); });
    EXPECT_EQ(dropdown.itemText(1), "x2");
}

// A grid with narrower cells than the button shrinks the whole control; the button follows, so its
// chevron and text stay inside what is drawn.
TEST(NeumorphicDropdown, ButtonFitsInAWidgetSmallerThanItsSize)
{
    DropdownWindow w;
    const QSize full = w.dropdown->sizeHint();
    EXPECT_EQ(w.dropdown->buttonRect().size(), QSizeF(180, 36));
    // At 80 % of the size hint, the button takes the widget's full width and sits on its bottom
    // edge.
    w.dropdown->resize((QSizeF(full) * 0.8).toSize());
    const QRectF button = w.dropdown->buttonRect();
    EXPECT_TRUE(QRectF(w.dropdown->rect()).contains(button)) << button.width() << " x " << button.height();
    EXPECT_EQ(button.width(), w.dropdown->width());
    EXPECT_EQ(button.bottom(), w.dropdown->height());
}

TEST(NeumorphicDropdown, LongListOpensAtMostHighAndCentresTheCurrentRow)
{
    DropdownWindow w;
    w.dropdown->setItems(numbers(20));
    w.dropdown->setCurrentIndex(15);
    w.tapButton();
    ASSERT_TRUE(w.dropdown->isMenuOpen());
    DropdownMenu *menu = w.dropdown->menu();
    ASSERT_NE(menu, nullptr);
    // 20 rows × 36 + 8 = 728 px is more than the 300-px cap, so the menu scrolls. Its width
    // matches the button and its left edge lines up with the button's.
    EXPECT_EQ(menu->height(), 300);
    EXPECT_EQ(menu->width(), 180);
    EXPECT_EQ(menu->mapTo(&w.window, QPoint()).x(), qRound(w.button().left()));
    // 15 × 36 + 4 − (150 − 18) = 544 − 132 = 412, which puts row 15's centre at 150, half the
    // menu's height.
    EXPECT_DOUBLE_EQ(menu->scrollOffset(), 15 * 36 + 4 - (150 - 18));
    EXPECT_DOUBLE_EQ(menu->itemRect(15).center().y(), 150);
    EXPECT_EQ(menu->currentIndex(), 15);

    // The wheel scrolls, never past the ends.
    const QPointF inside(50, 100);
    // A −2400 delta is far more than is needed, and the offset stops at the end: 20 × 36 + 8 − 300
    // = 428.
    QWheelEvent down(inside, menu->mapToGlobal(inside), QPoint(), QPoint(0, -120 * 20), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(menu, &down);
    EXPECT_DOUBLE_EQ(menu->scrollOffset(), 20 * 36 + 8 - 300);
}

TEST(NeumorphicDropdown, ShortListPutsTheCurrentRowOverTheButton)
{
    DropdownWindow w;
    w.dropdown->setItems(numbers(5));
    w.dropdown->setCurrentIndex(2);
    w.tapButton();
    DropdownMenu *menu = w.dropdown->menu();
    ASSERT_NE(menu, nullptr);
    // 5 × 36 + 8 = 188 px fits under the cap, so nothing scrolls. The menu is placed so that row
    // 2's centre lands within half a pixel of the button's centre.
    EXPECT_EQ(menu->height(), 5 * 36 + 8);
    EXPECT_DOUBLE_EQ(menu->scrollOffset(), 0);
    const QRectF row = menu->itemRect(2).translated(QPointF(menu->mapTo(&w.window, QPoint())));
    EXPECT_NEAR(row.center().y(), w.button().center().y(), 0.5);
}

TEST(NeumorphicDropdown, MenuIsClampedInsideTheWindow)
{
    // Each row gives the expected menu top: an 8-px margin from the window's top, or from its
    // bottom. For the second, 800 − 296 − 8 = 496.
    const struct {
        QPoint at;
        int index;
        int top;
    } cases[] = {
        {QPoint(20, 10), 4, 8},                     // would start above the window
        {QPoint(20, 740), 0, 800 - (8 * 36 + 8) - 8}, // would run off the bottom
    };
    for (const auto &c : cases) {
        DropdownWindow w(c.at);
        w.dropdown->setItems(numbers(8));
        w.dropdown->setCurrentIndex(c.index);
        w.tapButton();
        ASSERT_NE(w.dropdown->menu(), nullptr);
        EXPECT_EQ(w.dropdown->menu()->mapTo(&w.window, QPoint()).y(), c.top) << c.at.y();
    }
}

TEST(NeumorphicDropdown, ChoosingARowClosesTheMenuAndReportsEvenTheCurrentOne)
{
    DropdownWindow w;
    w.dropdown->setItems(numbers(6));
    w.dropdown->setCurrentIndex(1);
    QSignalSpy chosen(w.dropdown, &NeumorphicDropdown::chosen);

    // Row 3 is picked twice. The second time it is already current, yet chosen is still emitted.
    for (int pick : {3, 3}) {
        w.tapButton();
        DropdownMenu *menu = w.dropdown->menu();
        ASSERT_NE(menu, nullptr);
        const QPoint row = menu->itemRect(pick).center().toPoint();
        // The synthetic move sets the hovered row before the click.
        QMouseEvent hover(QEvent::MouseMove, row, menu->mapToGlobal(row), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &hover);
        EXPECT_EQ(menu->hoveredIndex(), pick);
        QTest::mouseClick(menu, Qt::LeftButton, {}, row);
        EXPECT_FALSE(w.dropdown->isMenuOpen());
        // The menu pointer clears later than isMenuOpen does, so the test waits for it before
        // reopening.
        ASSERT_TRUE(waitUntil([&] { return w.dropdown->menu() == nullptr; }));
    }
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen.at(1).at(0).toInt(), 3);
    EXPECT_EQ(w.dropdown->currentIndex(), 3);
}

TEST(NeumorphicDropdown, TapBesideTheMenuClosesWithoutChoosing)
{
    DropdownWindow w;
    w.dropdown->setItems(numbers(4));
    QSignalSpy chosen(w.dropdown, &NeumorphicDropdown::chosen);
    w.tapButton();
    DropdownMenu *menu = w.dropdown->menu();
    ASSERT_NE(menu, nullptr);
    // The click goes to the menu's parent at a point far from the 180-px menu under the button. It
    // closes the menu without choosing a row.
    QWidget *layer = menu->parentWidget();
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(1000, 700));
    EXPECT_FALSE(w.dropdown->isMenuOpen());
    EXPECT_EQ(chosen.count(), 0);
}

TEST(NeumorphicDropdown, DisabledDoesNotOpen)
{
    DropdownWindow w;
    w.dropdown->setItems(numbers(4));
    // A disabled dropdown ignores the tap. Once enabled again, the same tap opens the menu.
    w.dropdown->setEnabled(false);
    w.tapButton();
    EXPECT_FALSE(w.dropdown->isMenuOpen());
    w.dropdown->setEnabled(true);
    w.tapButton();
    EXPECT_TRUE(w.dropdown->isMenuOpen());
}
