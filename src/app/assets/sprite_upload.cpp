/*
 * Wraps uploadSpriteFlow so that an AssetNotice thrown during it becomes a failure notice on the
 * screen, if the screen still exists, and a false result; the flow's own result passes straight
 * through.
 */
#include "sprite_upload.h"

#include "transfer_progress.h"

#include "assets/asset_error_text.h"
#include "assets/sprite_flows.h"
#include "controls/cards/card_notice.h"

#include <QPointer>
#include <QWidget>

QCoro::Task<bool> uploadSpriteFrom(QWidget *screen, std::shared_ptr<PageProgressHost> host, FileDialogs &dialogs,
                                   NorClient nor, std::chrono::milliseconds noticeDuration)
{
    const QPointer<QWidget> self(screen);
    try {
        co_return co_await uploadSpriteFlow(*host, dialogs, std::move(nor));
    } catch (const AssetNotice &notice) {
        if (self)
            CardNotice::show(self, notice.message(), noticeDuration, NoticeTone::failure);
    }
    co_return false;
}
