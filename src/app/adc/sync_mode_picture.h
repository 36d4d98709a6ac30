#pragma once
// The pictures of the return's sync sources: a padlock for sync locked to the sends, and rows of
// video plugs for component and external sync, the plugs that carry the sync ringed.

#include <QRectF>

class QPainter;

enum class SyncPicture { lock, componentPlugs, externalPlugs };

// Draws picture centred in box; lit draws it brighter, as on the chosen tile.
void paintSyncPicture(QPainter &painter, const QRectF &box, SyncPicture picture, bool lit);
