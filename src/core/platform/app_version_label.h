#pragma once
// How the about card names the program's version: "0.5.0  (build af8dd38)", "…" while the
// platform is still being asked, "unknown version" when it cannot tell.

#include "app_info.h"

#include <QString>

#include <optional>

// info is empty while it is being read.
QString appVersionLabel(const std::optional<AppInfo> &info);
