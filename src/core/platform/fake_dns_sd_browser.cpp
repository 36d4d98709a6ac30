/*
 * Every browse reads the owner's one service list; the owner tracks browses through QPointers and
 * emits servicesChanged on each live one when the list is replaced.
 */
#include "fake_dns_sd_browser.h"

class FakeDnsSdBrowser::Browse : public DnsSdBrowse {
public:
    // Holds a reference, so a browse must not outlive its browser.
    explicit Browse(const FakeDnsSdBrowser &owner) : _owner(owner) {}
    QList<DnsSdService> services() const override { return _owner._services; }
    void notify() { emit servicesChanged(); }

private:
    const FakeDnsSdBrowser &_owner;
};

std::unique_ptr<DnsSdBrowse> FakeDnsSdBrowser::browse(const QString &serviceType)
{
    // Recorded even when unavailable; only returned browses count as started.
    _lastType = serviceType;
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
    // Destroyed browses leave null pointers, pruned here and skipped by browsesRunning.
    _running.removeAll(nullptr);
    for (const auto &browse : std::as_const(_running))
        static_cast<Browse *>(browse.data())->notify();
}

int FakeDnsSdBrowser::browsesRunning() const
{
    return int(std::count_if(_running.begin(), _running.end(), [](const auto &b) { return !b.isNull(); }));
}
