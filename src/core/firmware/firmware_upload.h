#pragma once
// Sends a firmware image to the device, stop-and-wait: "/firmware/begin" with the size and SHA-256
// of the image, numbered chunks each with its CRC-32 and acknowledged one by one, then
// "/firmware/end", after which the device reboots. A step whose acknowledgement does not come in
// time is sent again, as it was, up to two more times; a refusal or a device error stops the
// transfer at once. The firmware card shows the stage, file, progress and errors this object reports.

#include "firmware/firmware_acks.h"
#include "firmware/firmware_chunk_sender.h"
#include "firmware/firmware_protocol.h"
#include "firmware/firmware_timing.h"
#include "link/osc_value.h"

#include <QCoroTask>
#include <QObject>

class Network;
class OscRegistry;

enum class FirmwareStage { idle, uploading, finalizing, done, error };

class FirmwareUpload : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultChunkBytes = firmware_protocol::kDefaultChunkBytes;

    static QString notAnImageMessage();

    FirmwareUpload(Network &network, OscRegistry &registry, FirmwareTiming timing = {}, QObject *parent = nullptr);
    ~FirmwareUpload() override;

    FirmwareStage stage() const { return _stage; }
    QString filePath() const { return _filePath; }
    QString fileName() const { return _fileName; } // after the last "/"
    qint64 totalBytes() const { return _totalBytes; }
    qint64 sentBytes() const { return _sentBytes; } // sent and acknowledged
    double progress() const;                         // sent / total, within 0..1
    qint64 chunkBytes() const { return _chunkBytes; }
    QString errorText() const { return _errorText; } // the last failure's message

    // Checks the image and sends it. True when the device acknowledged the end (stage done). A file
    // that fails the check is reported through failed() with the stage unchanged; every other
    // failure moves to error, an image over kMaxImageBytes before anything is sent. Does nothing
    // (false) while a transfer runs.
    QCoro::Task<bool> upload(QString path);
    // The reboot notice was closed: back to idle with file and counters cleared.
    void acknowledgeDone();
    // The error notice was closed: back to idle, file and counters kept until the next upload.
    void acknowledgeError();

signals:
    void changed();
    // A failure to show the user: once per transfer, never while already in error.
    void failed(const QString &message);
    // The device accepted the image and is rebooting.
    void finished();

private:
    enum class AckKind { begin, chunk, end };
    struct AckWait; // lives in the transfer's coroutine frame while it is open
    struct AckResult {
        bool ownerGone = false;         // this object was destroyed during the wait: touch nothing
        std::optional<QString> failure; // the refusal or time-out; nothing when acknowledged
    };

    QCoro::Task<bool> _transfer(QByteArray image);
    QCoro::Task<AckResult> _awaitAck(AckKind kind, std::chrono::milliseconds timeout, QString address, OscArgs args);
    QCoro::Task<AckResult> _sendChunks(QByteArray image);
    void _onAckBegin(const OscArgs &args);
    void _onAckChunk(const OscArgs &args);
    void _onAckEnd(const OscArgs &args);
    void _onDeviceError(const OscArgs &args);
    void _settle(AckKind kind, const firmware_acks::Verdict &verdict);
    void _fail(const QString &message);
    void _setStage(FirmwareStage stage);

    Network &_network;
    OscRegistry &_registry;
    FirmwareTiming _timing;
    FirmwareStage _stage = FirmwareStage::idle;
    QString _filePath;
    QString _fileName;
    qint64 _totalBytes = 0;
    qint64 _sentBytes = 0;
    qint64 _chunkBytes = kDefaultChunkBytes;
    QString _errorText;
    bool _failedThisRun = false;
    AckWait *_openWait = nullptr;
    FirmwareChunkSender _chunks;
};
