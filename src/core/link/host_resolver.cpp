/*
 * Starts one QHostInfo look-up and waits on a OneShot for its callback or for the time limit. It
 * then keeps only the addresses of the requested family.
 */
#include "host_resolver.h"

#include "support/one_shot.h"

#include <QHostInfo>
#include <QPointer>

QCoro::Task<QList<QHostAddress>> SystemHostResolver::lookup(QString host, QAbstractSocket::NetworkLayerProtocol family,
                                                            std::chrono::milliseconds timeout)
{
    OneShot done;
    QList<QHostAddress> found;
    const int id = QHostInfo::lookupHost(host, &done, [&found, &done](const QHostInfo &info) {
        if (info.error() == QHostInfo::NoError)
            found = info.addresses();
        done.fire();
    });
    // On time-out the pending look-up is aborted and the result is an empty list.
    if (!co_await done.wait(timeout)) {
        QHostInfo::abortHostLookup(id);
        co_return {};
    }
    QList<QHostAddress> ofFamily;
    for (const QHostAddress &a : found) {
        if (a.protocol() == family)
            ofFamily.append(a);
    }
    co_return ofFamily;
}
