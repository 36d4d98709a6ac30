#include "ctl_params.h"

#include "registry/parameter_diff.h"
#include "registry/request_reply.h"
#include "support/delvo_error.h"

#include <QHash>

#include <vector>

namespace {

// Queries in flight at once: enough to hide the round trips of a thousand addresses, few enough
// that the device's receive queue never overflows.
constexpr int kQueriesInFlight = 16;

struct Questions {
    const std::vector<ParameterFileEntry> &file;
    size_t next = 0;
    QHash<QString, OscArgs> answers;
};

// Asks for the file's addresses one after another until none is left; several run side by side.
QCoro::Task<> askInTurn(RequestReply &requests, Questions &questions, CtlTiming timing)
{
    while (questions.next < questions.file.size()) {
        const QString address = questions.file[questions.next++].address;
        if (questions.answers.contains(address))
            continue;
        for (int attempt = 0; attempt < std::max(1, timing.replyAttempts); ++attempt) {
            if (const std::optional<OscArgs> reply = co_await requests.ask(address, {}, timing.replyTimeout)) {
                questions.answers.insert(address, *reply);
                break;
            }
        }
    }
}

} // namespace

QString paramsUsage()
{
    return QStringLiteral("  params diff FILE        what loading a parameter file would change: ADDRESS, device value,\n"
                          "                          file value (tab-separated; - when unanswered), then a summary\n");
}

bool paramsOperandsFit(const QStringList &operands)
{
    return operands.size() == 2 && operands[0] == QLatin1String("diff");
}

QCoro::Task<int> runParamsCommand(Network &network, OscRegistry &registry, QStringList operands, QTextStream &out,
                                  QTextStream &err, CtlTiming timing)
{
    std::vector<ParameterFileEntry> file;
    try {
        // Only settings are asked for: a question to a command address (a reset) would run it.
        file = parameter_diff::settingsOf(parameterFileEntries(readParameterFileText(operands[1])));
    } catch (const DelvoError &e) {
        err << "delvoctl: " << e.message() << Qt::endl;
        co_return ctl_exit::usage;
    }
    RequestReply requests(network, registry);
    Questions questions{file, 0, {}};
    std::vector<QCoro::Task<>> askers;
    for (int i = 0; i < kQueriesInFlight; ++i)
        askers.push_back(askInTurn(requests, questions, timing));
    for (QCoro::Task<> &asker : askers)
        co_await std::move(asker);

    const ParameterDiff diff = parameter_diff::compare(file, [&](const QString &address) -> std::optional<OscArgs> {
        const auto found = questions.answers.constFind(address);
        if (found == questions.answers.cend())
            return std::nullopt;
        return *found;
    });
    for (const ParameterDiffRow *row : diff.rowsToSend())
        out << parameter_diff::diffLine(*row) << '\n';
    out << diff.summary() << Qt::endl;
    co_return ctl_exit::ok;
}
