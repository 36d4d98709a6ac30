#pragma once
// The Files table's row-action icons, drawn as strokes at whatever size and pixel ratio the button
// asks for, so they stay crisp on any screen.

#include "asset_table.h"

#include <QColor>
#include <QIcon>

QIcon assetActionIcon(AssetAction action, QColor colour);
