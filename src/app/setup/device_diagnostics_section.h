#pragma once
// The "Diagnostics" card's content: the device's status report in its terminal colours, in a dark
// well that grows with it between kMinHeightPx and kMaxHeightPx, with a Copy button at its top
// right. The report is asked for while the card is active (its page is shown) and a device is
// connected; the owner says when it is active.

#include "diagnostics/diagnostics_timing.h"

#include <QWidget>

class AnsiReportView;
class AppButton;
class AppContext;
class DiagnosticsFeed;
class DiagnosticsPoller;
class NeumorphicInset;
class QLabel;
class QStackedWidget;

class DeviceDiagnosticsSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinHeightPx = 80;
    static constexpr int kMaxHeightPx = 460;
    static constexpr qreal kDefaultPageWidth = 1000; // when no page provides the grid

    explicit DeviceDiagnosticsSection(AppContext &context, DiagnosticsTiming timing = {}, QWidget *parent = nullptr);
    ~DeviceDiagnosticsSection() override;

    void setActive(bool active);
    bool isActive() const;

    // The report as the device sent it, empty until one is complete.
    QString report() const;
    AnsiReportView *reportView() const { return _view; }
    QLabel *waitingLabel() const { return _waiting; }
    AppButton *copyButton() const { return _copy; }
    NeumorphicInset *well() const { return _well; }

    // Puts the report on the clipboard without its escape sequences and tells so.
    void copyToClipboard();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void _showReport();
    void _applyTokens();
    void _fitHeight();
    void _placeCopyButton();

    AppContext &_context;
    DiagnosticsTiming _timing;
    DiagnosticsFeed *_feed;
    DiagnosticsPoller *_poller;
    bool _drawn = false;

    NeumorphicInset *_well;
    QStackedWidget *_pages;
    QLabel *_waiting;
    AnsiReportView *_view;
    AppButton *_copy;
};
