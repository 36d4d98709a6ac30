#include "my_app.h"

#include "my_home_page.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>

MyApp::MyApp(AppContext &context)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    applyDarkTheme();
    QApplication::setApplicationDisplayName(QStringLiteral("DELVO"));
    QApplication::setQuitOnLastWindowClosed(true);
    _home = std::make_unique<MyHomePage>(context);
}

MyApp::~MyApp() = default;

void MyApp::applyDarkTheme()
{
    QPalette dark;
    const QColor window(0xFF26262A), base(0xFF1E1E21), text(0xFFE8E6E1), dim(0xFF8C8A86);
    const QColor amber(0xFFF0B830);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::PlaceholderText, dim);
    dark.setColor(QPalette::Button, QColor(0xFF323236));
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::ToolTipBase, QColor(0xFF3A3A3F));
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Highlight, amber);
    dark.setColor(QPalette::HighlightedText, QColor(0xFF1B1C20));
    dark.setColor(QPalette::Link, amber);
    dark.setColor(QPalette::Disabled, QPalette::Text, dim);
    dark.setColor(QPalette::Disabled, QPalette::WindowText, dim);
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, dim);
    QApplication::setPalette(dark);
}
