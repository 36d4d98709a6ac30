#pragma once
// The "Configuration" card of the Setup page: save the whole parameter state to a file, load it
// back (after showing what it would change; the changed values go to the device and the load is
// one step to undo), or ask the device to restore its defaults.

#include "registry/configuration_file.h"

#include "registry/parameter_diff.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

class AppButton;
class AppContext;
class ParameterDiffDialog;

class FileManagementSection : public QWidget {
    Q_OBJECT
public:
    explicit FileManagementSection(AppContext &context, QWidget *parent = nullptr);

    AppButton *saveButton() const { return _save; }
    AppButton *loadButton() const { return _load; }
    AppButton *restoreButton() const { return _restore; }
    const ConfigurationFile &configuration() const { return *_file; }
    // The question before a load, while it is open.
    ParameterDiffDialog *diffDialog() const;

private:
    QCoro::Task<> _saveFlow();
    QCoro::Task<> _loadFlow();
    void _confirmRestore();
    void _apply(const ChosenConfiguration &chosen, const ParameterDiff &diff);

    AppContext &_context;
    // Shared with the flow that runs: a dialog may still be open when the section goes.
    std::shared_ptr<ConfigurationFile> _file;
    AppButton *_save;
    AppButton *_load;
    AppButton *_restore;
    bool _busy = false;
    QPointer<ParameterDiffDialog> _diffDialog;
};
