/*
 * Assembles the home window. It first provides the binding context on itself. It then builds the
 * rail with the address field, history button and demo banner, and builds every page into a stack
 * inside a content area that also holds the dimmer and the disconnected cover. Every link or
 * discovery change calls _refresh, which shows the cover and fades the pages whenever there is no
 * link outside demo mode. Pages are found by index or by name through a single table, whose order
 * matches the Page enum.
 */
#include "my_home_page.h"

#include "app_context.h"
#include "content_dimmer.h"
#include "controls/theme_palette.h"
#include "pages/shell_pages.h"
#include "assets/asset_files_page.h"
#include "rail/neumorphic_nav_rail.h"

#include "binding/binding_context.h"
#include "binding/gesture_tracker.h"
#include "binding/osc_binding.h"
#include "discovery/delvo_discovery.h"
#include "discovery/demo_banner.h"
#include "discovery/disconnected_scrim.h"
#include "discovery/network_connection_section.h"
#include "link/network.h"
#include "link/osc_log_table.h"
#include "registry/osc_registry.h"
#include "support/error_hooks.h"
#include "undo/undo_history_button.h"
#include "undo/undo_keys.h"
#include "error_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedWidget>

namespace {

// A rail destination: its icon, its tint, and the label that is shown and also matched by
// pageIndexByName.
struct PageEntry {
    NavIcon icon;
    const char *label;
    QColor tint;
};

// Entry i labels page i. The order follows the Page enum, the stack and _pageWidgets.
const std::array<PageEntry, MyHomePage::pageCount> kEntries{{
    {NavIcon::memoryChip, "System", theme::neutralTint},
    {NavIcon::outputArrow, "Send 1", theme::sendTint},
    {NavIcon::outputArrow, "Send 2", theme::sendTint},
    {NavIcon::outputArrow, "Send 3", theme::sendTint},
    {NavIcon::tuningSliders, "Mixer", theme::neutralTint},
    {NavIcon::inputArrow, "Return", theme::returnTint},
    {NavIcon::cog, "Setup", theme::neutralTint},
    {NavIcon::openFolder, "Files", theme::neutralTint},
    {NavIcon::list, "OSC Log", theme::neutralTint},
}};

// A page whose construction fails shows the error instead of taking the window down with it.
template <typename Build>
QWidget *buildOrExplain(Build build)
{
    try {
        return build();
    } catch (...) {
        // The error is reported and its text takes the page's place, so the other pages and the
        // window still get built.
        const std::exception_ptr error = std::current_exception();
        reportZoneError(error);
        return new ErrorView(errorText(error));
    }
}

QString squashed(QString text)
{
    // Normalises names for lenient matching: "OSC Log", "osc-log" and "osc_log" all become
    // "osclog".
    return text.toLower().remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char('_'));
}

} // namespace

