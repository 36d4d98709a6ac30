#include "fake_platform.h"

#include "platform/app_info.h"
#include "support/delvo_error.h"

#include <algorithm>

class FakeDnsSdBrowser::Browse : public DnsSdBrowse {
public:
    explicit Browse(const FakeDnsSdBrowser &owner) : _owner(owner) {}
    QList<DnsSdService> services() const override { return _owner._services; }
    void notify() { emit servicesChanged(); }

private:
    // A reference and not a copy, so services() always returns the owner's latest list.
    const FakeDnsSdBrowser &_owner;
};

std::unique_ptr<DnsSdBrowse> FakeDnsSdBrowser::browse(const QString &serviceType)
{
    _lastType = serviceType;
    // Counted even when browsing is unavailable and no browse is returned; only successful browses
    // count as started.
    ++_asked;
    if (!_available)
        return nullptr;
    ++_started;
    auto browse = std::make_unique<Browse>(*this);
    _running.append(browse.get());
    return browse;
}

void FakeDnsSdBrowser::setServices(const QList<DnsSdService> &services)
{
    _services = services;
    // Entries that have gone null are dropped, then each remaining browse emits servicesChanged.
    _running.removeAll(nullptr);
    for (const auto &browse : std::as_const(_running))
        static_cast<Browse *>(browse.data())->notify();
}

int FakeDnsSdBrowser::browsesRunning() const
{
    return int(std::count_if(_running.begin(), _running.end(), [](const auto &b) { return !b.isNull(); }));
}

QCoro::Task<std::optional<OpenedFile>> FakeFileDialogs::openFile(OpenFileRequest request)
{
    openRequests.append(request);
    // The request is recorded before the failure is thrown. std::exchange clears the failure, so
    // it is thrown only once. With no answers queued, the result is nullopt, as for a dialog the
    // user cancelled.
    if (!_failure.isEmpty())
        throw DelvoError(std::exchange(_failure, {}));
    if (_openAnswers.isEmpty())
        co_return std::nullopt;
    co_return _openAnswers.takeFirst();
}

QCoro::Task<std::optional<QString>> FakeFileDialogs::saveFile(QString title, QString suggestedName)
{
    saveRequests.append({title, suggestedName});
    if (!_failure.isEmpty())
        throw DelvoError(std::exchange(_failure, {}));
    if (_saveAnswers.isEmpty())
        co_return std::nullopt;
    co_return _saveAnswers.takeFirst();
}

std::optional<QStringList> MemoryPreferenceStore::stringList(const QString &key) const
{
    const auto it = _values.find(key);
    if (it == _values.end())
        return std::nullopt;
    return *it;
}

void MemoryPreferenceStore::setStringList(const QString &key, const QStringList &value)
{
    _values.insert(key, value);
    // Every call counts as a write, even one that stores the same value again.
    ++_writes;
}

PlatformServices fakePlatformServices()
{
    PlatformServices services;
    services.preferences = std::make_unique<MemoryPreferenceStore>();
    services.fileDialogs = std::make_unique<FakeFileDialogs>();
    services.dnsSd = std::make_unique<FakeDnsSdBrowser>();
    services.clipboard = std::make_unique<FakeClipboard>();
    services.appInfo = AppInfo::current();
    return services;
}
