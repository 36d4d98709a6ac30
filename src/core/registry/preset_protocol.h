#pragma once
// Presets as the device speaks of them: the addresses of its preset table and where each reply
// carries what the controller reads. Card presets and the full-system presets of the Files page
// share them.

#include <QString>

namespace preset_protocol {

inline const QString kCount = QStringLiteral("/assets/presets/count");   // reply: count
inline const QString kInfo = QStringLiteral("/assets/presets/info");     // index; reply: index, slot, name, path, size
inline const QString kLoad = QStringLiteral("/assets/presets/load");     // slot; reply: slot, status
inline const QString kSave = QStringLiteral("/assets/presets/save");     // path, name; reply: path, name, status
inline const QString kRename = QStringLiteral("/assets/presets/rename"); // slot, name; reply: slot, name, status
inline const QString kDelete = QStringLiteral("/assets/presets/delete"); // slot
inline const QString kReset = QStringLiteral("/assets/presets/reset");   // path

// The path of a preset that holds the whole device.
inline const QString kFullSystemPath = QStringLiteral("/");

// 0-based argument positions in the replies.
inline constexpr qsizetype kInfoSlotArg = 1;
inline constexpr qsizetype kInfoNameArg = 2;
inline constexpr qsizetype kInfoPathArg = 3;
inline constexpr qsizetype kInfoSizeArg = 4;
inline constexpr qsizetype kInfoArgCount = 5;
inline constexpr qsizetype kLoadStatusArg = 1;
inline constexpr qsizetype kSaveStatusArg = 2;
inline constexpr qsizetype kRenameStatusArg = 2;

} // namespace preset_protocol
