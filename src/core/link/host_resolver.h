#pragma once
// Name look-up per address family with a time limit. The link asks for IPv4 first, then IPv6;
// tests substitute a resolver they control.

#include <QCoroTask>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <chrono>

class HostResolver {
public:
    virtual ~HostResolver() = default;
    // The addresses of host in the given family; empty after an error or when the time ran out.
    virtual QCoro::Task<QList<QHostAddress>> lookup(QString host, QAbstractSocket::NetworkLayerProtocol family,
                                                    std::chrono::milliseconds timeout) = 0;
};

// The system resolver, through QHostInfo.
class SystemHostResolver : public HostResolver {
public:
    QCoro::Task<QList<QHostAddress>> lookup(QString host, QAbstractSocket::NetworkLayerProtocol family,
                                            std::chrono::milliseconds timeout) override;
};
