/*
 * Whitespace is trimmed first, so a blank version gives "unknown version" and a blank build drops
 * the build suffix.
 */
#include "app_version_label.h"

QString appVersionLabel(const std::optional<AppInfo> &info)
{
    if (!info)
        return QStringLiteral("\u2026");
    const QString version = info->version.trimmed();
    if (version.isEmpty())
        return QStringLiteral("unknown version");
    const QString build = info->buildNumber.trimmed();
    // For example " 0.5.0 " with an empty build gives just "0.5.0".
    return build.isEmpty() ? version : version + QStringLiteral("  (build ") + build + u')';
}

QString programVersionLine(const QString &program)
{
    return program + u' ' + appVersionLabel(AppInfo::current());
}
