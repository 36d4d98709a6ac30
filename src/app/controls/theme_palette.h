#pragma once
// The one palette of the application: every colour a painter, style sheet or QPalette uses is named
// here by its role. Near-equal greys of different controls are kept apart on purpose (each is what
// that control has always shown); change a value here and every screen that uses the role follows.

#include <QColor>
#include <QString>

#include <array>

namespace theme {

// A colour written as 0xRRGGBB (opaque) or 0xAARRGGBB, kept constexpr so roles can alias each other.
constexpr QColor rgb(unsigned hex)
{
    return QColor(int((hex >> 16) & 0xFF), int((hex >> 8) & 0xFF), int(hex & 0xFF));
}
constexpr QColor argb(unsigned hex)
{
    return QColor(int((hex >> 16) & 0xFF), int((hex >> 8) & 0xFF), int(hex & 0xFF), int(hex >> 24));
}

// The same colour at another opacity (0..255): veils, rims and glows made from a palette colour or
// from plain black and white.
inline QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// A colour as a style sheet writes it: #rrggbb when opaque, else rgba(r, g, b, a).
inline QString css(const QColor &colour)
{
    if (colour.alpha() == 255)
        return colour.name();
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

// A style sheet's text colour rule: "color: #rrggbb;".
inline QString colorRule(const QColor &colour)
{
    return QStringLiteral("color: %1;").arg(css(colour));
}

// Accent: the amber that marks values, focus, progress, the chosen item and the product mark.
inline constexpr QColor accent = rgb(0xF0B830);
// The firmware progress fill: a hotter amber so a long transfer reads from across the room.
inline constexpr QColor accentVivid = rgb(0xFFC400);
// The lamp yellow of what is switched on or chosen: a lit checkbox, the current rail page, the current
// menu row, the frame of the knob's number editor.
inline constexpr QColor lit = rgb(0xFFF176);
inline constexpr QColor litEdge = rgb(0xD9B93A); // the rim of a lit checkbox lamp
inline constexpr QColor lampOffHovered = rgb(0x26262B); // an unlit checkbox lamp under the mouse
// Ink drawn on an accent fill: selected text in fields, the default dialog button, the panel's mark,
// the letter on an asset-type badge.
inline constexpr QColor inkOnAccent = rgb(0x1E1E22);
inline constexpr QColor textSelection = rgb(0x6A5A2A); // selected text in a multi-line field

// Page tints: the rail colours each page's icon by what it drives.
inline constexpr QColor neutralTint = rgb(0xD6D3CC);
inline constexpr QColor sendTint = rgb(0xE2B85A);   // the outputs
inline constexpr QColor returnTint = rgb(0x7FB2E5); // the input

// Asset types on the Files page: the badge in the table and the segment in the storage bar.
inline constexpr QColor assetFont = rgb(0xE2B85A);
inline constexpr QColor assetSprite = rgb(0x7FB2E5);
inline constexpr QColor assetPreset = rgb(0x8FCB8F);
inline constexpr QColor storageFree = rgb(0x3A3A40);

// Errors and outcomes.
inline constexpr QColor errorRed = rgb(0xE5484D);    // a delete action, a refused file on the Files page
inline constexpr QColor alertRose = rgb(0xE5687D);   // the error alert and the frame of a page that failed
inline constexpr QColor errorViewText = rgb(0xF3C4CC); // the message inside a failed page's frame
inline constexpr QColor dangerText = rgb(0xFF8A9A);  // the confirm button of a destructive question
inline constexpr QColor toggleOn = rgb(0xFF6B6B);    // a bound toggle that is on
inline constexpr QColor formError = rgb(0xE46F86);   // a form field's error line, and its label while in error
// The card notice after a long job (drawn opaque), and the alert bar behind its message.
inline constexpr QColor noticeSuccess = rgb(0x1F6B3A);
inline constexpr QColor noticeFailure = rgb(0xA3272B);
inline constexpr QColor noticeNeutral = rgb(0x242428);

// Surfaces, from the deepest well to the lightest raised face.
inline constexpr QColor surface = rgb(0x26262A);     // the window and every page's background
inline constexpr QColor well = rgb(0x151518);        // input wells: the drag bar, dialog fields
inline constexpr QColor noteFace = rgb(0x19191C);    // the boxed note in the set-up guide
inline constexpr QColor fieldFace = rgb(0x202024);   // a bound multi-line text field
inline constexpr QColor valueFrame = rgb(0x222226);  // a bound value label's frame
inline constexpr QColor cardFace = rgb(0x1E1E22);    // the dark grid card; the list under the address field
inline constexpr QColor addressBox = rgb(0x242428);  // the inset box of the address field
inline constexpr QColor trackWell = rgb(0x242427);   // the progress bar's track; a chosen rail page's inset
inline constexpr QColor railFace = rgb(0x2B2B2F);    // the navigation rail
inline constexpr QColor panelFace = rgb(0x2A2A2C);   // the inset panel a card groups controls in
inline constexpr QColor raisedCard = rgb(0x323236);  // the raised neumorphic card
inline constexpr QColor aboutCard = rgb(0x2B2B2F);   // the about card, a shade darker than the others
inline constexpr QColor controlFace = rgb(0x2E2E33); // toggles, menus, the transfer strip, dialog buttons
inline constexpr QColor litOverlayText = rgb(0x454548); // letters cut out of the lit material
inline constexpr QColor scrim = argb(0xB8101013); // the veil over the pages while no device is connected
inline constexpr QColor lockoutVeil = argb(0x9C3A3A3E); // the grey cover over a send page the device has disabled

// Borders and dividers.
inline constexpr QColor border = rgb(0x3C3C42);
inline constexpr QColor listSelection = rgb(0x34343A); // a chosen suggestion; a hovered tool button
inline constexpr QColor toolPressed = rgb(0x1A1A1D);

// Text, brightest first.
inline constexpr QColor textBright = rgb(0xF2F2F2);    // values, field text
inline constexpr QColor textPrimary = rgb(0xE6E6EA);   // control text, menus, messages, bright marks
inline constexpr QColor textLabel = rgb(0xD2D2D4);     // labels, dialog text, plain glyphs
inline constexpr QColor textBody = rgb(0xC8C8CE);      // body copy and hints
inline constexpr QColor textMuted = rgb(0xACACB2);     // captions, panel titles, secondary icons
inline constexpr QColor textDim = rgb(0x9A9AA2);       // an off toggle's word, dim log columns
inline constexpr QColor textQuiet = rgb(0x8E8E96);     // gallery section notes, an idle preset icon
inline constexpr QColor neutralMark = rgb(0x8A8A92);   // chevrons, hover outlines, the middle slider mark
inline constexpr QColor textDisabled = rgb(0x74747C);
inline constexpr QColor textOnLight = rgb(0x1A1A1A);   // on a bright selected button
inline constexpr QColor textOnDark = rgb(0xF5F5F8);    // on a dark selected button
inline constexpr QColor textWarmDim = rgb(0x8C8A86);   // the firmware caption; placeholder and disabled text

// The application's QPalette: what plain Qt widgets (menus, tooltips, message boxes) inherit.
namespace qt {
inline constexpr QColor window = surface;
inline constexpr QColor base = rgb(0x1E1E21);
inline constexpr QColor text = rgb(0xE8E6E1);
inline constexpr QColor placeholder = textWarmDim; // also disabled text
inline constexpr QColor button = rgb(0x323236);
inline constexpr QColor toolTip = rgb(0x3A3A3F);
inline constexpr QColor highlightedText = rgb(0x1B1C20);
} // namespace qt

// The Files page's warm greys: table text, column titles and the storage legend.
namespace files {
inline constexpr QColor text = rgb(0xD6D3CC);
inline constexpr QColor dimText = rgb(0x9A978F);
inline constexpr QColor hoverText = rgb(0xEDEAE3);
} // namespace files

// The painted push button (AppButton).
namespace button {
inline constexpr QColor face = rgb(0x34343A);
inline constexpr QColor hoveredFace = rgb(0x3B3B42);
inline constexpr QColor disabledFace = rgb(0x2C2C31);
inline constexpr QColor selectedBase = rgb(0x3A3A3C); // mixed with the accent when selected
inline constexpr QColor selectedPlain = rgb(0x45454B);
} // namespace button

// The rows of the device picker.
namespace pickerRow {
inline constexpr QColor face = rgb(0x26262B);
inline constexpr QColor hovered = rgb(0x303036);
inline constexpr QColor pressed = rgb(0x1B1B1F);
} // namespace pickerRow

// Dropdowns: the closed field and the open menu.
namespace dropdown {
inline constexpr QColor face = rgb(0x2A2A2E);
inline constexpr QColor hoveredFace = rgb(0x313136);
inline constexpr QColor menuFace = rgb(0x35353B);
} // namespace dropdown

// The slider and the scroll bar handle.
namespace slider {
inline constexpr QColor slot = rgb(0x1C1C20);
inline constexpr QColor mark = rgb(0x5A5A62);
inline constexpr QColor thumb = rgb(0x4A4A52);
} // namespace slider

// The rotary knob: its face, the number strip, the drag overlay.
namespace knob {
inline constexpr QColor body = rgb(0x3A3A40);
inline constexpr QColor well = rgb(0x19191C);
inline constexpr QColor notch = rgb(0x9C9CA4);
inline constexpr QColor digits = rgb(0xBDBDBD);
inline constexpr QColor padding = rgb(0x616161); // the leading zeros before the digits
inline constexpr QColor label = rgb(0x9E9E9E);
inline constexpr QColor overlay = rgb(0x232327); // the drag background and the copy strip
} // namespace knob

// The OSC log page.
namespace oscLog {
inline constexpr QColor background = rgb(0x232327);
inline constexpr QColor rowAlternate = rgb(0x26262B);
inline constexpr QColor rowHover = rgb(0x303036);
inline constexpr QColor cellHover = rgb(0x3A3A41);
inline constexpr QColor groupStrip = rgb(0x2E2E34);
inline constexpr QColor divider = rgb(0x34343A);
inline constexpr QColor well = rgb(0x2A2A2E);
inline constexpr QColor headerFace = rgb(0x2A2A2F);
inline constexpr QColor menuEdge = rgb(0x45454C);
inline constexpr QColor pillFace = argb(0xF03A3A41); // the "new messages" pill
inline constexpr QColor pillHover = argb(0xF0474750);
inline constexpr QColor ok = rgb(0x4CC77A);
inline constexpr QColor error = rgb(0xE5574F); // ERROR in red
inline constexpr QColor fail = rgb(0xF2CB45);  // FAIL in yellow
inline constexpr QColor received = rgb(0x6FB4F0);
inline constexpr QColor sent = accent;
} // namespace oscLog

// The curve editor: its plot, the four channel curves, the grade flags and the posterize column.
namespace lutEditor {
inline constexpr QColor plotFace = rgb(0x18181B);
inline constexpr QColor gridFine = argb(0x12FFFFFF);   // every 0.05
inline constexpr QColor gridStrong = argb(0x2EFFFFFF); // every 0.2
inline constexpr QColor curveY = rgb(0xF2F2F2);
inline constexpr QColor curveR = rgb(0xE5484D);
inline constexpr QColor curveG = rgb(0x4CC77A);
inline constexpr QColor curveB = rgb(0x5B9BF0);
inline constexpr QColor pointRim = rgb(0x18181B);      // around each dot, so it reads over its curve
inline constexpr QColor shadowZone = rgb(0x7FB2E5);    // the shadows boundary and its flags
inline constexpr QColor midZone = rgb(0xE2B85A);       // the midtones boundary and its flags
inline constexpr QColor guide = argb(0x73FFFFFF);      // dotted, from a point to the column
inline constexpr QColor thresholdLine = accent;        // a region boundary across the column
inline constexpr QColor editedOutline = lit;           // the region the dialog edits
inline constexpr QColor checkerDark = rgb(0x1C1C20);   // "Original": the picture shows through
inline constexpr QColor checkerLight = rgb(0x2C2C31);
inline constexpr QColor zebraStripe = argb(0x80000000); // black at half opacity
inline constexpr QColor posterizeOn = accent;          // the Posterize button's fill while on
inline constexpr QColor buttonFace = rgb(0x2E2E33);
inline constexpr QColor buttonSelected = rgb(0x45454B);
inline constexpr QColor buttonGlyph = rgb(0xC8C8CE);
inline constexpr QColor linkHint = accent;             // the link button while a refused tap is shown
inline constexpr QColor popupRowHover = rgb(0x45454B);
} // namespace lutEditor

// The sprite panel's palette swatches: the checkerboard an entry's opacity shows through, the
// swatch rim, and the violet frame of the entry being colour-cycled.
namespace spritePalette {
inline constexpr QColor checkerDark = rgb(0x1C1C20);
inline constexpr QColor checkerLight = rgb(0x3A3A40);
inline constexpr QColor rim = rgb(0x45454B);
inline constexpr QColor copper = rgb(0xA070F0);
} // namespace spritePalette

// The device's diagnostics report on the Setup page: the well it sits in, its base text, and the
// terminal's eight colours (black, red, green, yellow, blue, magenta, cyan, white), normal for
// codes 30..37 and bright for 90..97.
namespace diagnostics {
inline constexpr QColor well = rgb(0x16171B);
inline constexpr QColor text = rgb(0xCBCDD3);
inline constexpr QColor waiting = textQuiet; // "Waiting for device…"
inline constexpr std::array<QColor, 8> normal{rgb(0x5C6370), rgb(0xE06C75), rgb(0x98C379), rgb(0xE5C07B),
                                              rgb(0x61AFEF), rgb(0xC678DD), rgb(0x56B6C2), rgb(0xCBCDD3)};
inline constexpr std::array<QColor, 8> bright{rgb(0x7F8694), rgb(0xFF7B86), rgb(0xB5E08F), rgb(0xF5D08C),
                                              rgb(0x7CC2FF), rgb(0xD68BF0), rgb(0x6FD3DF), rgb(0xF0F1F5)};
} // namespace diagnostics

// The control gallery's sample surfaces.
// Format tiles: what a video port reports, the flash of a changed line, a missing signal.
namespace formatTile {
inline constexpr QColor well = rgb(0x19191C);
inline constexpr QColor text = rgb(0x72D98A);         // the format lines
inline constexpr QColor changed = rgb(0xFFE45C);      // a line just changed, fading to text
inline constexpr QColor disconnected = rgb(0xE5687D); // "Disconnected", "SYNC" while not valid
inline constexpr QColor glyphOff = rgb(0x5C5C64);     // the connector without a link
inline constexpr QColor selectedFrame = rgb(0xFFFFFF);
} // namespace formatTile

// The system overview: its section boxes tinted by what they hold, and the signal arrows.
namespace overview {
inline constexpr QColor inputs = rgb(0xFFFFFF);
inline constexpr QColor sends = argb(0xFFF8BA00);
inline constexpr QColor outputs = argb(0xFF49A0F8); // out and return
inline constexpr QColor arrow = rgb(0xE6E6EA);
} // namespace overview

// The mixer: the A and B groups of a send's cells, the flash of a refused crossfade, the tint of a
// layer cell and the frame of a send's own cell.
namespace mixer {
inline constexpr QColor groupA = argb(0xFF5B8DEF);
inline constexpr QColor groupB = argb(0xFFEF7B5B);
inline constexpr QColor flash = argb(0xFFFFF176);
inline constexpr QColor buttonFace = rgb(0x232327);    // an A/B button of another group
inline constexpr QColor buttonText = rgb(0x8E8E96);
inline constexpr QColor buttonOutline = rgb(0x5A5A62);
inline constexpr QColor layerTint = argb(0x14F8BA00);  // faint amber under a cell's layer controls
inline constexpr QColor ownCellFrame = argb(0x66FFFFFF); // the send's own cell, its source selector
inline constexpr QColor heading = rgb(0xACACB2);
} // namespace mixer

namespace gallery {
inline constexpr QColor raisedSample = rgb(0x35353A);
inline constexpr QColor tileSample = rgb(0x333338);
} // namespace gallery


// The shape canvas: the 16:9 frame, the picture's outline and fill, the handles, and the text and
// sprite boxes drawn over it.
namespace shapeCanvas {
inline constexpr QColor frameFace = rgb(0x1C1C21);
inline constexpr QColor frameGrid = argb(0x14FFFFFF);
inline constexpr QColor frameBorder = argb(0x38FFFFFF);
inline constexpr QColor outerOutline = argb(0x66FFFFFF); // the uncropped picture, keystone and shear included
inline constexpr QColor pictureFill = argb(0x1AF0B830);  // the picture as the device will place it
inline constexpr QColor pictureHatch = argb(0x2EF0B830);
inline constexpr QColor pictureOutline = accent;
inline constexpr QColor innerLine = argb(0x59F0B830);    // thirds, or the LUT preview's grid
inline constexpr QColor handle = rgb(0xECECEF);
inline constexpr QColor handleActive = accent;
inline constexpr QColor handleRim = rgb(0x141417);
inline constexpr QColor meshLine = argb(0x8C7CC2FF);
inline constexpr QColor mesh = rgb(0x7CC2FF);
inline constexpr QColor lens = rgb(0xD68BF0);
inline constexpr QColor textBox = rgb(0x56B6C2);
inline constexpr QColor spriteBox = rgb(0x98C379);
inline constexpr QColor boxFill = argb(0x22FFFFFF);
inline constexpr QColor selectedBox = accent;
inline constexpr QColor label = rgb(0xF0F1F5);
inline constexpr QColor headerTitle = rgb(0x9A9AA3);
} // namespace shapeCanvas


// The colour field drawn on send 1's shape canvas: its cells' lines, the points and the selected
// point's reach.
namespace colorField {
inline constexpr QColor cellLine = argb(0x1FFFFFFF);
inline constexpr QColor pointRim = rgb(0x141417);
inline constexpr QColor falloffRing = argb(0xB3FFFFFF);
} // namespace colorField

// The analog format's primary wheels: where a primary would make the colour matrix dangerous, the
// outline of in-range gains, the primaries' gain read-outs, and the condition-number badge's levels.
namespace analogFormat {
inline constexpr QColor dangerFill = argb(0xB3FFFFFF);   // white at 70 %
inline constexpr QColor dangerHatch = rgb(0xE5484D);
inline constexpr QColor dangerContour = rgb(0x8B1A1F);
inline constexpr QColor gamutOutline = rgb(0xFFB020);
inline constexpr QColor gainRed = rgb(0xE5484D);
inline constexpr QColor gainGreen = rgb(0x4CC77A);
inline constexpr QColor gainBlue = rgb(0x5B9BF0);
inline constexpr QColor kappaGood = rgb(0x4CC77A);
inline constexpr QColor kappaCaution = rgb(0xF2CB45);
inline constexpr QColor kappaDanger = rgb(0xE5484D);
inline constexpr QColor badgeFace = argb(0xEB1E1E22);
inline constexpr QColor badgeEdge = argb(0x40FFFFFF);
inline constexpr QColor badgeTrack = rgb(0x2E2E33);
inline constexpr QColor badgeNotch = argb(0xB3FFFFFF);
} // namespace analogFormat

} // namespace theme
