/*
 * Accepts two kinds of value that the device stores without reporting them: the colour-field cells
 * grid and the copper value of text regions. A message of either kind counts as handled even when
 * it is malformed or has no arguments, so the store never answers or reports these addresses;
 * malformed values are only logged.
 */
#include "send_only_values_service.h"

#include "sends/color_field_protocol.h"
#include "sends/text_protocol.h"
#include "sim_device.h"

#include <QRegularExpression>

#include <cstdio>

using namespace color_field_protocol;

namespace {

bool isCopper(const QString &address)
{
    // The address must be "/send/<digits>/" followed by kTextSegment, "/region/<digits>/" and
    // kCopper, with nothing after it.
    static const QRegularExpression pattern(QStringLiteral("^/send/\\d+/") + text_protocol::kTextSegment +
                                            QStringLiteral("/region/\\d+/") + text_protocol::kCopper + QLatin1Char('$'));
    return pattern.match(address).hasMatch();
}

void ignored(const QString &address, const char *why)
{
    std::fprintf(stderr, "delvo-sim: %s ignored: %s\n", qPrintable(address), why);
}

} // namespace

bool SendOnlyValuesService::handle(const OscMessage &message)
{
    if (message.address == kCells) {
        _takeCells(message.args);
        return true;
    }
    // A copper message without arguments is neither stored nor answered; any other shape than one
    // int is logged and dropped.
    if (isCopper(message.address)) {
        if (message.args.size() == 1 && message.args.front().isInt())
            _device.setValue(message.address, message.args);
        else if (!message.args.isEmpty())
            ignored(message.address, "expected one int");
        return true;
    }
    return false;
}

void SendOnlyValuesService::_takeCells(const OscArgs &args)
{
    // The grid is stored only when the column and row counts match kColumns and kRows and the blob
    // holds exactly kCellsBlobBytes; otherwise the previous grid stays.
    const bool wellFormed = args.size() == 3 && args[0].isInt() && args[0].toInt() == kColumns && args[1].isInt() &&
                            args[1].toInt() == kRows && args[2].bytesIf() && args[2].bytesIf()->size() == kCellsBlobBytes;
    if (!wellFormed) {
        ignored(kCells, "expected int 20, int 11 and a blob of 1320 bytes");
        return;
    }
    _device.setValue(kCells, args);
}
