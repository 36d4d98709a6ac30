#pragma once
// The fonts the device reports, for the text controls: a count query, then one info query per
// font, re-asked every 1.5 s until every slot is filled. One per process (instance()); tests
// build their own on their own registry.

#include "link/osc_value.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <optional>
#include <vector>

class Network;
class OscRegistry;

struct FontEntry {
    int index = 0;
    QString family;
    QString variant;
    QList<int> sizes; // pixel sizes, all > 0, in the order reported

    bool operator==(const FontEntry &) const = default;
};

class FontCatalog : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRetryInterval{1500};

    explicit FontCatalog(OscRegistry &registry, std::chrono::milliseconds retryInterval = kRetryInterval);
    ~FontCatalog() override;

    static FontCatalog &instance();

    // An info reply as an entry: [index, "family US variant US sizes ..."]; nothing when malformed.
    static std::optional<FontEntry> parseInfo(const OscArgs &args);

    // Starts a reload through the link; the retry runs until loaded or the link goes away.
    void loadWith(Network &link);

    bool isLoaded() const;
    QList<FontEntry> entries() const;
    QStringList families() const;
    QList<FontEntry> variantsOf(const QString &family) const;
    std::optional<FontEntry> entryByIndex(int index) const;

signals:
    void changed();

private:
    void _onCount(const OscArgs &args);
    void _onInfo(const OscArgs &args);
    void _sendCount();
    void _retry();

    OscRegistry &_registry;
    QPointer<Network> _link;
    bool _wired = false;
    bool _countKnown = false;
    qint64 _count = 0;
    std::vector<std::optional<FontEntry>> _slots;
    QTimer _retryTimer;
};
