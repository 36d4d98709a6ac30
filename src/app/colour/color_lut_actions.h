#pragma once
// The Color card's header actions: export the send's colour page as a .cube file, import a .cube
// into send 1 (which then bypasses its grade wheels), and, while an imported LUT is active, a chip
// naming it that clears it when tapped. Progress and outcomes are told in notices.

#include "colour/color_lut_timing.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

class ActiveLutChip;
class AppButton;
class FileDialogs;
class Network;
class OscRegistry;

class ColorLutActions : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kNoticeDuration{3000};

    ColorLutActions(int send, Network &network, OscRegistry &registry, FileDialogs &dialogs, QWidget *parent = nullptr);

    int send() const { return _send; }
    std::optional<QString> activeName() const { return _activeName; }
    bool isBusy() const { return _busy; }
    void setTiming(ColorLutTiming timing) { _timing = timing; }

    AppButton *exportButton() const { return _exportButton; }
    AppButton *importButton() const { return _importButton; } // none but on send 1
    ActiveLutChip *chip() const { return _chip; }

    // What the buttons and the chip start; a flow already running makes another wait its turn out.
    QCoro::Task<> exportColorPage();
    QCoro::Task<> importCube();
    QCoro::Task<> refreshStatus();
    void clear();

signals:
    void flowFinished(); // an export, import or status query ended, however it ended

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _setActiveName(std::optional<QString> name);
    void _setBusy(bool busy);
    void _notify(const QString &text, bool failed = false, bool succeeded = false);

    int _send;
    Network &_network;
    OscRegistry &_registry;
    FileDialogs &_dialogs;
    ColorLutTiming _timing;
    std::optional<QString> _activeName;
    bool _busy = false;
    bool _statusAsked = false;
    ActiveLutChip *_chip;
    AppButton *_exportButton;
    AppButton *_importButton = nullptr;
};
