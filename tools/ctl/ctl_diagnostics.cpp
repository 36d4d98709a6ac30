#include "ctl_diagnostics.h"

#include "diagnostics/ansi_text.h"
#include "diagnostics/diagnostics_feed.h"
#include "support/one_shot.h"

#include <QStringDecoder>

namespace {

const QString kRaw = QStringLiteral("--raw");

// The report holds one character per byte the device sent. Printed, the bytes should go out as they
// came, which for UTF-8 text means decoding them; text that is not UTF-8 stays as it is.
QString asDeviceText(const QString &report)
{
    for (QChar c : report) {
        if (c.unicode() > 0xFF)
            return report;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8(report.toLatin1());
    return utf8.hasError() ? report : decoded;
}

} // namespace

QString diagnosticsUsage()
{
    return QStringLiteral("  diagnostics [--raw]     print the device's status report (colours kept on a terminal or\n"
                          "                          with --raw, removed otherwise)\n");
}

bool diagnosticsOperandsFit(const QStringList &operands)
{
    return operands.isEmpty() || operands == QStringList{kRaw};
}

QCoro::Task<int> runDiagnosticsCommand(Network &network, OscRegistry &registry, QStringList operands, bool outIsTerminal,
                                       std::chrono::milliseconds wait, QTextStream &out, QTextStream &err)
{
    DiagnosticsFeed feed(network, registry);
    OneShot complete;
    QObject::connect(&feed, &DiagnosticsFeed::reportChanged, &complete, [&complete] { complete.fire(); });
    feed.requestReport();
    if (!co_await complete.wait(wait)) {
        err << "delvoctl: no complete diagnostics report within " << double(wait.count()) / 1000 << " s" << Qt::endl;
        co_return ctl_exit::noDevice;
    }
    const bool keepColours = outIsTerminal || operands.contains(kRaw);
    const QString report = asDeviceText(keepColours ? feed.report() : ansi::plainText(feed.report()));
    out << report;
    if (!report.endsWith(u'\n'))
        out << '\n';
    out.flush();
    co_return ctl_exit::ok;
}