MyHomePage::MyHomePage(AppContext &context, QWidget *parent)
    : QWidget(parent), _context(context), _discovery(*context.discovery())
{
    // Any bound control below this widget can now reach the registry, the link and the journal.
    provideBindingContext(this, {&context.registry(), &context.network(), &context.journal()});
    new GestureTracker(context.journal(), this);
    new UndoKeys(context.journal(), this);
    setWindowTitle(QStringLiteral("DELVO"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    setGeometry(0, 0, kMinimumWidth, kMinimumHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme::surface);
    setPalette(palette);

    QList<NeumorphicNavRail::Destination> destinations;
    for (const auto &entry : kEntries)
        destinations.append({entry.icon, QString::fromUtf8(entry.label), entry.tint});
    // The address field is built from the link, discovery and the platform preferences, then
    // placed by the rail.
    auto *addressField = new NetworkConnectionSection(context.network(), _discovery, *context.platform().preferences);
    _rail = new NeumorphicNavRail(destinations, addressField);
    _demoBanner = new DemoBanner(_discovery);
    _history = new UndoHistoryButton(context.journal());
    _rail->setBottom(_history);
    _rail->setBottom(_demoBanner);
    // Rail clicks go through selectPage, which keeps the rail highlight, the stack and each page's
    // selected flag in step.
    connect(_rail, &NeumorphicNavRail::destinationSelected, this, &MyHomePage::selectPage);

    // A child from the start: the pages bind their controls below, and they find the binding
    // context provided on this window only through their parents.
    _contentArea = new QWidget(this);
    // The content area has no layout, so this filter catches its resizes and eventFilter sizes the
    // layers inside it.
    _contentArea->installEventFilter(this);
    _pages = new QStackedWidget(_contentArea);
    // A constructor that throws leaves an ErrorView at that index, and the remaining pages still
    // build.
    _pageWidgets[system] = buildOrExplain([] { return new SystemPage; });
    _pageWidgets[send1] = buildOrExplain([&] { return new SendPage(1, context); });
    _pageWidgets[send2] = buildOrExplain([&] { return new SendPage(2, context); });
    _pageWidgets[send3] = buildOrExplain([&] { return new SendPage(3, context); });
    _pageWidgets[mixer] = buildOrExplain([] { return new MixerPage; });
    _pageWidgets[returnPath] = buildOrExplain([&] { return new ReturnPage(context); });
    _pageWidgets[setup] = buildOrExplain([&] { return new SetupPage(context); });
    _pageWidgets[files] = buildOrExplain([&] { return new AssetFilesPage(context); });
    // This one is built without buildOrExplain, because _logTable must point at the real table
    // that selectPage calls.
    _logTable = new OscLogTable(*context.platform().clipboard);
    _logTable->setDownloadCallback([](const QByteArray &) {});
    _pageWidgets[oscLog] = _logTable;
    // Pages are added in index order, so stack index i is page i, which selectPage relies on.
    for (QWidget *page : _pageWidgets) {
        _pages->addWidget(page);
        // Hidden pages follow the device too: their controls bind now, not when first shown.
        OscBinding::bindTree(page);
    }

    // Later siblings draw on top: the dimmer, made after the stack, lies above the pages, and the
    // cover, made next, lies above the dimmer.
    _dimmer = new ContentDimmer(theme::surface, kDimMs, _contentArea);

    _scrim = new DisconnectedScrim(_discovery, _contentArea);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_rail);
    layout->addWidget(_contentArea, 1);

    connect(&context.network(), &Network::changed, this, &MyHomePage::_refresh);
    connect(&_discovery, &DelvoDiscovery::changed, this, &MyHomePage::_refresh);
    // These run only once every widget exists: selectPage touches the rail, stack, pages and log
    // table, and _refresh touches the cover and dimmer.
    selectPage(system);
    _refresh();
    // Start with the focus on the pages, not in the address field: the field shows the connected
    // device's name only while the user is not typing in it.
    _contentArea->setFocusPolicy(Qt::ClickFocus);
    _contentArea->setFocus();
}

MyHomePage::~MyHomePage() = default;

void MyHomePage::selectPage(int index)
{
    // Out-of-range indices are clamped: 12 gives 8 (OSC Log) and -3 gives 0 (System).
    _selected = std::clamp(index, 0, int(pageCount) - 1);
    _rail->setSelectedIndex(_selected);
    _pages->setCurrentIndex(_selected);
    for (int i = 0; i < pageCount; ++i) {
        // Only PageScroll pages are told whether they are selected; an ErrorView fails the cast
        // and is skipped.
        if (auto *page = qobject_cast<PageScroll *>(_pageWidgets[i]))
            page->setSelected(i == _selected);
    }
    _logTable->setPageVisible(_selected == oscLog);
}

int MyHomePage::pageIndexByName(const QString &name)
{
    bool isNumber = false;
    // A numeric name is an index: "2" gives Send 2, while "9" or "-1" gives -1, since there are
    // nine pages.
    const int number = name.toInt(&isNumber);
    if (isNumber)
        return number >= 0 && number < pageCount ? number : -1;
    const QString wanted = squashed(name);
    for (int i = 0; i < pageCount; ++i) {
        // Both sides are squashed, so "send2" matches "Send 2".
        if (squashed(QString::fromUtf8(kEntries[i].label)) == wanted)
            return i;
    }
    return -1;
}

QString MyHomePage::pageLabel(int index)
{
    return index >= 0 && index < pageCount ? QString::fromUtf8(kEntries[index].label) : QString();
}

QWidget *MyHomePage::page(int index) const
{
    return index >= 0 && index < pageCount ? _pageWidgets[index] : nullptr;
}

qreal MyHomePage::contentOpacity() const
{
    // This is the dimmer's animated value, so during a fade it lies between 0.4 and 1.
    return _dimmer->opacity();
}

bool MyHomePage::isCovered() const
{
    // _refresh sets the cover's visibility, and this reads it back.
    return _scrim->isVisible();
}

void MyHomePage::resizeEvent(QResizeEvent *event)
{
    // At 1000 px and wider the rail is extended; e.g. the 1200 px minimum window extends it.
    _rail->setExtended(width() >= kExtendedRailMinWidth);
    QWidget::resizeEvent(event);
}

bool MyHomePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _contentArea && event->type() == QEvent::Resize) {
        // All three layers fill the content area exactly, so the dimmer and the cover lie
        // precisely over the pages.
        _pages->setGeometry(_contentArea->rect());
        _dimmer->setGeometry(_contentArea->rect());
        _scrim->setGeometry(_contentArea->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void MyHomePage::_refresh()
{
    const bool demo = _discovery.demoMode();
    // Demo mode uncovers the pages even with no link.
    const bool covered = !_context.network().isConnected() && !demo;
    _scrim->setVisible(covered);
    if (covered)
        _scrim->raise();
    // A fade is requested on every change signal. fadeTo ignores a repeat towards the same target,
    // so a fade already under way keeps its pace.
    _setDimmed(covered);
}

void MyHomePage::_setDimmed(bool dimmed)
{
    _dimmer->fadeTo(dimmed ? kDimmedOpacity : 1.0);
    // The dimmer is raised first and the cover second, so the cover stays above the veil and the
    // veil above the pages.
    _dimmer->raise();
    _scrim->raise();
}
