#pragma once
// The "Firmware Update" card's content: the device's firmware version, and either the button that
// starts an update or, while one runs, the image's name and its progress. Failures end in one
// "Firmware Update Error" dialog; success in the reboot notice.

#include <QCoroTask>
#include <QWidget>

#include "link/osc_value.h"

class AppButton;
class OpticalLeftText;
class AppContext;
class FirmwareUpload;
class QLabel;
class StyledProgressBar;

class FirmwareUpdateSection : public QWidget {
    Q_OBJECT
public:
    explicit FirmwareUpdateSection(AppContext &context, QWidget *parent = nullptr);
    explicit FirmwareUpdateSection(AppContext &context, FirmwareUpload *upload, QWidget *parent = nullptr);
    ~FirmwareUpdateSection() override;

    QString versionText() const; // as shown, before any ellipsis: "—" while unknown
    AppButton *updateButton() const { return _button; }
    StyledProgressBar *progressBar() const { return _bar; }
    QString fileNameText() const;
    FirmwareUpload &upload() const { return *_upload; }

private:
    QCoro::Task<> _start();
    void _refresh();
    void _onVersion(const OscArgs &args);
    void _onLinkChanged();

    AppContext &_context;
    bool _wasConnected = false;
    FirmwareUpload *_upload;
    OpticalLeftText *_version;
    QLabel *_file;
    StyledProgressBar *_bar;
    AppButton *_button;
    bool _doneRecorded = false; // the finished update is in the undo journal
};
