/*
 * Registers the two bundled font faces once and builds QFonts from them at pixel sizes, with
 * hinting turned off.
 */
#include "app_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace app_fonts {

namespace {

bool addFace(const QString &resource, const QString &expectedFamily)
{
    // A face counts as loaded only when Qt accepted the file and lists the expected family name
    // for it.
    const int id = QFontDatabase::addApplicationFont(resource);
    return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(expectedFamily);
}

} // namespace

bool load()
{
    // The static local means the faces are added on the first call only, and the result is cached
    // even when it is false; && skips the mono face when the UI face fails.
    static const bool loaded = addFace(QStringLiteral(":/fonts/DelvoDin.ttf"), kUiFamily)
                               && addFace(QStringLiteral(":/fonts/DelvoMono.otf"), kMonoFamily);
    return loaded;
}

QFont ui(qreal pixelSize, int weight)
{
    load();
    QFont font(kUiFamily);
    // The size is rounded and never drops below 1 pixel: 0.4 gives 1 and 13.6 gives 14.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont mono(qreal pixelSize, int weight)
{
    load();
    QFont font;
    font.setFamilies({kMonoFamily, QStringLiteral("Courier New"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace app_fonts
