#include "font_upload_flow.h"

#include "asset_dialogs.h"
#include "transfer_progress.h"

#include "assets/asset_error_text.h"
#include "assets/font_flows.h"
#include "assets/font_upload_check.h"
#include "controls/cards/card_notice.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"

#include <QPointer>

namespace {

// Built outside the coroutine: g++ 12 rejects braced lists inside a co_await expression. The dialog
// only chooses the file; the flow reads it under the font cap.
OpenFileRequest ttfRequest()
{
    OpenFileRequest request;
    request.kind = FileKind::extensions;
    request.extensions = QStringList{QStringLiteral("ttf")};
    request.withContents = false;
    return request;
}

} // namespace

QCoro::Task<bool> uploadFontFlow(QWidget *owner, std::shared_ptr<PageProgressHost> host, FileDialogs &dialogs,
                                 NorClient nor)
{
    const QPointer<QWidget> self(owner);
    const OpenFileRequest request = ttfRequest();
    const auto opened = co_await dialogs.openFile(request);
    if (!self || !opened)
        co_return false;
    std::optional<QString> problem;
    QByteArray bytes;
    try {
        bytes = font_flows::readFile(*opened);
        problem = fontUploadProblem(bytes);
    } catch (const AssetNotice &notice) {
        problem = notice.message();
    }
    if (problem) {
        CardNotice::show(owner, QStringLiteral("Font upload: ") + *problem, kFontProblemNoticeMs, NoticeTone::failure);
        co_return false;
    }
    const FontNames proposed = proposedFontNames(opened->name);
    QCoro::Task<std::optional<FontNameChoice>> asking = FontNamesDialog::ask(owner, proposed.family, proposed.variant);
    const std::optional<FontNameChoice> names = co_await std::move(asking);
    if (!self || !names)
        co_return false;
    const FontNameChoice chosen = *names;
    // Named, not built inside the co_await: g++ 12 destroys such a temporary twice, which drops
    // the reference counts of the names it copied.
    ProgressJob job = [nor, chosen, bytes](ProgressCallback onProgress) {
        return font_flows::upload(nor, chosen.family, chosen.variant, bytes, std::move(onProgress));
    };
    const QString title = font_flows::uploadTitle(chosen.family);
    co_await withProgress(*host, title, std::move(job));
    co_return true;
}
