/*
 * Places the report view in an inset well and uses a stacked widget to show a waiting label until
 * the feed holds a report. The feed's reportChanged drives _showReport, which parses the ANSI
 * text, arms or clears the Copy action and refits the height. The poller decides when reports are
 * requested: setActive passes straight to it, and it is told once, after the first show, that a
 * frame is up. A grid-token refresh resizes the text and refits the height, and each resize moves
 * the floating Copy button.
 */
#include "device_diagnostics_section.h"

#include "ansi_report_view.h"
#include "setup_icons.h"

#include "controls/app_fonts.h"
#include "controls/cards/card_notice.h"
#include "controls/grid_tokens.h"
#include "controls/surfaces/neumorphic_inset.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "diagnostics/ansi_text.h"
#include "diagnostics/diagnostics_feed.h"
#include "diagnostics/diagnostics_poller.h"
#include "platform/clipboard.h"
#include "shell/app_context.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kWellPaddingPx = 4;
constexpr qreal kWellDepth = 3;
constexpr qreal kWellRadius = 6;
constexpr int kCopyInsetPx = 8;       // from the well's top and from the vertical scroll bar
constexpr int kScrollBarRoomPx = 8;   // the report view's vertical scroll bar

// The report's text size follows the grid: 0.92u, held between 11 and 14 px.
qreal reportTextSize(qreal u) { return std::clamp(0.92 * u, 11.0, 14.0); }

} // namespace

DeviceDiagnosticsSection::DeviceDiagnosticsSection(AppContext &context, DiagnosticsTiming timing, QWidget *parent)
    : QWidget(parent), _context(context), _timing(timing),
      _feed(new DiagnosticsFeed(context.network(), context.registry(), this)),
      _poller(new DiagnosticsPoller(*_feed, context.network(), timing, this))
{
    _well = new NeumorphicInset(kWellDepth, kWellRadius, theme::diagnostics::well,
                                QMargins(kWellPaddingPx, kWellPaddingPx, kWellPaddingPx, kWellPaddingPx));
    _waiting = new QLabel(QStringLiteral("Waiting for device\u2026"));
    _waiting->setAlignment(Qt::AlignCenter);
    _waiting->setFont(app_fonts::ui(13));
    _waiting->setStyleSheet(theme::colorRule(theme::diagnostics::waiting));
    _view = new AnsiReportView;
    _pages = new QStackedWidget;
    _pages->addWidget(_waiting);
    _pages->addWidget(_view);
    auto *wellLayout = new QVBoxLayout(_well);
    wellLayout->setContentsMargins(0, 0, 0, 0);
    wellLayout->addWidget(_pages);

    // Parented to the well but left out of its layout, so it floats over the report and
    // _placeCopyButton positions it.
    _copy = new AppButton(_well); // floats over the report's top right corner
    _copy->setCompact(true);
    _copy->setLabel(QStringLiteral("Copy"));
    _copy->setIcon(copyIcon(theme::textMuted));
    _copy->setToolTipText(QStringLiteral("Copy diagnostics to clipboard"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_well);

    connect(_feed, &DiagnosticsFeed::reportChanged, this, &DeviceDiagnosticsSection::_showReport);
    // Shows the waiting page, or a report the feed already holds, before any reportChanged
    // arrives.
    _showReport();
    _applyTokens();
}

DeviceDiagnosticsSection::~DeviceDiagnosticsSection() = default;

void DeviceDiagnosticsSection::setActive(bool active) { _poller->setActive(active); }

bool DeviceDiagnosticsSection::isActive() const { return _poller->isActive(); }

QString DeviceDiagnosticsSection::report() const { return _feed->report(); }

void DeviceDiagnosticsSection::copyToClipboard()
{
    // With no report, nothing is copied and no notice appears.
    if (_feed->report().isEmpty())
        return;
    _context.platform().clipboard->setText(ansi::plainText(_feed->report()));
    CardNotice::show(this, QStringLiteral("Diagnostics copied to clipboard"), _timing.copiedNotice);
}

void DeviceDiagnosticsSection::_showReport()
{
    const QString &report = _feed->report();
    if (report.isEmpty()) {
        _pages->setCurrentWidget(_waiting);
        // While waiting, the Copy button is given an empty action in place of the copy.
        _copy->setAction({});
    } else {
        _view->setRuns(ansi::parseRuns(report));
        _pages->setCurrentWidget(_view);
        _copy->setAction([this] { copyToClipboard(); });
    }
    _fitHeight();
}

void DeviceDiagnosticsSection::_applyTokens()
{
    _view->setTextSize(reportTextSize(GridTokens::of(this, kDefaultPageWidth).u()));
    _fitHeight();
}

void DeviceDiagnosticsSection::_fitHeight()
{
    // The waiting page asks for 0, which the clamp raises to 80; a report asks for its content
    // height plus 8, so 300 gives 308, and above 460 the view scrolls.
    const int wanted = _pages->currentWidget() == _view ? _view->contentHeight() + 2 * kWellPaddingPx : 0;
    const int height = std::clamp(wanted, kMinHeightPx, kMaxHeightPx);
    // The minimum height is checked too, so the height is fixed even when the current height
    // already matches.
    if (height != this->height() || minimumHeight() != height)
        setFixedHeight(height);
}

void DeviceDiagnosticsSection::_placeCopyButton()
{
    const QSize size = _copy->sizeHint();
    // x is the well width minus 4, 8, 8 and the button width, so a 600 px well and a 70 px button
    // give x = 510; y is always 12.
    _copy->setGeometry(_well->width() - kWellPaddingPx - kScrollBarRoomPx - kCopyInsetPx - size.width(),
                       kWellPaddingPx + kCopyInsetPx, size.width(), size.height());
    // Raised so the button stays above the stacked pages the well's layout holds.
    _copy->raise();
}

bool DeviceDiagnosticsSection::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        _applyTokens();
    return QWidget::event(event);
}

void DeviceDiagnosticsSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _placeCopyButton();
}

void DeviceDiagnosticsSection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // _drawn makes the poller hear of the first frame only once, however often the section is
    // shown again.
    if (_drawn)
        return;
    _drawn = true;
    // Once the frame it appears in has been painted.
    QTimer::singleShot(0, this, [this] { _poller->firstFrameShown(); });
}
