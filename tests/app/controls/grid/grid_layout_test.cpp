// The page grid: the unit from the page width, row widths from spans and gutters, control grids
// with short last rows and oversized controls, and column/body spacing that follows the unit.

#include "controls/grid/card_body.h"
#include "controls/grid/card_column.h"
#include "controls/grid/control_grid.h"
#include "controls/grid/grid_row.h"
#include "controls/grid_tokens.h"
#include "test_support.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// A child that wants a fixed size.
class Box : public QWidget {
public:
    // A child with a fixed size hint, so a layout that follows hints gives it a known size.
    explicit Box(QSize hint) : _hint(hint) {}
    QSize sizeHint() const override { return _hint; }

private:
    QSize _hint;
};

// Delivers what a hidden widget defers until shown (resize events) and what is posted (layout
// requests), so geometry can be read.
void settle()
{
    // Hidden widgets defer resize events until shown, so layout requests are sent before pending
    // events are processed.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
}

} // namespace

TEST(GridUnit, FollowsThePageWidthWithinItsBounds)
{
    const struct {
        int width;
        qreal u;
    } cases[] = {{600, 6}, {2400, 20}, {1300, 13}, {300, 6}, {4000, 20}};
    for (const auto &c : cases) {
        GridProvider page;
        page.resize(c.width, 100);
        page.show();
        EXPECT_DOUBLE_EQ(page.tokens().u(), c.u) << c.width;
    }
}

TEST(GridRow, SplitsTheWidthBySpansWithGuttersBetweenNeighbours)
{
    struct Case {
        const char *name;
        qreal pageWidth;      // 0: no grid tokens above the row
        qreal providedGutter; // 0: none
        int rowWidth;
        std::vector<int> spans;
        std::vector<std::pair<int, int>> expected; // x, width
    };
    // At u = 10 the gutter is 20, so (1000 − 20) / 2 = 490. A gutter of 30 leaves 900 split 4:8
    // into 300 and 600. With no provider, the gutter is 13 px and 987 px splits into 494 and 493.
    // Three children share 640 − 40 = 600 in the ratio 3:6:3.
    const Case cases[] = {
        {"tokens: 2u", 1000, 0, 1000, {6, 6}, {{0, 490}, {510, 490}}},
        {"tokens win over a gutter", 1000, 50, 1000, {6, 6}, {{0, 490}, {510, 490}}},
        {"provided gutter", 0, 30, 930, {4, 8}, {{0, 300}, {330, 600}}},
        {"1.3 % of the width", 0, 0, 1000, {6, 6}, {{0, 494}, {507, 493}}},
        {"three children", 1000, 0, 640, {3, 6, 3}, {{0, 150}, {170, 300}, {490, 150}}},
        {"one child alone takes the row", 1000, 0, 800, {4}, {{0, 800}}},
    };
    for (const Case &c : cases) {
        QWidget root;
        QWidget *parent = &root;
        // The gutter provider sits above the grid provider, so where both exist the tokens' 2u
        // wins.
        if (c.providedGutter > 0)
            parent = new GridGutterProvider(c.providedGutter, parent);
        if (c.pageWidth > 0) {
            auto *page = new GridProvider(parent);
            page->setPageWidth(c.pageWidth);
            parent = page;
        }
        auto *row = new GridRow(parent);
        std::vector<Box *> boxes;
        for (int span : c.spans) {
            boxes.push_back(new Box({50, 40}));
            row->addChild(boxes.back(), span);
        }
        row->resize(c.rowWidth, 40);
        root.show();
        settle();
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i]->x(), c.expected[i].first) << c.name << " child " << i;
            EXPECT_EQ(boxes[i]->width(), c.expected[i].second) << c.name << " child " << i;
        }
    }
}

TEST(GridRow, StretchGivesEveryChildTheTallestHeight)
{
    GridProvider page;
    page.setPageWidth(1000);
    auto *row = new GridRow(&page);
    auto *low = new Box({50, 50});
    auto *tall = new Box({50, 80});
    row->addChild(low, 6);
    row->addChild(tall, 6);
    // Before layout, the row's height for a width is that of its tallest child.
    EXPECT_EQ(row->heightForWidth(1000), 80);

    row->resize(1000, 80);
    page.show();
    settle();
    EXPECT_EQ(low->height(), 50) << "without stretch a child keeps its own height";
    // The child heights are checked right after setStretch without settling, so the change applies
    // at once.
    row->setStretch(true);
    EXPECT_EQ(low->height(), 80);
    EXPECT_EQ(tall->height(), 80);
}

