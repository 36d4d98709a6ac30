#pragma once
// The pages of the main window, each arranging the cards of its subsystem on the page grid. Cards
// whose content is not built yet show an empty panel under their title.

#include "page_scroll.h"

#include "diagnostics/diagnostics_timing.h"

class AppContext;
class DeviceDiagnosticsSection;
class FrontPanelSection;
class OscRegistry;
class RotationLockoutOverlay;

class SystemPage : public PageScroll {
    Q_OBJECT
public:
    explicit SystemPage(QWidget *parent = nullptr);
};

// Everything of send n sits inside the address segment send/n; its DAC card inside dac/n.
class SendPage : public PageScroll {
    Q_OBJECT
public:
    // Registers the send's geometry addresses, so values the device reports for them are kept
    // before the shape canvas is first opened.
    SendPage(int sendNumber, AppContext &context, QWidget *parent = nullptr);
    int sendNumber() const { return _sendNumber; }
    // Send 3 only: the cover shown while send 1's rotation disables it.
    RotationLockoutOverlay *lockout() const { return _lockout; }

private:
    int _sendNumber;
    RotationLockoutOverlay *_lockout = nullptr;
};

class MixerPage : public PageScroll {
    Q_OBJECT
public:
    explicit MixerPage(QWidget *parent = nullptr);
};

// Everything of the return path sits inside the address segment output.
class ReturnPage : public PageScroll {
    Q_OBJECT
public:
    explicit ReturnPage(AppContext &context, QWidget *parent = nullptr);
};

// The diagnostics card asks the device for its report only while this page is the one shown.
class SetupPage : public PageScroll {
    Q_OBJECT
public:
    explicit SetupPage(AppContext &context, DiagnosticsTiming diagnosticsTiming = {}, QWidget *parent = nullptr);

    void setSelected(bool selected) override;

    FrontPanelSection *frontPanel() const { return _frontPanel; }
    DeviceDiagnosticsSection *diagnostics() const { return _diagnostics; }

private:
    FrontPanelSection *_frontPanel;
    DeviceDiagnosticsSection *_diagnostics;
};
