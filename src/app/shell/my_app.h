#pragma once
// The root of the application: the dark theme, the one locale, and the main window as the only
// screen. Closing the window ends the program.

#include <memory>

class AppContext;
class MyHomePage;

class MyApp {
public:
    explicit MyApp(AppContext &context);
    ~MyApp();

    MyHomePage &home() const { return *_home; }

    // The palette every standard widget (dialogs, menus, text fields) takes: dark only.
    static void applyDarkTheme();

private:
    std::unique_ptr<MyHomePage> _home;
};
