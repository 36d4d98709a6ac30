#pragma once
// DnsSdBrowser for tests: every running browse reports the services set here.

#include "dns_sd_browser.h"

#include <QPointer>

class FakeDnsSdBrowser : public DnsSdBrowser {
public:
    std::unique_ptr<DnsSdBrowse> browse(const QString &serviceType) override;

    // Replaces the announced services; running browses report the change.
    void setServices(const QList<DnsSdService> &services);
    QList<DnsSdService> services() const { return _services; }
    // When false, browse() fails as it does without a daemon.
    void setAvailable(bool available) { _available = available; }

    int browsesStarted() const { return _started; }
    int browsesRunning() const;
    QString lastServiceType() const { return _lastType; }

private:
    class Browse;
    QList<DnsSdService> _services;
    QList<QPointer<DnsSdBrowse>> _running;
    bool _available = true;
    int _started = 0;
    QString _lastType;
};
