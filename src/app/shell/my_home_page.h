#pragma once
// The controller's window: the navigation rail (address field, page entries, demo banner) and the
// selected page. All nine pages are built once and kept alive, so hidden pages keep following the
// device. Without a connection (and outside demo mode) the pages dim to 40 % under a cover that
// says what discovery is doing; the rail stays usable.

#include <QWidget>

#include <array>

class AppContext;
class DelvoDiscovery;
class DisconnectedScrim;
class NeumorphicNavRail;
class OscLogTable;
class PageScroll;
class ContentDimmer;
class QStackedWidget;
class UndoHistoryButton;

class MyHomePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 1200;
    static constexpr int kMinimumHeight = 800;
    // Below this window width the rail shows icons with labels under them.
    static constexpr int kExtendedRailMinWidth = 1000;
    static constexpr qreal kDimmedOpacity = 0.4;
    static constexpr int kDimMs = 220;

    enum Page { system, send1, send2, send3, mixer, returnPath, setup, files, oscLog, pageCount };

    // The context's discovery must have been started.
    explicit MyHomePage(AppContext &context, QWidget *parent = nullptr);
    ~MyHomePage() override;

    // Clamped to the page list.
    void selectPage(int index);
    int selectedPage() const { return _selected; }
    // The page for a name as typed on a command line: its rail label in any case, with or without
    // spaces ("Send 2", "send2", "osc-log"), or its index. -1 when none matches.
    static int pageIndexByName(const QString &name);
    static QString pageLabel(int index);

    QWidget *page(int index) const;
    NeumorphicNavRail *rail() const { return _rail; }
    UndoHistoryButton *historyButton() const { return _history; }
    DisconnectedScrim *scrim() const { return _scrim; }
    OscLogTable *logTable() const { return _logTable; }
    // The opacity the pages are drawn at (animated towards 0.4 or 1).
    qreal contentOpacity() const;
    // True while the cover hides the pages.
    bool isCovered() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _refresh();
    void _setDimmed(bool dimmed);

    AppContext &_context;
    DelvoDiscovery &_discovery;
    NeumorphicNavRail *_rail;
    QWidget *_demoBanner;
    UndoHistoryButton *_history;
    QWidget *_contentArea;
    QStackedWidget *_pages;
    std::array<QWidget *, pageCount> _pageWidgets{};
    OscLogTable *_logTable;
    DisconnectedScrim *_scrim;
    ContentDimmer *_dimmer;
    int _selected = 0;
};
