/*
 * Each call opens its own QSettings, on the INI file when a path is given or on the default native
 * store when it is empty, and drops it afterwards.
 */
#include "preference_store.h"

#include <QSettings>

namespace {

std::unique_ptr<QSettings> openSettings(const QString &iniPath)
{
    if (iniPath.isEmpty())
        return std::make_unique<QSettings>();
    return std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

} // namespace

std::optional<QStringList> QSettingsPreferenceStore::stringList(const QString &key) const
{
    const auto settings = openSettings(_iniPath);
    const QVariant value = settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    // QSettings returns a one-element list stored in an INI file as a plain string.
    if (value.typeId() == QMetaType::QString)
        return QStringList{value.toString()};
    if (!value.canConvert<QStringList>())
        return std::nullopt;
    return value.toStringList();
}

void QSettingsPreferenceStore::setStringList(const QString &key, const QStringList &value)
{
    const auto settings = openSettings(_iniPath);
    settings->setValue(key, value);
    // Written through at once, so the next call's fresh QSettings, or another process, reads the
    // new value.
    settings->sync();
}

