/*
 * Implements the log page: it registers itself as the current log sink, turns each logged message
 * into a time-stamped entry, and feeds entries to the model directly while hidden or batched
 * through a one-frame single-shot timer while shown. After a batch the list scrolls down if the
 * model is following, and the unseen pill is updated from the model's unseen and following
 * signals. Grid-token changes rebuild a look passed to the header, the list and the pill.
 */
#include "osc_log_table.h"

#include "controls/grid_tokens.h"
#include "controls/surfaces/neumorphic_inset.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "osc_log_header.h"
#include "osc_log_list_view.h"
#include "osc_log_unseen_bar.h"
#include "platform/clipboard.h"
#include "shell/app_alert.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr qreal kWellDepth = 3;
constexpr qreal kWellRadius = 8;
} // namespace

// _model is declared before the widget pointers, so it is already constructed when the header and
// list are built on it.
OscLogTable::OscLogTable(Clipboard &clipboard, QWidget *parent)
    : QWidget(parent),
      _clipboard(clipboard),
      _previousSink(OscLogSink::current()),
      _clock([] { return QDateTime::currentDateTimeUtc(); }),
      _clearAll(new AppButton(this)),
      _header(new OscLogHeader(_model)),
      _list(new OscLogListView(_model)),
      _unseenBar(new OscLogUnseenBar(_list))
{
    // _previousSink captured the old sink in the initialiser list before this line replaces it, so
    // the destructor can hand the role back.
    OscLogSink::setCurrent(this);

    // Single-shot: the first entry of a frame starts it and _applyPending stops it, so entries
    // gathered in one frame form one batch.
    _frame.setSingleShot(true);
    _frame.setInterval(kFrameMs);
    connect(&_frame, &QTimer::timeout, this, &OscLogTable::_applyPending);

    _clearAll->setLabel(QStringLiteral("Clear All"));
    _clearAll->setAction([this] { _clearEntries(); });

    auto *well = new NeumorphicInset(kWellDepth, kWellRadius, theme::oscLog::well, QMargins(3, 3, 3, 3), this);
    auto *wellLayout = new QVBoxLayout(well);
    wellLayout->setContentsMargins(well->contentsMargins());
    wellLayout->setSpacing(0);
    wellLayout->addWidget(_header);
    wellLayout->addWidget(_list, 1);

    auto *toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(0, 0, 0, 0);
    toolbar->addWidget(_clearAll);
    toolbar->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addWidget(well, 1);

    _unseenBar->hide();
    _unseenBar->setOnTap([this] { _list->scrollToBottom(true); });
    // Watching the viewport's resizes keeps the header's column widths and the pill's position in
    // step with the visible list width.
    _list->viewport()->installEventFilter(this);
    connect(&_model, &OscLogModel::unseenChanged, this, &OscLogTable::_updateUnseenBar);
    connect(&_model, &OscLogModel::followingChanged, this, &OscLogTable::_updateUnseenBar);
    connect(_list, &OscLogListView::cellTapped, this, &OscLogTable::_onCellTapped);
    connect(_list, &OscLogListView::downloadTapped, this, [this](const QByteArray &bytes) {
        // The download callback is optional; a tap without one does nothing.
        if (_download)
            _download(bytes);
    });
    _applyGridTokens();
}

OscLogTable::~OscLogTable()
{
    // Restores only if this is still current, so a sink registered later is not overwritten.
    if (OscLogSink::current() == this)
        OscLogSink::setCurrent(_previousSink);
}

void OscLogTable::logOscMessage(const QString &address, const OscArgs &args, const QByteArray &rawBytes,
                                Direction direction, OscStatus status)
{
    // The time stamp is taken when the message is logged, not when its batch is applied.
    OscLogEntry entry{status, direction, _clock(), address, oscArgsJoinedText(args), rawBytes};
    if (!_pageVisible) {
        _applyPending(); // keeps the order if the page was just hidden
        _model.append(std::move(entry));
        return;
    }
    _pending.push_back(std::move(entry));
    // Only the first entry in a frame starts the timer; later ones join the same batch.
    if (!_frame.isActive())
        _frame.start();
}

void OscLogTable::_applyPending()
{
    // Stopping here lets direct callers flush early without the timer firing again on an empty
    // list.
    _frame.stop();
    if (_pending.empty())
        return;
    std::vector<OscLogEntry> batch;
    // Swapping leaves _pending empty before the model receives the batch.
    batch.swap(_pending);
    _model.append(std::move(batch));
    // A hidden page counts no batch and does not scroll; positioning is left to the next showing.
    if (!_pageVisible)
        return;
    ++_appliedBatches;
    if (_model.isFollowing())
        _list->scrollToBottom(true);
}

void OscLogTable::setPageVisible(bool visible)
{
    // Repeated calls with the same state do nothing, so the deferred layout below runs once per
    // showing.
    if (visible == _pageVisible)
        return;
    _pageVisible = visible;
    if (!visible)
        return;
    _applyPending();
    // After the frame that shows the page: lay the rows out once and start at the newest.
    QTimer::singleShot(0, this, [this] {
        // The page may have been hidden again before this deferred call runs.
        if (!_pageVisible)
            return;
        _list->refresh();
        _list->scrollToBottom(false);
    });
}

void OscLogTable::_clearEntries()
{
    // Pending entries are dropped too, so an already started frame cannot bring cleared entries
    // back.
    _pending.clear();
    _frame.stop();
    _model.clearAll();
}

void OscLogTable::_onCellTapped(const QString &text)
{
    _clipboard.setText(text);
    showAppAlert(this, QStringLiteral("Copied to clipboard"));
}

void OscLogTable::_updateUnseenBar()
{
    // The pill shows only when the view is not following and something arrived unseen; count and
    // position are updated even while it stays hidden.
    const bool show = !_model.isFollowing() && _model.unseen() > 0;
    _unseenBar->setCount(_model.unseen());
    _unseenBar->place(_list->viewport()->geometry());
    _unseenBar->setVisible(show);
    if (show)
        _unseenBar->raise();
}

bool OscLogTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _list->viewport() && event->type() == QEvent::Resize) {
        _header->setColumnsWidth(_list->viewport()->width());
        _unseenBar->place(_list->viewport()->geometry());
    }
    return QWidget::eventFilter(watched, event);
}

bool OscLogTable::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        _applyGridTokens();
    return QWidget::event(event);
}

void OscLogTable::_applyGridTokens()
{
    const GridTokens tokens = GridTokens::of(this);
    // _u starts at 0, so the constructor's call applies the first look; later calls with an
    // unchanged unit skip rebuilding fonts and margins.
    if (tokens.u() == _u)
        return;
    _u = tokens.u();
    const OscLogLook look = OscLogLook::forUnit(_u);
    _header->setLook(look);
    _list->setLook(look);
    _unseenBar->setLook(look);
    // Padding and spacing follow the same tokens; spacing is one unit, e.g. 12 px at u = 12.
    const int padding = qRound(tokens.pagePadding());
    layout()->setContentsMargins(padding, padding, padding, padding);
    layout()->setSpacing(qRound(tokens.u()));
}
