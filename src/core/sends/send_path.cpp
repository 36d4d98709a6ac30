/*
 * Captures only one digit after "send/", so "send/12" reads as send 1; a path with no match gives
 * the default send.
 */
#include "send_path.h"

#include "sprite_panel_protocol.h"

#include <QRegularExpression>

int sendNumberOf(const QString &path)
{
    static const QRegularExpression digitAfterSend(QStringLiteral("send/([0-9])"));
    const QRegularExpressionMatch match = digitAfterSend.match(path);
    return match.hasMatch() ? match.captured(1).toInt() : sprite_panel_protocol::kDefaultSend;
}
