#pragma once
// What the sprite panel of a send speaks beyond the addresses (assets/asset_protocol.h): the
// regions a sprite may take, the output frame its coordinates live in, the scales the device
// draws, and the argument layout of the live messages it reads back.

#include <QtGlobal>

#include <array>

namespace sprite_panel_protocol {

// Region 1 of every send belongs to text; sprites take regions 2 to 4.
inline constexpr int kFirstRegion = 2;
inline constexpr int kLastRegion = 4;
inline constexpr int kDefaultRegion = kFirstRegion;

// Coordinates are pixels of the 1920 x 1080 output.
inline constexpr int kMaxX = 1920;
inline constexpr int kMaxY = 1080;
inline constexpr int kDefaultX = 200;
inline constexpr int kDefaultY = 200;

// Integer pixel scales; 1 is the sprite's own size and is never sent with a show.
inline constexpr int kNativeScale = 1;
inline constexpr std::array<int, 3> kPixelScales{1, 2, 4};

// "/assets/sprites/copper" switches colour cycling of one palette entry on or off.
inline constexpr int kCopperOn = 1;
inline constexpr int kCopperOff = 0;

// Received messages: count (count), info (index, name, ...), move (send, region, x, y).
inline constexpr qsizetype kInfoMinArgs = 2;
inline constexpr qsizetype kMoveArgs = 4;

// Every send path holds its number right after the first "send/".
inline constexpr int kDefaultSend = 1;

} // namespace sprite_panel_protocol
