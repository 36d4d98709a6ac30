/*
 * Runs the card's three actions. Save and load are coroutines started from the buttons, and
 * restore goes through a confirm dialog. Save and load share _busy, so only one file flow runs at
 * a time, and a new load also waits while an earlier load's diff dialog is open. Each coroutine
 * holds a QPointer to the section and its own share of _file, and after every suspension it checks
 * that the section still exists before touching members or showing alerts. A load keeps only the
 * file's settings, compares them with the registry, and hands the values to the undo journal only
 * once the dialog is accepted.
 */
#include "file_management_section.h"

#include "parameter_diff_dialog.h"

#include "assets/asset_protocol.h"
#include "controls/cards/confirm_dialog.h"
#include "controls/widgets/app_button.h"
#include "link/network.h"
#include "registry/osc_registry.h"
#include "shell/app_alert.h"
#include "shell/app_context.h"
#include "support/delvo_error.h"
#include "support/detached.h"
#include "undo/undo_journal.h"

#include <QHBoxLayout>
#include <QPointer>

namespace {
}

FileManagementSection::FileManagementSection(AppContext &context, QWidget *parent)
    : QWidget(parent), _context(context),
      _file(std::make_shared<ConfigurationFile>(context.registry(), context.platform().fileDialogs.get()))
{
    _save = new AppButton;
    _save->setLabel(QStringLiteral("Save"));
    _save->setAction([this] { runDetached(_saveFlow()); });
    _load = new AppButton;
    _load->setLabel(QStringLiteral("Load"));
    _load->setAction([this] { runDetached(_loadFlow()); });
    _restore = new AppButton;
    _restore->setLabel(QStringLiteral("Restore to Defaults"));
    _restore->setAction([this] { _confirmRestore(); });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_save);
    row->addWidget(_load);
    row->addStretch(1);
    row->addWidget(_restore);
}

ParameterDiffDialog *FileManagementSection::diffDialog() const
{
    return _diffDialog;
}

QCoro::Task<> FileManagementSection::_saveFlow()
{
    // A second tap while a save or load is running is ignored.
    if (_busy)
        co_return;
    _busy = true;
    const QPointer<FileManagementSection> self(this);
    const std::shared_ptr<ConfigurationFile> file = _file; // lives on if the section goes mid-save
    try {
        const auto path = co_await file->save();
        // When save gives back no path, nothing is announced.
        if (self && path)
            showAppAlert(this, QStringLiteral("Configuration saved: ") + configuration_file::displayName(*path));
    } catch (const DelvoError &e) {
        if (self)
            showAppAlert(this, QStringLiteral("Save failed: ") + e.message(), AppAlertTone::error);
    }
    // _busy is only reset while the section exists, because writing it after destruction would
    // touch freed memory.
    if (self)
        _busy = false;
}

QCoro::Task<> FileManagementSection::_loadFlow()
{
    // _diffDialog is a QPointer, so it becomes null once the self-deleting dialog closes, and
    // loads are allowed again.
    if (_busy || _diffDialog)
        co_return;
    _busy = true;
    const QPointer<FileManagementSection> self(this);
    const std::shared_ptr<ConfigurationFile> file = _file;
    std::optional<ChosenConfiguration> chosen;
    try {
        chosen = co_await file->chooseToLoad();
    } catch (const DelvoError &e) {
        if (self)
            showAppAlert(this, QStringLiteral("Load failed: ") + e.message(), AppAlertTone::error);
    }
    // Everything below uses members, so the flow ends here if the section went away during the
    // await.
    if (!self)
        co_return;
    // _busy drops before the dialog opens; from here on, the open dialog blocks further loads
    // through the check at the start.
    _busy = false;
    if (!chosen)
        co_return;
    const OscRegistry &registry = _context.registry();
    // Commands and readings the file also holds are never sent.
    chosen->entries = parameter_diff::settingsOf(std::move(chosen->entries));
    // The lookup returns the registry's current value for an address, or nullopt when the registry
    // has no such parameter.
    ParameterDiff diff = parameter_diff::compare(chosen->entries, [&registry](const QString &address) -> std::optional<OscArgs> {
        const OscParam *param = registry.param(address);
        return param ? std::optional(param->value) : std::nullopt;
    });
    _diffDialog = new ParameterDiffDialog(configuration_file::displayName(chosen->path), diff, window());
    // The lambda captures copies of chosen and diff, so _apply still has them after this coroutine
    // has returned. With this as the context object, the connection ends if the section is
    // destroyed.
    connect(_diffDialog, &QDialog::accepted, this, [this, chosen = *chosen, diff = std::move(diff)] { _apply(chosen, diff); });
    _diffDialog->open();
}

