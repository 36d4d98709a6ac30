#pragma once
// The "OSC Log" page: the process-wide traffic log while it exists, and the table that shows it.
// While the page is hidden, entries are only stored. While it is shown, entries logged during a
// frame are applied together after it, with one redraw, and a view at the bottom follows them down.

#include "link/osc_log_model.h"
#include "link/osc_log_sink.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class AppButton;
class Clipboard;
class OscLogHeader;
class OscLogListView;
class OscLogUnseenBar;

class OscLogTable : public QWidget, public OscLogSink {
    Q_OBJECT
public:
    // Entries logged within one frame of the screen are applied together.
    static constexpr int kFrameMs = 16;

    explicit OscLogTable(Clipboard &clipboard, QWidget *parent = nullptr);
    ~OscLogTable() override;

    void logOscMessage(const QString &address, const OscArgs &args, const QByteArray &rawBytes, Direction direction,
                       OscStatus status) override;

    // Whether the "OSC Log" page is the selected page of the window.
    void setPageVisible(bool visible);
    bool isPageVisible() const { return _pageVisible; }
    // Receives an entry's raw bytes when its download icon is tapped.
    void setDownloadCallback(std::function<void(const QByteArray &)> callback) { _download = std::move(callback); }
    // Where entries get their time stamps (the system clock unless a test sets one).
    void setClock(std::function<QDateTime()> clock) { _clock = std::move(clock); }

    OscLogModel &model() { return _model; }
    OscLogListView *list() const { return _list; }
    OscLogHeader *header() const { return _header; }
    OscLogUnseenBar *unseenBar() const { return _unseenBar; }
    AppButton *clearAllButton() const { return _clearAll; }
    // How many batches of entries were applied to the shown table (each one redraw).
    int appliedBatches() const { return _appliedBatches; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _applyPending();
    void _clearEntries();
    void _updateUnseenBar();
    void _applyGridTokens();
    void _onCellTapped(const QString &text);

    Clipboard &_clipboard;
    OscLogSink *_previousSink;
    OscLogModel _model;
    std::vector<OscLogEntry> _pending;
    QTimer _frame;
    bool _pageVisible = false;
    int _appliedBatches = 0;
    qreal _u = 0;
    std::function<void(const QByteArray &)> _download;
    std::function<QDateTime()> _clock;

    AppButton *_clearAll;
    OscLogHeader *_header;
    OscLogListView *_list;
    OscLogUnseenBar *_unseenBar;
};
