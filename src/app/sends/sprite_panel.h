#pragma once
// The "Sprites" tab of a send's shape panel: places the device's sprites into the send's sprite
// regions 2-4, shows and hides them, moves and scales them, and edits their palettes live, saving
// a palette to the device when its editor closes. What each region holds lives in the process-wide
// SpriteRegionTable, so closing and reopening the tab finds it as it was. It follows the shared
// ShapeSelection: a region holding text cannot take a sprite, and a sprite box tapped on the
// canvas selects its region here.

#include "sprite_panel_timing.h"

#include "link/osc_value.h"
#include "registry/osc_listener.h"
#include "sends/sprite_palette.h"
#include "sends/sprite_region_table.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AppButton;
class AppContext;
class NeumorphicDropdown;
class PageProgressHost;
class PaletteColourDialog;
class Panel;
class RotaryKnob;
class ShapeSelection;
class SpriteChipRow;
class SpriteNameRequests;
class SpritePaletteSwatches;

class SpritePanel : public QWidget {
    Q_OBJECT
public:
    SpritePanel(AppContext &context, ShapeSelection &selection, QWidget *parent = nullptr);
    // table: the process-wide one when none is given.
    SpritePanel(AppContext &context, ShapeSelection &selection, SpritePanelTiming timing,
                SpriteRegionTable *table = nullptr, QWidget *parent = nullptr);
    ~SpritePanel() override;

    bool isStarted() const { return _started; }
    // A palette is being read or saved.
    bool isBusy() const { return _fetching || _saving > 0; }
    int send() const { return _send; }
    int region() const { return _region; }
    QStringList names() const;
    SpritePlacement placement() const;
    // The palette of the placed sprite, once read from the device.
    std::optional<SpritePalette> palette() const;

    SpriteChipRow *regionChips() const { return _regionChips; }
    NeumorphicDropdown *spriteMenu() const { return _spriteMenu; }
    AppButton *uploadButton() const { return _upload; }
    AppButton *showButton() const { return _show; }
    Panel *palettePanel() const { return _palettePanel; }
    SpritePaletteSwatches *swatches() const { return _swatches; }
    RotaryKnob *xKnob() const { return _x; }
    RotaryKnob *yKnob() const { return _y; }
    SpriteChipRow *scaleChips() const { return _scaleChips; }
    // The open colour editor, if any.
    PaletteColourDialog *colourDialog() const;

signals:
    // A palette save ended (saved or not).
    void paletteSaveFinished(bool saved);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _build();
    void _start();
    void _afterFirstFrame();
    void _refresh();
    void _listen(const QString &address, const char *operation, OscListener::Callback callback);
    void _onMove(const OscArgs &args);
    void _onConfigReset();
    void _onSelection();
    void _rebuild();

    void _selectRegion(int region);
    void _chooseSprite(int index);
    void _toggleShow();
    void _moveTo(std::optional<int> x, std::optional<int> y);
    void _chooseScale(int scale);
    void _sendShow(const SpritePlacement &p);

    void _editEntry(int entry);
    void _writeEntry(int entry, const std::function<void(SpritePalette &)> &write);
    void _toggleCopper(int entry);
    void _sendLivePalette();

    void _store(const SpritePlacement &p) { _table.setPlacement(_send, _region, p); }
    void _sendOsc(const QString &address, const OscArgs &args, bool echo);
    NorClient _nor() const;
    QCoro::Task<> _fetchPalette(int sprite);
    QCoro::Task<> _savePalette(int sprite, QByteArray palette);
    QCoro::Task<> _uploadSprite();

    AppContext &_context;
    ShapeSelection &_selection;
    SpritePanelTiming _timing;
    SpriteRegionTable &_table;
    SpriteNameRequests *_names;
    std::shared_ptr<PageProgressHost> _host;

    bool _started = false;
    bool _listening = false;
    int _send = 1;
    int _region;
    std::optional<SpritePalette> _palette;
    std::optional<int> _paletteSprite;
    bool _fetching = false;
    int _saving = 0;

    SpriteChipRow *_regionChips;
    NeumorphicDropdown *_spriteMenu;
    AppButton *_upload;
    AppButton *_show;
    Panel *_palettePanel;
    SpritePaletteSwatches *_swatches;
    RotaryKnob *_x;
    RotaryKnob *_y;
    SpriteChipRow *_scaleChips;
    QPointer<PaletteColourDialog> _dialog;
};
