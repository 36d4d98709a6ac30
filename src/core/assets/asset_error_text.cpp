/*
 * Picks a failure's text by its dynamic type, most specific first: AssetNotice is a DelvoError, so
 * it is tested before DelvoError.
 */
#include "asset_error_text.h"

#include "registry/request_reply.h"

QString assetErrorText(const std::exception &error)
{
    if (const auto *timeout = dynamic_cast<const TimeoutError *>(&error))
        return timeout->displayText();
    if (const auto *notice = dynamic_cast<const AssetNotice *>(&error))
        return notice->message();
    if (const auto *delvo = dynamic_cast<const DelvoError *>(&error))
        return QStringLiteral("Exception: ") + delvo->message();
    return QStringLiteral("Exception: ") + QString::fromUtf8(error.what());
}
