#pragma once
// The posterize settings the curve editor holds for the device: on or off, each region's pattern and
// colour, and the zebra's width and repeat. The thresholds are not stored: they are the levels of
// the master curve's interior points, so moving a point moves a region boundary.

#include "poster_protocol.h"

#include "colour/curve_slots.h"
#include "link/osc_value.h"

#include <array>
#include <optional>
#include <vector>

class PosterState {
public:
    PosterState();

    // The y of every curve point strictly between 0 and 1, ascending; the lowest kThresholdCount
    // when there are more (the device has no more).
    static std::vector<double> thresholds(const CurveSlots &master);
    // The region a level 0..1 falls in: the first whose upper bound it does not exceed.
    static int regionAt(double level, const std::vector<double> &thresholds);
    // The 8-bit code of a threshold as the device takes it.
    static int thresholdCode(double level);

    bool enabled() const { return _enabled; }
    void setEnabled(bool on) { _enabled = on; }

    int regionType(int region) const { return _types[size_t(region)]; }
    std::optional<quint32> storedColour(int region) const { return _colours[size_t(region)]; }
    // Region of thresholdCount + 1 on a ramp from black to white (white with no threshold), 0xRRGGBB.
    static quint32 greyColour(int region, int thresholdCount);

    // The stored colour, else the grey ramp.
    quint32 regionColour(int region, int thresholdCount) const;
    void setRegionType(int region, int type) { _types[size_t(region)] = type; }
    void setRegionColour(int region, quint32 rgb) { _colours[size_t(region)] = rgb & poster_protocol::kColourMask; }

    int zebraWidth() const { return _zebraWidth; }
    int zebraRepeat() const { return _zebraRepeat; }
    void setZebra(qint64 width, qint64 repeat); // each clamped to 0..kZebraMax

    // The region the dialog edits (outlined in the column), or none.
    std::optional<int> editedRegion() const { return _edited; }
    void setEditedRegion(std::optional<int> region) { _edited = region; }

    // Everything the device needs, in the order it takes it: domain, comp, every threshold (unused
    // ones at the top code), every band (unused ones repeat the last region), zebra, enable.
    QList<OscMessage> pushMessages(const std::vector<double> &thresholds) const;
    // One band: region (0..15) with the style of region min(region, thresholdCount).
    OscMessage bandMessage(int region, int thresholdCount) const;
    OscMessage zebraMessage() const;

    // From the device. False, changing nothing, for missing or non-integer arguments or an index
    // outside the regions.
    bool receiveEnable(const OscArgs &args);
    bool receiveBand(const OscArgs &args);
    bool receiveZebra(const OscArgs &args);

private:
    bool _enabled = false;
    std::array<int, poster_protocol::kRegionCount> _types;
    std::array<std::optional<quint32>, poster_protocol::kRegionCount> _colours{};
    int _zebraWidth = 2;
    int _zebraRepeat = 10;
    std::optional<int> _edited;
};
