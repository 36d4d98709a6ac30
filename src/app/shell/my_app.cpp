/*
 * Sets process-wide state before building the home page: US English as the default locale, the
 * dark palette for standard widgets, the display name, and quitting when the last window closes.
 * MyApp owns the home page, so destroying MyApp destroys the window.
 */
#include "my_app.h"

#include "my_home_page.h"

#include "controls/theme_palette.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>

MyApp::MyApp(AppContext &context)
{
    // This is set before the home page is built, so locales default-constructed by the pages use
    // US English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    applyDarkTheme();
    QApplication::setApplicationDisplayName(QStringLiteral("DELVO"));
    QApplication::setQuitOnLastWindowClosed(true);
    // The page is built last, once the locale and palette are in place.
    _home = std::make_unique<MyHomePage>(context);
}

MyApp::~MyApp() = default;

void MyApp::applyDarkTheme()
{
    // The palette starts from default and overrides only the roles listed.
    QPalette dark;
    dark.setColor(QPalette::Window, theme::qt::window);
    dark.setColor(QPalette::WindowText, theme::qt::text);
    dark.setColor(QPalette::Base, theme::qt::base);
    dark.setColor(QPalette::AlternateBase, theme::qt::window);
    dark.setColor(QPalette::Text, theme::qt::text);
    dark.setColor(QPalette::PlaceholderText, theme::qt::placeholder);
    dark.setColor(QPalette::Button, theme::qt::button);
    dark.setColor(QPalette::ButtonText, theme::qt::text);
    dark.setColor(QPalette::ToolTipBase, theme::qt::toolTip);
    dark.setColor(QPalette::ToolTipText, theme::qt::text);
    dark.setColor(QPalette::Highlight, theme::accent);
    dark.setColor(QPalette::HighlightedText, theme::qt::highlightedText);
    dark.setColor(QPalette::Link, theme::accent);
    // The disabled-group overrides must come after the all-group calls. The two-argument setColor
    // writes every group, so doing these first would let it overwrite them.
    dark.setColor(QPalette::Disabled, QPalette::Text, theme::qt::placeholder);
    dark.setColor(QPalette::Disabled, QPalette::WindowText, theme::qt::placeholder);
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, theme::qt::placeholder);
    QApplication::setPalette(dark);
}
