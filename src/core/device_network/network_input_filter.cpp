/*
 * Character checks for the setup form's fields, and the cleanup done before a field's text is
 * sent.
 */
#include "network_input_filter.h"

#include <algorithm>

namespace network_input {

bool isAddressChar(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

bool isHostnameChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || isAddressChar(c) || c == u'-';
}

bool acceptsHostname(const QString &text)
{
    // An empty text passes, since std::all_of holds on an empty range.
    return std::all_of(text.begin(), text.end(), isHostnameChar);
}

bool acceptsAddress(const QString &text)
{
    return std::all_of(text.begin(), text.end(), isAddressChar);
}

QString sendable(const QString &text)
{
    QString clean = text;
    clean.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; });
    return clean.trimmed();
}

} // namespace network_input
