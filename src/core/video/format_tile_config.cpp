/*
 * Builds the three fixed tile configurations from the protocol's addresses and fixed texts. Each
 * function fills a default FormatTileConfig and sets only the fields its tile shows, so the rest
 * keep their defaults: no link, no glyph, no sync flag, and a signal that is always present.
 */
#include "format_tile_config.h"

#include "video_format_protocol.h"

using namespace video_format_protocol;

FormatTileConfig analogSendTileConfig(int send)
{
    FormatTileConfig c;
    // The tag is the send's number as decimal text, so send 2 shows "2".
    c.tag = QString::number(send);
    c.resolution = {kAnalogResolution};
    c.framerate = {kAnalogFramerate};
    c.bitDepth = {QStringLiteral("10")};
    c.colorspace = {kAnalogColorspace};
    c.subsampling = {QStringLiteral("4:4:4")};
    c.link = sendHdmiConnectedAddress(send);
    c.showGlyph = true;
    c.interlaced = kAnalogInterlaced;
    return c;
}

FormatTileConfig returnTileConfig()
{
    FormatTileConfig c;
    c.tag = QStringLiteral("R");
    c.resolution = {kAnalogResolution};
    c.framerate = {kAnalogFramerate};
    c.bitDepth = {QStringLiteral("12")};
    c.colorspace = {kAnalogColorspace};
    c.subsampling = {QStringLiteral("4:4:4")};
    c.interlaced = kAnalogInterlaced;
    // Only the return has a sync-valid flag; it shows no glyph and has no link.
    c.valid = kReturnSourceValid;
    return c;
}

FormatTileConfig hdmiOutTileConfig()
{
    FormatTileConfig c;
    c.tag = QStringLiteral("O");
    c.resolution = {kOutputResolution};
    c.framerate = {kOutputFramerate};
    c.bitDepth = {kOutputBitDepth};
    c.colorspace = {kOutputColorspace};
    c.subsampling = {kOutputSubsampling};
    c.connected = FormatField{kOutputConnected};
    c.showGlyph = true;
    return c;
}
