#pragma once
// The "Texture" card of a send page: the texture stage, the glitch stage and, on send 1, the
// "Rect Copy" panel. Its presets live under "texture"; its reset also runs the glitch reset, which
// puts every glitch view at the device's reset state at once. Place it inside its send's segment.

#include "controls/cards/labeled_card.h"

class AppContext;
class RectCopyPanel;
class SendGlitch;
class SendTexture;

class TextureCard : public LabeledCard {
    Q_OBJECT
public:
    TextureCard(int sendNumber, AppContext &context, QWidget *parent = nullptr);

    SendTexture *texture() const { return _texture; }
    SendGlitch *glitch() const { return _glitch; }
    RectCopyPanel *rectCopy() const { return _rectCopy; } // none but on send 1

    // The glitch reset of this card's send, as the reset action runs it.
    void resetGlitch();

private:
    AppContext &_context;
    SendTexture *_texture;
    SendGlitch *_glitch;
    RectCopyPanel *_rectCopy = nullptr;
};
