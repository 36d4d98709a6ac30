/*
 * Builds a row with the active-LUT chip, an export button and, on send 1 only, an import button;
 * each button starts a detached coroutine. Each flow copies the client, dialogs and timing before
 * its first await and checks a QPointer after it, so the flow can finish after the widget is gone.
 * _busy disables the buttons while export or import runs. The active LUT is asked for on first
 * show and on each new connection, and the answer drives the chip. A flow that gets past its
 * opening checks emits flowFinished at its end, if the widget still exists.
 */
#include "color_lut_actions.h"

#include "binding/binding_context.h"
#include "undo/undo_journal.h"

#include "colour/active_lut_chip.h"
#include "colour/color_lut_transfer.h"
#include "colour/lut_action_icons.h"
#include "controls/cards/card_notice.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "link/network.h"
#include "platform/file_dialogs.h"
#include "support/detached.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QTimer>

namespace {

constexpr int kUploadNoticeRepeatMs = 1000; // keeps the upload's notice up while chunks go out

// Builds a compact button with a muted icon and the given tooltip.
AppButton *iconButton(LutActionIcon icon, const QString &toolTip)
{
    auto *button = new AppButton;
    button->setCompact(true);
    button->setIcon(lutActionIcon(icon, theme::textMuted));
    button->setToolTipText(toolTip);
    return button;
}

} // namespace

ColorLutActions::ColorLutActions(int send, Network &network, OscRegistry &registry, FileDialogs &dialogs, QWidget *parent)
    : QWidget(parent), _send(send), _network(network), _registry(registry), _dialogs(dialogs)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    _chip = new ActiveLutChip;
    // The chip stays hidden until a status reply names an active LUT.
    _chip->hide();
    connect(_chip, &ActiveLutChip::clicked, this, &ColorLutActions::clear);
    row->addWidget(_chip);
    _exportButton = iconButton(LutActionIcon::exportCube, QStringLiteral("Export color page as .cube"));
    _exportButton->setAction([this] { runDetached(exportColorPage()); });
    row->addWidget(_exportButton);
    if (_send == 1) {
        _importButton = iconButton(LutActionIcon::importCube, QStringLiteral("Import .cube 3D LUT"));
        _importButton->setAction([this] { runDetached(importCube()); });
        row->addWidget(_importButton);
    }
    // Which LUT is active is the device's to say: ask once shown, and again whenever a device
    // (perhaps another one) connects.
    connect(&_network, &Network::changed, this, [this] {
        const bool connected = _network.isConnected();
        if (connected && !_wasConnected)
            _askStatusWhenConnected();
        _wasConnected = connected;
    });
    // Starting from the current state means a link that is already up does not count as a new
    // connection.
    _wasConnected = _network.isConnected();
}

void ColorLutActions::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show asks; after that, new connections trigger the query.
    if (!_shown) {
        _shown = true;
        _askStatusWhenConnected();
    }
}

void ColorLutActions::_askStatusWhenConnected()
{
    // Only send 1 has an imported-LUT status, and a hidden or unconnected card does not ask.
    if (_send != 1 || !_shown || !_network.isConnected())
        return;
    // From the event loop, not from inside the link's own notification.
    QTimer::singleShot(0, this, [this] { runDetached(refreshStatus()); });
}

QCoro::Task<> ColorLutActions::exportColorPage()
{
    // While another flow runs this returns at once, without emitting flowFinished.
    if (_busy)
        co_return;
    // After any co_await the widget may have been deleted, so it is reached only through self and
    // only when self is non-null.
    const QPointer<ColorLutActions> self(this);
    // Copies, so the flow can finish on its own when the card goes away mid-way.
    NorClient nor(_network, _registry, _norTiming);
    FileDialogs &dialogs = _dialogs;
    const int send = _send;
    const ColorLutTiming timing = _timing;
    _setBusy(true);
    _notify(color_lut::readingNotice());
    try {
        const CubeLut lut = co_await color_lut::exportColorPage(nor, send, timing);
        const QString title = QStringLiteral("Export color page as .cube");
        const QString suggested = QStringLiteral("delvo-send%1.cube").arg(send);
        const std::optional<QString> path = co_await dialogs.saveFile(title, suggested);
        // A cancelled dialog gives no path: no file is written and no notice is shown, but busy is
        // still cleared below.
        if (path) {
            color_lut::writeCubeFile(*path, lut);
            if (self)
                self->_notify(color_lut::exportedNotice(*path), false, true);
        }
    } catch (const std::exception &error) {
        if (self)
            self->_notify(color_lut::exportFailedNotice(error), true);
    }
    if (self) {
        self->_setBusy(false);
        emit self->flowFinished();
    }
}