TEST(GridRow, ZeroWidthShowsNothing)
{
    QWidget window;
    auto *row = new GridRow(&window);
    auto *a = new Box({50, 50});
    auto *b = new Box({50, 50});
    row->addChild(a, 6);
    row->addChild(b, 6);
    window.show();
    // The width is set to zero after showing, and both children are then expected to get empty
    // geometry.
    row->resize(0, 50);
    settle();
    EXPECT_TRUE(a->geometry().isEmpty());
    EXPECT_TRUE(b->geometry().isEmpty());
}

TEST(ControlGrid, ShortLastRowLeavesItsColumnsEmpty)
{
    GridProvider page;
    page.setPageWidth(1000); // u = 10
    auto *grid = new ControlGrid(3, &page);
    std::vector<Box *> controls;
    for (int i = 0; i < 5; ++i) {
        controls.push_back(new Box({40, 60}));
        grid->addControl(controls.back());
    }
    // At 300 px, three columns are 100 px wide, and a 40 px control centred in a column sits 30 px
    // in. The second row starts at 60 + 10 = 70, so the height is 60 + 10 + 60 = 130.
    grid->resize(300, grid->heightForWidth(300));
    page.show();
    settle();

    EXPECT_EQ(grid->rowCount(), 2);
    // Columns of 100 px, each control centred in its own.
    const int columnX[] = {30, 130, 230};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(controls[size_t(i)]->x(), columnX[i % 3]) << i;
        EXPECT_EQ(controls[size_t(i)]->y(), i < 3 ? 0 : 70) << i << ": rows are u apart";
    }
    EXPECT_EQ(grid->heightForWidth(300), 130);
}

TEST(ControlGrid, ShrinksAControlWiderThanItsColumnKeepingItsProportions)
{
    GridProvider page;
    page.setPageWidth(1000);
    auto *grid = new ControlGrid(3, &page);
    auto *wide = new Box({200, 100});
    auto *small = new Box({40, 40});
    grid->addControl(wide);
    grid->addControl(small);
    grid->resize(300, 200);
    page.show();
    settle();
    // 100 px columns less 0.25u padding on both sides leave 95 px.
    EXPECT_EQ(wide->geometry(), QRect(3, 0, 95, 48));
    EXPECT_EQ(small->size(), QSize(40, 40)) << "controls that fit keep their size";
}

TEST(CardColumn, StacksCardsTwoUnitsApartAndFollowsTheUnit)
{
    GridProvider page;
    page.setPageWidth(1000);
    page.resize(400, 600);
    auto *column = new CardColumn(&page);
    auto *first = new Box({100, 50});
    auto *second = new Box({100, 50});
    column->addCard(first);
    column->addCard(second);
    column->addStretch();
    column->resize(400, 600);
    page.show();
    settle();
    // QRect::bottom is one less than the next row, so the gap is the pixels between the two cards:
    // 2u = 20 at u = 10.
    EXPECT_EQ(second->y() - first->geometry().bottom() - 1, 20);

    // Changing only the page width re-lays the column, giving u = 15 and a gap of 30.
    page.setPageWidth(1500);
    settle();
    EXPECT_EQ(second->y() - first->geometry().bottom() - 1, 30);
}

TEST(CardBody, PadsItsContentByTheUnitAndTheGivenTop)
{
    GridProvider page;
    page.setPageWidth(1200); // u = 12
    auto *content = new Box({100, 50});
    auto *body = new CardBody(content, 7, &page);
    body->resize(300, 100);
    page.show();
    settle();
    // At u = 12 the sides are padded 12, the top by the given 7 and the bottom by nothing: 300 −
    // 24 = 276 and 100 − 7 = 93.
    EXPECT_EQ(content->geometry(), QRect(12, 7, 276, 93));
}
