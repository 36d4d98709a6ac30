#pragma once
// The return path's own switches: its timebase corrector, which only the component sync mode lets
// the operator turn off, and the sync mode itself.

#include <QString>

namespace return_protocol {

inline const QString kTbcEnabled = QStringLiteral("/return/tbc/enabled");
inline const QString kSyncMode = QStringLiteral("/sync_mode");

// The timebase corrector can be switched only while the device syncs to component video.
inline bool tbcEditable(const QString &syncMode) { return syncMode.trimmed().toLower() == QLatin1String("component"); }

} // namespace return_protocol
