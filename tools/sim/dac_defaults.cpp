/*
 * Adds one default per DAC control per send, using each control's initial arguments. The two
 * measured counters are the exception: they start at the nominal 1080p line and frame lengths that
 * DacCounters later jitters around.
 */
#include "dac_defaults.h"

#include "dac/dac_protocol.h"
#include "dac/dac_tables.h"

void addDacDefaults(std::vector<DefaultParameter> &table, int sendCount)
{
    const QList<dac_tables::Control> controls = dac_tables::allControls();
    for (int n = 1; n <= sendCount; ++n) {
        const QString base = dac_protocol::base(n) + QLatin1Char('/');
        for (const dac_tables::Control &control : controls) {
            OscArgs value = control.initialArgs();
            // The counters' addresses match those DacCounters writes, so their defaults and
            // measurements share entries.
            if (control.segment == dac_protocol::kPixelCount)
                value = {kSimPixelsPerLine};
            else if (control.segment == dac_protocol::kLineCount)
                value = {kSimLinesPerFrame};
            table.push_back({base + control.segment, value});
        }
    }
}
