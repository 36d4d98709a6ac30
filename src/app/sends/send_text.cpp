/*
 * Shows one text region's controls at a time and keeps that region in step with the panel's shared
 * shape selection. Both a tab tap and a text pick reach _showRegion, which deletes the old layer
 * dropdown and body and builds new ones inside the text and region path segments. The selection is
 * followed only after the first show, and tabs 2 and up close whenever a sprite holds their
 * region. A font upload runs as a coroutine that reloads the catalog when it succeeds.
 */
#include "send_text.h"

#include "font_controls.h"
#include "region_tabs.h"
#include "text_copper_toggle.h"
#include "text_layer_dropdown.h"

#include "assets/font_catalog.h"
#include "assets/font_upload_flow.h"
#include "assets/nor_client.h"
#include "assets/transfer_progress.h"
#include "binding/bound_knob_table.h"
#include "binding/osc_color_control.h"
#include "binding/osc_path_segment.h"
#include "binding/osc_text_field.h"
#include "controls/app_fonts.h"
#include "controls/cards/panel.h"
#include "controls/theme_palette.h"
#include "platform/platform_services.h"
#include "sends/shape_selection.h"
#include "sends/text_protocol.h"
#include "shell/app_context.h"
#include "support/detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr std::chrono::milliseconds kProgressNoticeMs{3000};
constexpr int kColorControlPx = 96;
constexpr int kSpacingPx = 10;
constexpr qreal kHeaderLabelPx = 13;
constexpr int kTextFieldHeightPx = 84; // three lines of overlay text

// The region's knobs: whole numbers shown, no snapping.
BoundKnobRow textKnob(const char *label, const QString &leaf, double min, double max, double initial)
{
    BoundKnobRow row;
    row.label = QString::fromLatin1(label);
    row.leaf = leaf;
    row.min = min;
    row.max = max;
    row.defaultValue = initial;
    row.format = QStringLiteral("%.0f");
    return row;
}

const BoundKnobRow kTracking = textKnob("Tracking", text_protocol::kTracking, -20, 40, 0);
const BoundKnobRow kLeading = textKnob("Leading", text_protocol::kLeading, -20, 60, 0);
const BoundKnobRow kAlpha = textKnob("Alpha", text_protocol::kAlpha, 0, 255, 255);
// Under the segment "pos".
const BoundKnobRow kPosX = textKnob("X", QStringLiteral("x"), 0, 3840, 100);
const BoundKnobRow kPosY = textKnob("Y", QStringLiteral("y"), 0, 2160, 100);

QHBoxLayout *row(QWidget *owner = nullptr)
{
    auto *layout = owner ? new QHBoxLayout(owner) : new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacingPx);
    return layout;
}

QWidget *panel(const QString &title, const QList<QWidget *> &controls)
{
    auto *content = new QWidget;
    QHBoxLayout *layout = row(content);
    for (QWidget *c : controls)
        layout->addWidget(c, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return new Panel(title, content);
}

} // namespace

SendText::SendText(AppContext &context, ShapeSelection &selection, QWidget *parent, FontCatalog *fontCatalog)
    : QWidget(parent), _context(context), _selection(&selection),
      _catalog(fontCatalog ? *fontCatalog : FontCatalog::instance()),
      _progress(std::make_shared<PageProgressHost>(this, kProgressNoticeMs))
{
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(kSpacingPx);

    // The header holds the label, the tabs and a stretch; each region's layer dropdown is appended
    // after the stretch, so it sits at the right.
    _header = row();
    auto *label = new QLabel(QStringLiteral("Region"));
    label->setFont(app_fonts::ui(kHeaderLabelPx));
    label->setStyleSheet(theme::colorRule(theme::textLabel));
    _header->addWidget(label);
    _tabs = new RegionTabs;
    _header->addWidget(_tabs);
    _header->addStretch(1);
    _column->addLayout(_header);
    connect(_tabs, &RegionTabs::tapped, this, &SendText::_tap);

    // Region 1 is built before the selection is consulted; until _start runs, selection changes
    // only refresh the closed tabs.
    _showRegion(1);
    _showClosedTabs();
    connect(&selection, &ShapeSelection::changed, this, &SendText::_followSelection);
}

SendText::~SendText() = default;

void SendText::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_shown)
        return;
    _shown = true;
    // Scheduled once in the widget's life; because _shown stays true, later shows do not schedule
    // it again.
    QTimer::singleShot(0, this, &SendText::_start); // after the first frame
}

