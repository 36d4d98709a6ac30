#pragma once
// The device's flash as it speaks of it: the font, sprite and usage tables, raw NOR access, and
// the reset of the stored configuration. Preset addresses are in registry/preset_protocol.h.

#include <QString>

namespace asset_protocol {

inline const QString kFontCount = QStringLiteral("/assets/fonts/count"); // reply: count
inline const QString kFontInfo = QStringLiteral("/assets/fonts/info");   // index; reply: index, fields separated by 0x1F
inline const QString kFontEntry = QStringLiteral("/assets/fonts/entry"); // index; reply: index, family, variant, offset, length
inline constexpr qsizetype kFontEntryArgCount = 5;

inline const QString kSpriteCount = QStringLiteral("/assets/sprites/count");
inline const QString kSpriteInfo = QStringLiteral("/assets/sprites/info");
// Live sprite messages: what the sprite panel shows, moves and recolours while it is open.
inline const QString kSpriteLivePrefix = QStringLiteral("/assets/sprites/");
inline const QString kSpriteShow = QStringLiteral("/assets/sprites/show");
inline const QString kSpriteHide = QStringLiteral("/assets/sprites/hide");
inline const QString kSpriteMove = QStringLiteral("/assets/sprites/move");
inline const QString kSpriteScale = QStringLiteral("/assets/sprites/scale");
inline const QString kSpriteCopper = QStringLiteral("/assets/sprites/copper");
inline const QString kSpritePalette = QStringLiteral("/assets/sprites/palette");

inline const QString kUsage = QStringLiteral("/assets/usage");

// Raw flash access. The font table's address space covers the whole NOR, presets and sprites too.
inline const QString kNorRead = QStringLiteral("/assets/fonts/nor/read");
inline const QString kNorErase = QStringLiteral("/assets/fonts/nor/erase");
inline const QString kNorWrite = QStringLiteral("/assets/fonts/nor/write");
inline const QString kNorVerify = QStringLiteral("/assets/fonts/nor/verify");

inline const QString kConfigReset = QStringLiteral("/config/reset");

} // namespace asset_protocol
