#include "card_presets.h"

#include "link/network.h"

namespace {

const QString kCountAddress = QStringLiteral("/assets/presets/count");
const QString kInfoAddress = QStringLiteral("/assets/presets/info");
const QString kLoadAddress = QStringLiteral("/assets/presets/load");
const QString kSaveAddress = QStringLiteral("/assets/presets/save");
const QString kResetAddress = QStringLiteral("/assets/presets/reset");

// Where each reply carries what the flows need (0-based argument positions).
constexpr qsizetype kSaveStatusArg = 2;
constexpr qsizetype kLoadStatusArg = 1;
constexpr qsizetype kInfoNameArg = 2;
constexpr qsizetype kInfoPathArg = 3;
constexpr qsizetype kInfoMinArgs = 5;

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
    if (cardPath.startsWith(u'/'))
        return cardPath;
    QStringList pieces = enclosingSegments;
    pieces << cardPath;
    return u'/' + pieces.join(u'/');
}

QCoro::Task<int> CardPresets::save(QString path, QString name)
{
    const std::optional<OscArgs> reply = co_await _requests.ask(kSaveAddress, argsOf(path, name), _timeout);
    co_return statusAt(reply, kSaveStatusArg);
}

QCoro::Task<QStringList> CardPresets::listNames(QString path)
{
    const std::optional<OscArgs> countReply = co_await _requests.ask(kCountAddress, OscArgs(), _timeout);
    const qint64 count = countReply && !countReply->isEmpty() ? (*countReply)[0].toInt() : 0;
    QStringList names;
    for (qint64 index = 0; index < count; ++index) {
        const std::optional<OscArgs> info = co_await _requests.ask(kInfoAddress, argsOf(index), _timeout);
        if (!info || info->size() < kInfoMinArgs)
            continue;
        if ((*info)[kInfoPathArg].isString() && (*info)[kInfoPathArg].toString() == path)
            names << (*info)[kInfoNameArg].toString();
    }
    co_return names;
}

QCoro::Task<int> CardPresets::load(QString name)
{
    const std::optional<OscArgs> reply = co_await _requests.ask(kLoadAddress, argsOf(name), _timeout);
    co_return statusAt(reply, kLoadStatusArg);
}

void CardPresets::reset(const QString &path)
{
    _network.sendOscMessage(kResetAddress, {path});
}
