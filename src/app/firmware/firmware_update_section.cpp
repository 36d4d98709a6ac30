/*
 * Shows the device's firmware version, kept current through the OSC registry, and drives a
 * FirmwareUpload. Each change of the upload runs through _refresh. _refresh chooses between the
 * update button and the file name with its progress bar by upload stage, and records a finished
 * update once in the undo journal. It also gives the button an action only while the network is
 * connected. Pressing the button runs _start detached: it asks for an image file and hands its
 * path to the upload. The failed and finished signals open dialogs whose callbacks acknowledge the
 * upload's state.
 */
#include "firmware_update_section.h"

#include "undo/undo_journal.h"

#include "styled_progress_bar.h"

#include "controls/app_fonts.h"
#include "controls/cards/message_dialog.h"
#include "controls/grid/optical_left_text.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "firmware/firmware_protocol.h"
#include "firmware/firmware_upload.h"
#include "link/network.h"
#include "platform/file_dialogs.h"
#include "registry/osc_listener.h"
#include "registry/osc_registry.h"
#include "shell/app_context.h"
#include "support/delvo_error.h"
#include "support/detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

using firmware_protocol::kVersion;

const QString kUnknownVersion = QStringLiteral("\u2014");
const QString kErrorTitle = QStringLiteral("Firmware Update Error");

const TextStyle kVersionStyle{.size = 14, .color = theme::accent, .weight = QFont::Bold, .mono = true};

// What the device reports, trimmed; empty when it reports nothing it knows.
QString versionOf(const OscArgs &args)
{
    return args.isEmpty() ? QString() : args.first().text().trimmed();
}

QString shownVersion(const QString &version)
{
    return version.isEmpty() ? kUnknownVersion : version;
}

} // namespace

FirmwareUpdateSection::FirmwareUpdateSection(AppContext &context, QWidget *parent)
    : FirmwareUpdateSection(context, nullptr, parent)
{
}

