#include "demo_mode_button.h"

#include "connection_glyphs.h"

#include "discovery/delvo_discovery.h"

DemoModeButton::DemoModeButton(DelvoDiscovery &discovery, QWidget *parent) : AppButton(parent)
{
    setIcon(connection_glyphs::icon(ConnectionGlyph::play, QColor(0xFFF0B830)));
    setLabel(QStringLiteral("Explore in demo mode"));
    setAction([&discovery] { discovery.enterDemoMode(); });
}
