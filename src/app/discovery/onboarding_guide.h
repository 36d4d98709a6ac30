#pragma once
// The set-up guide, shown once searching has gone on too long: how to get a DELVO onto this
// computer's network, while searching goes on. Scrolls when the window is too short for it.

#include <QScrollArea>

class AppButton;
class DelvoDiscovery;
class SmallSpinner;

class OnboardingGuide : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 560;

    explicit OnboardingGuide(DelvoDiscovery &discovery, QWidget *parent = nullptr);

    AppButton *demoButton() const { return _demo; }
    AppButton *rescanButton() const { return _rescan; }
    SmallSpinner *spinner() const { return _spinner; }

private:
    AppButton *_demo;
    AppButton *_rescan;
    SmallSpinner *_spinner;
};