FirmwareUpdateSection::FirmwareUpdateSection(AppContext &context, FirmwareUpload *upload, QWidget *parent)
    : QWidget(parent), _context(context),
      _upload(upload ? upload : new FirmwareUpload(context.network(), context.registry(), {}, this))
{
    if (upload)
        upload->setParent(this);

    auto *caption = new QLabel(QStringLiteral("FIRMWARE"));
    caption->setFont(app_fonts::ui(11, QFont::DemiBold));
    caption->setStyleSheet(theme::colorRule(theme::textWarmDim));
    // One line, cut with an ellipsis: however long the version, it takes only the width the card has.
    _version = new OpticalLeftText(kUnknownVersion, kVersionStyle);
    _version->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto *versionRow = new QHBoxLayout;
    versionRow->addWidget(caption);
    versionRow->addWidget(_version, 1);

    _file = new QLabel;
    QFont italic = app_fonts::ui(13);
    italic.setItalic(true);
    _file->setFont(italic);
    // Plain text stops a file name that contains markup characters from being read as rich text.
    _file->setTextFormat(Qt::PlainText);
    _file->setStyleSheet(theme::colorRule(theme::textLabel));
    _bar = new StyledProgressBar;
    _button = new AppButton;
    _button->setLabel(QStringLiteral("Firmware Update"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(versionRow);
    column->addWidget(_file);
    column->addWidget(_bar);
    column->addWidget(_button, 0, Qt::AlignLeft);
    column->addStretch(1);

    OscRegistry &registry = context.registry();
    registry.registerAddress(kVersion);
    // If the registry already holds a value for the version address, it is shown at once.
    // Otherwise the dash stays until _onVersion receives a value.
    if (const OscParam *param = registry.param(kVersion))
        _version->setText(shownVersion(versionOf(param->value)));
    // The destructor unregisters the listener with an OscListener built the same way.
    registry.registerListener(kVersion, OscListener::of(this, &FirmwareUpdateSection::_onVersion));

    connect(_upload, &FirmwareUpload::changed, this, &FirmwareUpdateSection::_refresh);
    // Seeding this with the current link state means _onLinkChanged queries the version only on a
    // real change from disconnected to connected.
    _wasConnected = context.network().isConnected();
    connect(&context.network(), &Network::changed, this, &FirmwareUpdateSection::_onLinkChanged);
    // The dialog callbacks can run after this widget is gone, so they capture a QPointer and check
    // it before touching _upload.
    const QPointer<FirmwareUpdateSection> self(this);
    connect(_upload, &FirmwareUpload::failed, this, [self](const QString &message) {
        MessageDialog::show(self, kErrorTitle, message, [self] {
            // The callback acknowledges only if the upload is still in the error stage when the
            // dialog closes; otherwise it does nothing.
            if (self && self->_upload->stage() == FirmwareStage::error)
                self->_upload->acknowledgeError();
        });
    });
    connect(_upload, &FirmwareUpload::finished, this, [self] {
        MessageDialog::show(self, QStringLiteral("Firmware Update"),
                            QStringLiteral("The firmware was uploaded successfully. The device is now rebooting to apply the update."),
                            [self] {
                                if (self)
                                    self->_upload->acknowledgeDone();
                            });
    });
    _refresh();
}

// Each time the device (re)appears it may run other firmware than before: ask it.
void FirmwareUpdateSection::_onLinkChanged()
{
    const bool connected = _context.network().isConnected();
    if (connected && !_wasConnected)
        _context.network().sendOscMessage(kVersion);
    _wasConnected = connected;
    _refresh();
}

FirmwareUpdateSection::~FirmwareUpdateSection()
{
    _context.registry().unregisterListener(kVersion, OscListener::of(this, &FirmwareUpdateSection::_onVersion));
}

QString FirmwareUpdateSection::versionText() const
{
    return _version->text();
}

QString FirmwareUpdateSection::fileNameText() const
{
    // A hidden file label reports an empty string, so text left over from an earlier upload is not
    // returned.
    return _file->isVisible() ? _file->text() : QString();
}

void FirmwareUpdateSection::_onVersion(const OscArgs &args)
{
    _version->setText(shownVersion(versionOf(args)));
}

void FirmwareUpdateSection::_refresh()
{
    const FirmwareStage stage = _upload->stage();
    // The done stage still counts as running, so the name and bar stay shown and the button stays
    // hidden until the stage moves on.
    const bool running = stage == FirmwareStage::uploading || stage == FirmwareStage::finalizing || stage == FirmwareStage::done;
    const bool done = stage == FirmwareStage::done;
    // _doneRecorded follows done, so the journal gets one entry each time the upload enters the
    // done stage, however often _refresh runs while it stays there.
    if (done && !_doneRecorded)
        _context.journal().recordIrreversible(QStringLiteral("Firmware update"));
    _doneRecorded = done;
    _file->setVisible(running);
    _bar->setVisible(running);
    _button->setVisible(!running);
    if (running) {
        // The name is elided to the widget's width, but never below 40 px, so a section that has
        // not been laid out yet still shows a few characters.
        _file->setText(fontMetrics().elidedText(_upload->fileName(), Qt::ElideRight, std::max(40, width())));
        _bar->setFraction(_upload->progress());
    }
    // This is checked again on every refresh, including link changes, so a disconnected device
    // leaves the button with no action.
    if (_context.network().isConnected())
        _button->setAction([this] { runDetached(_start()); });
    else
        _button->setAction({});
}

QCoro::Task<> FirmwareUpdateSection::_start()
{
    // The file dialog suspends this coroutine, and the widget can be destroyed while it waits, so
    // self is checked after the await.
    const QPointer<FirmwareUpdateSection> self(this);
    FileDialogs &dialogs = *_context.platform().fileDialogs;
    std::optional<OpenedFile> chosen;
    try {
        // A thrown DelvoError becomes an error dialog, and an empty result ends the coroutine
        // quietly.
        chosen = co_await dialogs.openFile({QStringLiteral("Select Firmware Image"), FileKind::any, {}, false});
    } catch (const DelvoError &e) {
        if (self)
            MessageDialog::show(self, kErrorTitle, QStringLiteral("File selection failed: ") + e.message());
        co_return;
    }
    if (!self || !chosen)
        co_return;
    co_await _upload->upload(chosen->path);
}
