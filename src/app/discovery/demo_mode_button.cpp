/*
 * A themed button with one action: asking discovery to enter demo mode. The lambda holds discovery
 * by reference.
 */
#include "demo_mode_button.h"

#include "connection_glyphs.h"

#include "controls/theme_palette.h"
#include "discovery/delvo_discovery.h"

DemoModeButton::DemoModeButton(DelvoDiscovery &discovery, QWidget *parent) : AppButton(parent)
{
    setIcon(connection_glyphs::icon(ConnectionGlyph::play, theme::accent));
    setLabel(QStringLiteral("Explore in demo mode"));
    setAction([&discovery] { discovery.enterDemoMode(); });
}
