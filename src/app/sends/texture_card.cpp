/*
 * Builds the texture card as one column holding the texture and glitch stages, plus a rect copy
 * panel on send 1 only, and makes the card's reset action run the glitch reset for the send named
 * by the enclosing segments.
 */
#include "texture_card.h"

#include "rect_copy_panel.h"
#include "send_glitch.h"
#include "send_texture.h"

#include "binding/osc_path_segment.h"
#include "controls/grid/card_column.h"
#include "sends/glitch_reset.h"
#include "shell/app_context.h"

TextureCard::TextureCard(int sendNumber, AppContext &context, QWidget *parent)
    : LabeledCard(QStringLiteral("Texture"), nullptr, parent),
      _context(context),
      _texture(new SendTexture),
      _glitch(new SendGlitch)
{
    setPresetPath(QStringLiteral("texture"));
    setResetCallback([this] { resetGlitch(); });
    auto *body = new CardColumn;
    body->addCard(_texture);
    body->addCard(_glitch);
    if (sendNumber == 1) {
        _rectCopy = new RectCopyPanel;
        body->addCard(_rectCopy);
    }
    setContent(body);
}

// The send's path comes from the segments around the card, so the reset names the send it shows.
void TextureCard::resetGlitch()
{
    const QString sendPath = OscPathSegment::resolveAddress(this);
    if (sendPath.isEmpty())
        return;
    applyGlitchReset(glitchResetSteps(sendPath), _context.network(), _context.registry());
}
