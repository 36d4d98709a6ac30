/*
 * Appends the analog decoder's start-up values to the default parameter table, one entry per
 * address with its argument list; the two window entries take four zeros each and the gain three
 * equal values.
 */
#include "adv_defaults.h"

#include "adc/adc_protocol.h"

void addAdvDefaults(std::vector<DefaultParameter> &table)
{
    using namespace adc_protocol;
    table.push_back({kDeWindow, {0, 0, 0, 0}});
    table.push_back({kSyncWindow, {0, 0, 0, 0}});
    table.push_back({kHOffset, {0}});
    table.push_back({kVOffset, {0}});
    table.push_back({kPhase, {0}});
    table.push_back({kDll, {0}});
    table.push_back({kAaEnable, {kAaEnableOff}});
    table.push_back({kAaBandwidth, {0}});
    table.push_back({kAgcEnable, {1}});
    // The device holds the gains doubled: 2.0 is unity.
    const double unity = kGainShownDefault * kGainDeviceScale;
    table.push_back({kAgcGain, {unity, unity, unity}});
}