void FileManagementSection::_apply(const ChosenConfiguration &chosen, const ParameterDiff &diff)
{
    std::vector<UndoChange> changes;
    // Each row to send becomes an undo change from the current value to the incoming one; a row
    // with no current value records empty OscArgs as its old value.
    for (const ParameterDiffRow *row : diff.rowsToSend())
        changes.push_back({row->address, row->current.value_or(OscArgs{}), row->incoming});
    const QString name = configuration_file::displayName(chosen.path);
    const qsizetype total = qsizetype(changes.size());
    UndoJournal &journal = _context.journal();
    // When the journal refuses the step, the user is told nothing changed, and the file is not
    // marked as loaded.
    if (!journal.applyAsStep(QStringLiteral("Load ") + name, std::move(changes))) {
        showAppAlert(this, QStringLiteral("Load failed: not connected to the device, nothing was changed"), AppAlertTone::error);
        return;
    }
    _file->markLoaded(chosen.path);
    // The alert follows the values out; it lives as long as this load.
    auto *follower = new QObject(this);
    const QPointer<FileManagementSection> self(this);
    // Only counts below the total produce a progress alert, so 3 of 3 shows none and the finished
    // handler gives the final message.
    connect(&journal.applier(), &PacedApply::progress, follower, [self, name](qsizetype done, qsizetype all) {
        if (self && done < all)
            showAppAlert(self, QStringLiteral("Loading %1: %2 of %3 values sent").arg(name).arg(done).arg(all));
    });
    connect(&journal.applier(), &PacedApply::finished, follower, [self, follower, name, total] {
        // Deleting the follower disconnects both handlers, so later applies do not repeat this
        // load's alerts.
        follower->deleteLater();
        if (self)
            showAppAlert(self, QStringLiteral("Configuration loaded: %1 (%2 values sent)").arg(name).arg(total));
    });
    if (!journal.isApplying()) { // nothing to send: finished already
        // The handlers are connected before this check, and deleting the follower here drops them
        // again when nothing is pending.
        follower->deleteLater();
        showAppAlert(this, QStringLiteral("Configuration loaded: ") + name);
    }
}

void FileManagementSection::_confirmRestore()
{
    // The confirm callback may run after the section is gone, so every step goes through this
    // pointer.
    const QPointer<FileManagementSection> self(this);
    ConfirmDialog::ask(this, QStringLiteral("Confirm Restore"), QStringLiteral("Are you sure you want to restore all settings?"),
                       QStringLiteral("Confirm"), true, [self] {
                           if (!self)
                               return;
                           // What the device reports after its reset is what a redo gives back.
                           self->_context.journal().recordSnapshot(QStringLiteral("Restore to Defaults"), QStringLiteral("/"));
                           try {
                               self->_context.network().sendOscMessage(asset_protocol::kConfigReset);
                           } catch (const DelvoError &) {
                               // Sending is best effort: the views below still reset.
                           }
                           // The reset address is registered before it is dispatched locally, so
                           // anything listening on it sees the reset whether or not the send
                           // reached the device.
                           self->_context.registry().registerAddress(asset_protocol::kConfigReset);
                           self->_context.registry().dispatchLocal(asset_protocol::kConfigReset, {});
                       });
}
