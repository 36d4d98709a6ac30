// The curve editor as a person sees it: pictures of send 1 (grade flags, posterize regions, a point
// held), its region dialog and preset list, and send 2; and the kept layer of grid and dimmed
// curves, which a point drag must not redraw.

#include "colour/lut_editor.h"

#include "binding/binding_context.h"
#include "binding/osc_path_segment.h"
#include "colour/lut_plot.h"
#include "colour/lut_top_row.h"
#include "colour/poster_preset_popup.h"
#include "colour/preset_drag_button.h"
#include "colour/region_dialog.h"
#include "registry/osc_registry.h"
#include "sends/poster_pattern.h"
#include "support/screenshots.h"
#include "test_support.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace poster_protocol;

namespace {

// An editor bound to a registry of its own (no link): reports are dispatched by hand.
struct EditorWindow {
    EditorWindow(int send, const QString &gradeBase, QSize size)
    {
        provideBindingContext(&window, {&registry, nullptr});
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(16, 16, 16, 16);
        editor = new LUTEditor(16, gradeBase);
        layout->addWidget(new OscPathSegment(QStringLiteral("send/%1").arg(send), new OscPathSegment(QStringLiteral("color/lut"), editor)));
        window.resize(size);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    LutPlot *plot() const { return editor->plot(); }
    QPoint at(QPointF curve) const { return plot()->plotGeometry().toPixel(curve).toPoint(); }

    OscRegistry registry;
    QWidget window;
    LUTEditor *editor;
};

void save(QWidget &widget, const QString &name)
{
    for (int ratio : {1, 2})
        EXPECT_TRUE(renderAt(widget, ratio).save(screenshotPath(QStringLiteral("%1_dpr%2.png").arg(name).arg(ratio))));
}

} // namespace

TEST(LutEditorPicture, Send1WithGradeFlagsAndPosterizeRegions)
{
    EditorWindow w(1, tone_curve_protocol::kSend1GradeBase, {960, 600});
    w.editor->applyPreset(kPosterPresets[1]); // Hue 8
    w.registry.dispatch(kBand, {2, poster_pattern::kZebraRising, 0x3070E0});
    w.registry.dispatch(kBand, {4, poster_pattern::kOriginal, 0});
    w.registry.dispatch(kBand, {6, poster_pattern::kZebraHorizontal, 0xE0E0E0});
    w.registry.dispatch(kZebra, {3, 5});
    w.registry.dispatch(tone_curve_protocol::kSend1GradeBase + "/shadows/blend", {0.15});
    QTest::mousePress(w.plot(), Qt::LeftButton, {}, w.at({0.5, 0.5})); // the middle point held
    save(w.window, QStringLiteral("lut_editor_send1"));
    QTest::mouseRelease(w.plot(), Qt::LeftButton, {}, w.at({0.5, 0.5}));

    w.editor->openRegionDialog(0.3);
    RegionDialog *dialog = w.editor->regionDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    save(*dialog, QStringLiteral("lut_editor_region_dialog"));
    save(w.window, QStringLiteral("lut_editor_region_outlined"));
    dialog->close();

    PresetDragButton *arrow = w.editor->presetButton();
    const QPoint press(arrow->width() / 2, arrow->height() / 2);
    QTest::mousePress(arrow, Qt::LeftButton, {}, press);
    const QPoint row = arrow->mapFromGlobal(arrow->popup()->mapToGlobal(QPoint(50, 45)));
    QTest::mouseMove(arrow, row);
    save(w.window, QStringLiteral("lut_editor_presets"));
    QTest::mouseRelease(arrow, Qt::LeftButton, {}, press + QPoint(-400, 0));
}

TEST(LutEditorPicture, Send2WithoutGradeFlagsUnlinkedOnR)
{
    EditorWindow w(2, {}, {720, 460});
    w.editor->toggleLink();
    w.editor->tapChannel(CurveChannel::G);
    QTest::mouseClick(w.plot(), Qt::LeftButton, {}, w.at({0.35, 0.6}));
    w.editor->tapChannel(CurveChannel::R);
    QTest::mouseClick(w.plot(), Qt::LeftButton, {}, w.at({0.6, 0.35}));
    save(w.window, QStringLiteral("lut_editor_send2"));
}

// The grid, the dimmed curves and the grade lines are kept between frames: dragging a point (linked
// or not) must not redraw them, while a change of the dimmed curves, the plot's width or a grade
// boundary must.
TEST(LutEditorPicture, ADragRepaintsWithoutRedrawingTheKeptLayer)
{
    EditorWindow w(1, tone_curve_protocol::kSend1GradeBase, {800, 520});
    QImage frame(w.plot()->size(), QImage::Format_ARGB32_Premultiplied);
    auto render = [&] { w.plot()->render(&frame); };
    render();
    const int first = w.plot()->painter().layerRenders();

    QTest::mousePress(w.plot(), Qt::LeftButton, {}, w.at({0.5, 0.5}));
    for (int i = 1; i <= 5; ++i) {
        QTest::mouseMove(w.plot(), w.at({0.5, 0.5 + 0.05 * i}));
        render();
    }
    QTest::mouseRelease(w.plot(), Qt::LeftButton, {}, w.at({0.5, 0.75}));
    EXPECT_EQ(w.plot()->painter().layerRenders(), first) << "linked: R, G and B lie under the master";

    w.editor->toggleLink();
    w.editor->tapChannel(CurveChannel::R);
    QTest::mousePress(w.plot(), Qt::LeftButton, {}, w.at({0.5, 0.75}));
    for (int i = 1; i <= 5; ++i) {
        QTest::mouseMove(w.plot(), w.at({0.5 - 0.02 * i, 0.75}));
        render();
    }
    QTest::mouseRelease(w.plot(), Qt::LeftButton, {}, w.at({0.4, 0.75}));
    EXPECT_EQ(w.plot()->painter().layerRenders(), first + 1) << "R parts from the others once, then they stay put";

    w.editor->togglePosterize();
    render();
    EXPECT_EQ(w.plot()->painter().layerRenders(), first + 2) << "the plot narrowed";

    // The grade lines live in the layer too: a flag drag redraws it with each move.
    const LutPlotGeometry g = w.plot()->plotGeometry();
    const int strip = int(g.height) - 8;
    QTest::mousePress(w.plot(), Qt::LeftButton, {}, QPoint(int(20 + 0.75 * g.plotWidth()), strip));
    render();
    QTest::mouseMove(w.plot(), QPoint(int(20 + 0.8 * g.plotWidth()), strip));
    render();
    QTest::mouseRelease(w.plot(), Qt::LeftButton, {}, QPoint(int(20 + 0.8 * g.plotWidth()), strip));
    render();
    EXPECT_EQ(w.plot()->painter().layerRenders(), first + 5) << "pressed (brighter), moved, released";
}
