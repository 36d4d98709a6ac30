#pragma once
// The Color card's header actions: export the send's colour page as a .cube file, import a .cube
// into send 1 (which then bypasses its grade wheels), and, while an imported LUT is active, a chip
// naming it that clears it when tapped. Progress and outcomes are told in notices.

#include "assets/nor_client.h"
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
    // Tests shrink the reply timeouts of the colour queries and of the flash transfer.
    void setTiming(ColorLutTiming timing, NorClient::Timing nor = {})
    {
        _timing = timing;
        _norTiming = nor;
    }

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
    void _askStatusWhenConnected();
    void _setActiveName(std::optional<QString> name);
    void _setBusy(bool busy);
    void _notify(const QString &text, bool failed = false, bool succeeded = false);

    int _send;
    Network &_network;
    OscRegistry &_registry;
    FileDialogs &_dialogs;
    ColorLutTiming _timing;
    NorClient::Timing _norTiming;
    std::optional<QString> _activeName;
    bool _busy = false;
    bool _shown = false;
    bool _wasConnected = false;
    ActiveLutChip *_chip;
    AppButton *_exportButton;
    AppButton *_importButton = nullptr;
};
