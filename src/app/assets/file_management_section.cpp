#include "file_management_section.h"

#include "assets/asset_protocol.h"
#include "controls/cards/confirm_dialog.h"
#include "controls/widgets/app_button.h"
#include "link/network.h"
#include "registry/osc_registry.h"
#include "shell/app_alert.h"
#include "shell/app_context.h"
#include "support/delvo_error.h"
#include "support/detached.h"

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

QCoro::Task<> FileManagementSection::_saveFlow()
{
    if (_busy)
        co_return;
    _busy = true;
    const QPointer<FileManagementSection> self(this);
    const std::shared_ptr<ConfigurationFile> file = _file; // lives on if the section goes mid-save
    try {
        const auto path = co_await file->save();
        if (self && path)
            showAppAlert(this, QStringLiteral("Configuration saved: ") + configuration_file::displayName(*path));
    } catch (const DelvoError &e) {
        if (self)
            showAppAlert(this, QStringLiteral("Save failed: ") + e.message(), AppAlertTone::error);
    }
    if (self)
        _busy = false;
}

QCoro::Task<> FileManagementSection::_loadFlow()
{
    if (_busy)
        co_return;
    _busy = true;
    const QPointer<FileManagementSection> self(this);
    const std::shared_ptr<ConfigurationFile> file = _file;
    try {
        const auto path = co_await file->load();
        if (self && path)
            showAppAlert(this, QStringLiteral("Configuration loaded: ") + configuration_file::displayName(*path));
    } catch (const DelvoError &e) {
        if (self)
            showAppAlert(this, QStringLiteral("Load failed: ") + e.message(), AppAlertTone::error);
    }
    if (self)
        _busy = false;
}

void FileManagementSection::_confirmRestore()
{
    const QPointer<FileManagementSection> self(this);
    ConfirmDialog::ask(this, QStringLiteral("Confirm Restore"), QStringLiteral("Are you sure you want to restore all settings?"),
                       QStringLiteral("Confirm"), true, [self] {
                           if (!self)
                               return;
                           try {
                               self->_context.network().sendOscMessage(asset_protocol::kConfigReset);
                           } catch (const DelvoError &) {
                               // Sending is best effort: the views below still reset.
                           }
                           self->_context.registry().registerAddress(asset_protocol::kConfigReset);
                           self->_context.registry().dispatchLocal(asset_protocol::kConfigReset, {});
                       });
}
