/*
 * Checks that a second alert shown on the same window takes the place of the first at once,
 * instead of queueing behind it or stacking beside it.
 */
#include "shell/app_alert.h"

#include "test_support.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(AppAlert, ANewAlertReplacesTheShownOneAtOnce)
{
    QWidget window;
    window.resize(1200, 800);
    window.show();
    showAppAlert(&window, "Configuration saved: a.config");
    showAppAlert(&window, "Save failed: disk full", AppAlertTone::error);

    EXPECT_EQ(visibleAppAlertText(&window), "Save failed: disk full");
    // Counts the window's visible direct children; two bars would mean the first alert outlived
    // the second.
    int visibleBars = 0;
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        visibleBars += child->isVisible() ? 1 : 0;
    EXPECT_EQ(visibleBars, 1);
}
