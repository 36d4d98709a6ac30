#pragma once
// How the about card names the program's version: "0.5.0  (build af8dd38)", "…" while the
// platform is still being asked, "unknown version" when it cannot tell.

#include "app_info.h"

#include <QString>

#include <optional>

// info is empty while it is being read.
QString appVersionLabel(const std::optional<AppInfo> &info);

// What `--version` of each program prints: the program's name and this build's version label,
// e.g. "delvoctl 0.5.0  (build af8dd38)".
QString programVersionLine(const QString &program);