QCoro::Task<> ColorLutActions::importCube()
{
    if (_busy || _send != 1)
        co_return;
    const QPointer<ColorLutActions> self(this);
    NorClient nor(_network, _registry, _norTiming);
    FileDialogs &dialogs = _dialogs;
    const ColorLutTiming timing = _timing;
    _setBusy(true);
    // Whether the upload completed decides, at the end, between refreshing the status and just
    // finishing.
    bool imported = false;
    // Built before the co_await: a string literal's storage inside the awaited expression trips
    // GCC 12's coroutine lowering.
    OpenFileRequest request;
    request.title = QStringLiteral("Import 3D LUT (.cube)");
    request.kind = FileKind::extensions;
    request.extensions = QStringList{QStringLiteral("cube")};
    request.withContents = true;
    try {
        const std::optional<OpenedFile> opened = co_await dialogs.openFile(std::move(request));
        if (opened) {
            const LutImportPlan plan = color_lut::planImport(color_lut::readCubeFile(*opened), opened->name);
            const QString uploading = color_lut::uploadingNotice(plan);
            if (self)
                self->_notify(uploading);
            QElapsedTimer sinceNotice;
            sinceNotice.start();
            // The lambda holds its own copies and re-shows the upload notice at most once a second
            // while progress reports arrive, so the 3 s notice does not run out mid-upload.
            auto onProgress = [self, uploading, sinceNotice](double) mutable {
                if (self && sinceNotice.elapsed() >= kUploadNoticeRepeatMs) {
                    self->_notify(uploading);
                    sinceNotice.restart();
                }
            };
            co_await color_lut::importLut(nor, plan, onProgress, timing);
            imported = true;
            if (self) {
                self->_notify(color_lut::activeNotice(plan.name), false, true);
                // When the surrounding context has an undo journal, the import is recorded there
                // as an irreversible step.
                if (UndoJournal *journal = findBindingContext(self).journal)
                    journal->recordIrreversible(QStringLiteral("LUT import \"%1\"").arg(plan.name));
            }
        }
    } catch (const std::exception &error) {
        if (self)
            self->_notify(color_lut::importFailedNotice(error), true);
    }
    // If the widget is gone, the flow ends here and flowFinished is not emitted.
    if (!self)
        co_return;
    self->_setBusy(false);
    // After a successful import the chip is refreshed from the device; refreshStatus emits
    // flowFinished, so it is emitted once either way.
    if (imported)
        co_await self->refreshStatus(); // emits flowFinished
    else
        emit self->flowFinished();
}

QCoro::Task<> ColorLutActions::refreshStatus()
{
    // On other sends nothing is queried and flowFinished is not emitted.
    if (_send != 1)
        co_return;
    const QPointer<ColorLutActions> self(this);
    NorClient nor(_network, _registry, _norTiming);
    try {
        // An empty optional means the device reports no active LUT, which hides the chip.
        const std::optional<QString> active = co_await color_lut::activeLut(nor, _timing);
        if (self)
            self->_setActiveName(active);
    } catch (const std::exception &) {
        // A status nobody answers changes nothing: the chip keeps what it showed.
    }
    if (self)
        emit self->flowFinished();
}

void ColorLutActions::clear()
{
    // The chip is cleared at once, without waiting for the device to confirm.
    color_lut::clearLut(_network);
    _notify(color_lut::clearedNotice());
    _setActiveName(std::nullopt);
}

void ColorLutActions::_setActiveName(std::optional<QString> name)
{
    _activeName = std::move(name);
    if (_activeName)
        _chip->setName(*_activeName);
    // The chip is shown only while a name is held.
    _chip->setVisible(_activeName.has_value());
}

void ColorLutActions::_setBusy(bool busy)
{
    _busy = busy;
    _exportButton->setEnabled(!busy);
    if (_importButton)
        _importButton->setEnabled(!busy);
}

void ColorLutActions::_notify(const QString &text, bool failed, bool succeeded)
{
    // A failure outranks success when both flags are set; neither gives a neutral notice.
    if (!isVisible())
        return; // a notice for a card no longer shown is dropped
    const NoticeTone tone = failed ? NoticeTone::failure : succeeded ? NoticeTone::success : NoticeTone::neutral;
    CardNotice::show(this, text, kNoticeDuration, tone);
}