void SendText::_start()
{
    _started = true;
    if (!_selection)
        return;
    // A non-text selection is replaced by this page's region. A text selection is adopted instead,
    // so a text box picked before the tab opened is the one shown.
    if (_selection->kind() != ShapeSel::text)
        _selection->select(ShapeSel::text, _region);
    else
        _showRegion(_selection->index());
}

void SendText::_followSelection()
{
    _showClosedTabs();
    if (!_started || !_selection)
        return;
    // Only a text selection of a different region moves the page; sprite and empty selections
    // leave it as it is.
    if (_selection->kind() == ShapeSel::text && _selection->index() != _region)
        _showRegion(_selection->index());
}

void SendText::_showClosedTabs()
{
    if (!_selection)
        return;
    for (int r = 2; r <= text_protocol::kRegions; ++r)
        _tabs->setClosed(r, _selection->hasSprite(r));
}

void SendText::_tap(int region)
{
    // The page changes first, so a changed signal from select finds _region already equal to the
    // index and rebuilds nothing.
    _showRegion(region);
    if (_selection)
        _selection->select(ShapeSel::text, region);
}

// Every control of the region is made anew, so each binds to the new region's addresses.
void SendText::_showRegion(int region)
{
    // Out-of-range regions are ignored, and so is the region already shown. The _body test lets
    // the constructor's first call build region 1, although _region already starts at 1.
    if (region < 1 || region > text_protocol::kRegions || (region == _region && _body))
        return;
    _region = region;
    _tabs->setChosen(region);

    // Deleting the holder and the body also deletes the widgets inside them and takes them out of
    // their layouts; on the first call both are null and nothing is deleted.
    delete _layerHolder;
    delete _body;
    _layer = new TextLayerDropdown;
    // _inRegion reads _region, so this must come after _region is set.
    _layerHolder = _inRegion(_layer);
    _header->addWidget(_layerHolder);
    _body = _inRegion(_buildBody());
    _column->addWidget(_body, 1);
    if (isVisible()) { // a child added to a widget already shown stays hidden until shown
        _layerHolder->show();
        _body->show();
    }
}

QWidget *SendText::_inRegion(QWidget *content) const
{
    return new OscPathSegment(text_protocol::kTextSegment,
                              new OscPathSegment(text_protocol::regionSegment(_region), content));
}

QWidget *SendText::_buildBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacingPx);

    auto *text = new OscTextField;
    text->setFixedHeight(kTextFieldHeightPx);
    column->addWidget(new OscPathSegment(text_protocol::kString, text));

    QHBoxLayout *fontRow = row();
    _font = new FontControls(_catalog);
    connect(_font, &FontControls::uploadRequested, this, &SendText::_uploadFont);
    fontRow->addWidget(_font, 0, Qt::AlignVCenter);
    fontRow->addWidget(makeBoundKnob(kTracking));
    fontRow->addWidget(makeBoundKnob(kLeading));
    fontRow->addStretch(1);
    column->addLayout(fontRow);

    QHBoxLayout *panels = row();
    auto *colour = new OscPathSegment(text_protocol::kColor, new OscColorControl(255, 255, 255, kColorControlPx));
    panels->addWidget(panel(QStringLiteral("Color"), {colour, new TextCopperToggle, makeBoundKnob(kAlpha)}), 1);
    auto *position = new QWidget;
    QHBoxLayout *xy = row(position);
    xy->addWidget(makeBoundKnob(kPosX));
    xy->addWidget(makeBoundKnob(kPosY));
    // X and Y bind below "pos", so their leaves "x" and "y" sit under the region's segment.
    panels->addWidget(panel(QStringLiteral("Position"), {new OscPathSegment(QStringLiteral("pos"), position)}), 1);
    column->addLayout(panels);
    column->addStretch(1);
    return body;
}

void SendText::_uploadFont()
{
    // The coroutine may resume after this method returns, so it gets everything it needs as
    // parameters. self turns null if the page is destroyed meanwhile, and then the catalog is not
    // reloaded.
    const QPointer<SendText> self(this);
    Network &link = _context.network();
    FontCatalog &catalog = _catalog;
    NorClient nor(link, _context.registry());
    auto flow = [](QPointer<SendText> self, FontCatalog &catalog, Network &link,
                   QCoro::Task<bool> upload) -> QCoro::Task<> {
        const bool uploaded = co_await std::move(upload);
        if (uploaded && self) // the device's list changed, whatever the outcome
            catalog.loadWith(link);
    };
    runDetached(flow(self, catalog, link, uploadFontFlow(this, _progress, *_context.platform().fileDialogs, nor)));
}
