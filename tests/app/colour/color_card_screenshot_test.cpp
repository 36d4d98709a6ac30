// Pictures of a send's whole Color card for a person to look at (under build-*/tests/screenshots/):
// send 1 with an imported LUT's chip in the header, the grade zones off neutral, a shaped curve
// and posterize on; send 2 without grade zones or import.

#include "app/colour/color_card_fixture.h"
#include "colour/active_lut_chip.h"
#include "colour/lut_editor.h"
#include "controls/widgets/app_button.h"
#include "sends/poster_presets.h"
#include "support/screenshots.h"

using ColorCardPicture = ColorCardTest;

TEST_F(ColorCardPicture, Send1AndSend2)
{
    SendColor *one = showCard(1);
    ColorLutActions *actions = one->lutActions();
    dialogs().queueOpen(OpenedFile{QStringLiteral("/looks/film-print.v3.cube"), QStringLiteral("film-print.v3.cube"), kSwapCube});
    QSignalSpy finished(actions, &ColorLutActions::flowFinished);
    QTest::mouseClick(actions->importButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !finished.isEmpty(); }));
    ASSERT_TRUE(actions->chip()->isVisible());

    const QString grade = QStringLiteral("/send/1/color/grade/");
    for (const auto &[leaf, value] : {std::pair{"shadows/shift_x", -0.3}, {"shadows/lift", -0.5},
                                      {"highlights/shift_y", 0.35}, {"highlights/lift", 0.6}}) {
        registry.dispatch(grade + leaf, {value});
    }
    LUTEditor *editor = one->editor();
    editor->pressPoint({0.25, 0.18});
    editor->releasePoint();
    editor->pressPoint({0.75, 0.85});
    editor->releasePoint();
    editor->applyPreset(kPosterPresets[1]);
    host.resize(1300, 640);
    QCoreApplication::processEvents();
    for (qreal ratio : {1.0, 2.0})
        EXPECT_TRUE(renderAt(*one, ratio).save(screenshotPath(QStringLiteral("color_card_send1_dpr%1.png").arg(int(ratio)))));

    one->hide();
    SendColor *two = showCard(2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(renderAt(*two, 1.0).save(screenshotPath(QStringLiteral("color_card_send2_dpr1.png"))));
}
