// The QSettings preference store through an INI file of its own. Guards against the INI format's
// habit of giving a one-element list back as a plain string (recents of one endpoint lost), and
// against a missing key read as an empty list.

#include "platform/preference_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(QSettingsPreferenceStore, ListsSurviveTheRoundTrip)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("delvo.ini");
    const QStringList cases[] = {
        {"192.168.1.20"},
        {"[fe80::1]:9001", "10.0.0.5:9010", "delvo.local"},
        {"a,b"},          // the INI format separates list items by commas
        {"a,b", "c"},
        {"with space", "\"quoted\""},
    };
    for (const QStringList &value : cases) {
        QSettingsPreferenceStore(ini).setStringList(kRecentEndpointsKey, value);
        EXPECT_EQ(QSettingsPreferenceStore(ini).stringList(kRecentEndpointsKey), value) << value.join('|').toStdString();
    }
}

TEST(QSettingsPreferenceStore, MissingKeyIsNothing)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("delvo.ini");
    EXPECT_EQ(QSettingsPreferenceStore(ini).stringList(kRecentEndpointsKey), std::nullopt);
    QSettingsPreferenceStore(ini).setStringList(QStringLiteral("other"), {"x"});
    EXPECT_EQ(QSettingsPreferenceStore(ini).stringList(kRecentEndpointsKey), std::nullopt);
}
