#pragma once
// The "Text" tab of a send's shape panel: one text region at a time, chosen by tabs, with its
// layer, text, font, tracking and leading, colour, copper and alpha, and position, each bound to
// the region's address. It follows the panel's shared selection, so a text box picked on the
// canvas opens here, and closes the tabs of regions a sprite holds. Place it inside its send's
// segment (send/<n>).

#include <QPointer>
#include <QWidget>

#include <memory>

class AppContext;
class FontCatalog;
class FontControls;
class PageProgressHost;
class QHBoxLayout;
class QVBoxLayout;
class RegionTabs;
class ShapeSelection;
class TextLayerDropdown;

class SendText : public QWidget {
    Q_OBJECT
public:
    // fontCatalog: the process-wide one when none is given.
    SendText(AppContext &context, ShapeSelection &selection, QWidget *parent = nullptr, FontCatalog *fontCatalog = nullptr);
    ~SendText() override;

    int region() const { return _region; }
    RegionTabs *tabs() const { return _tabs; }
    // The controls of the region shown now (rebuilt for every region).
    QWidget *regionBody() const { return _body; }
    TextLayerDropdown *layerDropdown() const { return _layer; }
    FontControls *fontControls() const { return _font; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _start();
    void _followSelection();
    void _showClosedTabs();
    void _tap(int region);
    void _showRegion(int region);
    QWidget *_buildBody();
    QWidget *_inRegion(QWidget *content) const;
    void _uploadFont();

    AppContext &_context;
    QPointer<ShapeSelection> _selection;
    FontCatalog &_catalog;
    std::shared_ptr<PageProgressHost> _progress;
    int _region = 1;
    bool _shown = false;
    bool _started = false;

    RegionTabs *_tabs;
    QHBoxLayout *_header;
    QVBoxLayout *_column;
    QWidget *_layerHolder = nullptr;
    TextLayerDropdown *_layer = nullptr;
    QWidget *_body = nullptr;
    FontControls *_font = nullptr;
};
