#pragma once
// Stand-ins for the platform's services, for tests and benchmarks: a DNS-SD browser that reports
// what the test announces, file dialogs that answer from a queue, a clipboard and a preference
// store kept in memory.

#include "platform/clipboard.h"
#include "platform/dns_sd_browser.h"
#include "platform/file_dialogs.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"

#include <QMap>
#include <QPointer>

class FakeDnsSdBrowser : public DnsSdBrowser {
public:
    std::unique_ptr<DnsSdBrowse> browse(const QString &serviceType) override;

    // Replaces the announced services; running browses report the change.
    void setServices(const QList<DnsSdService> &services);
    QList<DnsSdService> services() const { return _services; }
    // When false, browse() fails as it does without a daemon.
    void setAvailable(bool available) { _available = available; }

    int browsesAsked() const { return _asked; } // failed ones too
    int browsesStarted() const { return _started; }
    int browsesRunning() const;
    QString lastServiceType() const { return _lastType; }

private:
    class Browse;
    QList<DnsSdService> _services;
    QList<QPointer<DnsSdBrowse>> _running;
    bool _available = true;
    int _asked = 0;
    int _started = 0;
    QString _lastType;
};

// Answers each dialog with the next queued answer (nothing = cancelled) and records what
// was asked.
class FakeFileDialogs : public FileDialogs {
public:
    QCoro::Task<std::optional<OpenedFile>> openFile(OpenFileRequest request) override;
    QCoro::Task<std::optional<QString>> saveFile(QString title, QString suggestedName) override;

    void queueOpen(std::optional<OpenedFile> answer) { _openAnswers.append(std::move(answer)); }
    void queueSave(std::optional<QString> answer) { _saveAnswers.append(std::move(answer)); }
    // The next dialog throws DelvoError(message).
    void failNext(QString message) { _failure = std::move(message); }

    QList<OpenFileRequest> openRequests;
    QList<std::pair<QString, QString>> saveRequests; // title, suggested name

private:
    QList<std::optional<OpenedFile>> _openAnswers;
    QList<std::optional<QString>> _saveAnswers;
    QString _failure;
};

class FakeClipboard : public Clipboard {
public:
    void setText(const QString &text) override { _text = text; ++_copies; }
    QString text() const override { return _text; }
    int copies() const { return _copies; }

private:
    QString _text;
    int _copies = 0;
};

// In memory: nothing is kept between runs.
class MemoryPreferenceStore : public PreferenceStore {
public:
    std::optional<QStringList> stringList(const QString &key) const override;
    void setStringList(const QString &key, const QStringList &value) override;
    int writes() const { return _writes; }

private:
    QMap<QString, QStringList> _values;
    int _writes = 0;
};

// Fakes for every service.
PlatformServices fakePlatformServices();
