/*
 * Sends the preset requests through RequestReply and turns the replies into statuses or names.
 * Listing costs one count request, then one info request per index, each awaited in turn, so the
 * time grows with the count. Reset goes straight out on the network and waits for nothing.
 */
#include "card_presets.h"

#include "link/network.h"
#include "preset_protocol.h"

namespace {

// A missing reply, one too short to reach the index, or a non-number at that index all give
// kMissingReplyStatus. A number is truncated toward zero by the int conversion.
int statusAt(const std::optional<OscArgs> &reply, qsizetype index)
{
    if (!reply || reply->size() <= index || !(*reply)[index].isNumber())
        return CardPresets::kMissingReplyStatus;
    return int((*reply)[index].toDouble());
}

// Argument lists are built outside the coroutines: g++ 12 rejects brace lists inside them.
template <typename... T>
OscArgs argsOf(const T &...values)
{
    return OscArgs{OscValue(values)...};
}

} // namespace

QString CardPresets::presetPath(const QString &cardPath, const QStringList &enclosingSegments)
{
    // Example: "/dac/2" stays as it is; "eq" with enclosing segments {"dac", "2"} becomes
    // "/dac/2/eq".
    if (cardPath.startsWith(u'/'))
        return cardPath;
    QStringList pieces = enclosingSegments;
    pieces << cardPath;
    return u'/' + pieces.join(u'/');
}

QCoro::Task<int> CardPresets::save(QString path, QString name)
{
    const std::optional<OscArgs> reply = co_await _requests.ask(preset_protocol::kSave, argsOf(path, name), _timeout);
    co_return statusAt(reply, preset_protocol::kSaveStatusArg);
}

QCoro::Task<QStringList> CardPresets::listNames(QString path)
{
    const std::optional<OscArgs> countReply = co_await _requests.ask(preset_protocol::kCount, OscArgs(), _timeout);
    // No reply, or an empty one, counts as zero presets, so no info request is sent.
    const qint64 count = countReply && !countReply->isEmpty() ? (*countReply)[0].toInt() : 0;
    QStringList names;
    for (qint64 index = 0; index < count; ++index) {
        const std::optional<OscArgs> info = co_await _requests.ask(preset_protocol::kInfo, argsOf(index), _timeout);
        // A missing or short info reply skips only that index; the rest of the list is still read.
        if (!info || info->size() < preset_protocol::kInfoArgCount)
            continue;
        if ((*info)[preset_protocol::kInfoPathArg].isString() && (*info)[preset_protocol::kInfoPathArg].toString() == path)
            names << (*info)[preset_protocol::kInfoNameArg].toString();
    }
    co_return names;
}

QCoro::Task<int> CardPresets::load(QString name)
{
    const std::optional<OscArgs> reply = co_await _requests.ask(preset_protocol::kLoad, argsOf(name), _timeout);
    co_return statusAt(reply, preset_protocol::kLoadStatusArg);
}

void CardPresets::reset(const QString &path)
{
    _network.sendOscMessage(preset_protocol::kReset, {path});
}
