#pragma once
// The key-value preference store. The only thing the controller keeps between runs is the list of
// recent endpoints; tests use an in-memory store.

#include <QMap>
#include <QStringList>

#include <optional>

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    // Nothing when the key is missing or holds something that is not a list of strings.
    virtual std::optional<QStringList> stringList(const QString &key) const = 0;
    virtual void setStringList(const QString &key, const QStringList &value) = 0;
};

// Backed by QSettings (the platform's native store) under the application's organisation and name.
class QSettingsPreferenceStore : public PreferenceStore {
public:
    QSettingsPreferenceStore() = default;
    // An explicit INI file, for tests and tools that must not touch the user's settings.
    explicit QSettingsPreferenceStore(QString iniPath) : _iniPath(std::move(iniPath)) {}
    std::optional<QStringList> stringList(const QString &key) const override;
    void setStringList(const QString &key, const QStringList &value) override;

private:
    QString _iniPath;
};

// The key of the recent endpoint list.
inline const QString kRecentEndpointsKey = QStringLiteral("recent_endpoints");
