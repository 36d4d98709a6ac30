#pragma once
// The application-wide transient alert: a floating bar at the bottom of the window that goes away by
// itself. A new alert replaces the one shown at once.

#include <QString>

class QWidget;

enum class AppAlertTone { success, error };

// context: any widget of the window the alert belongs to.
void showAppAlert(QWidget *context, const QString &message, AppAlertTone tone = AppAlertTone::success);

// The text of the alert currently shown in context's window (empty when none): for tests and checks.
QString visibleAppAlertText(QWidget *context);
