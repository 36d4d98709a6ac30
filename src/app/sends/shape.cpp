/*
 * Assembles one send's shape panel. The left side holds the canvas and its header, plus the
 * colour-field inspector on send 1. The right side holds a row of tab buttons over a slot with one
 * tab body. Each tab is a label, a canvas mode and a builder. selectTab swaps the body and sets
 * the canvas mode, and a new text or sprite pick in the shared ShapeSelection opens the matching
 * tab.
 */
#include "shape.h"

#include "color_field_layer.h"
#include "color_field_panel.h"
#include "linkable_knob_pair.h"
#include "rotation_warning.h"
#include "send_text.h"
#include "send_effects.h"
#include "shape_canvas.h"
#include "shape_canvas_header.h"
#include "shape_knob_tables.h"
#include "sprite_panel.h"

#include "controls/cards/panel.h"
#include "controls/widgets/app_button.h"
#include "sends/shape_selection.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Stacks the widgets from the top, with a trailing stretch that keeps them packed upward.
QWidget *column(std::initializer_list<QWidget *> widgets)
{
    auto *w = new QWidget;
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *child : widgets)
        layout->addWidget(child);
    layout->addStretch(1);
    return w;
}

QWidget *knobs(const QList<BoundKnobRow> &rows, int columns)
{
    QList<QWidget *> controls;
    for (const BoundKnobRow &row : rows)
        controls << send_effects::makeKnob(row);
    return send_effects::wrap(controls, columns);
}

QWidget *transformTab()
{
    return column({new Panel(QStringLiteral("Scale"), new LinkableKnobPair(shape_knobs::scaleX(), shape_knobs::scaleY(), true, true)),
                   new Panel(QStringLiteral("Position"),
                             new LinkableKnobPair(shape_knobs::positionX(), shape_knobs::positionY(), false, false)),
                   new Panel(QStringLiteral("Crop"), knobs(shape_knobs::crop(), 4))});
}

QWidget *warpTab()
{
    QList<QWidget *> animation{send_effects::dropdown(QStringLiteral("Field"), shape_knobs::kFieldLeaf, shape_knobs::kFieldItems)};
    for (const BoundKnobRow &row : shape_knobs::animation())
        animation << send_effects::makeKnob(row);
    auto *sides = new QWidget;
    auto *row = new QHBoxLayout(sides);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new Panel(QStringLiteral("Keystone"), knobs(shape_knobs::keystone(), 2)));
    row->addWidget(new Panel(QStringLiteral("Lens"), knobs(shape_knobs::lens(), 2)));
    auto *rotation = new Panel(QStringLiteral("Rotation"), knobs({shape_knobs::rotation()}, 1));
    // The warning takes the rotation panel as its parent and lives with it, so no pointer is kept.
    new RotationWarning(rotation);
    return column({rotation, sides,
                   new Panel(QStringLiteral("Animation"), send_effects::wrap(animation, 4))});
}

} // namespace

Shape::Shape(AppContext &context, int sendNumber, ShapeTiming timing, QWidget *parent)
    : QWidget(parent), _context(context), _send(sendNumber), _selection(new ShapeSelection(this)), _lastKind(ShapeSel::none)
{
    // Only send 1 gets Warp, Color Field and the colour-field layer; other sends have Transform,
    // Text and Sprites, so tab indexes differ between sends.
    const bool full = sendNumber == 1;
    _tabs.push_back({QStringLiteral("Transform"), ShapeCanvasMode::transform, transformTab});
    if (full)
        _tabs.push_back({QStringLiteral("Warp"), ShapeCanvasMode::transform, warpTab});
    // These builders capture this, so each new body gets the context and the shared selection.
    _tabs.push_back({QStringLiteral("Text"), ShapeCanvasMode::text, [this] { return new SendText(_context, *_selection); }});
    _tabs.push_back({QStringLiteral("Sprites"), ShapeCanvasMode::sprites, [this] { return new SpritePanel(_context, *_selection); }});
    if (full)
        _tabs.push_back({QStringLiteral("Color Field"), ShapeCanvasMode::colorField, [] { return new ColorFieldPanel; }});

    _canvas = new ShapeCanvas(*_selection, timing);
    _header = new ShapeCanvasHeader(*_canvas);
    auto *left = new QVBoxLayout;
    left->addWidget(_header);
    left->addWidget(_canvas);
    if (full) {
        _colorField = new ColorFieldLayer(*_canvas, timing.colorField, this);
        _header->setColorFieldTools(_colorField->tools());
        left->addWidget(_colorField->inspector());
    }
    left->addStretch(1); // the frame stays under its header when the tab beside it is taller

    auto *tabRow = new QHBoxLayout;
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        auto *button = new AppButton;
        button->setLabel(_tabs[i].label);
        button->setCompact(true);
        // Each button captures its index, which matches its tab because both lists are filled in
        // the same order.
        button->setAction([this, i] { selectTab(int(i)); });
        tabRow->addWidget(button);
        _buttons.push_back(button);
    }
    tabRow->addStretch(1);
    _bodyHolder = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    right->addLayout(tabRow);
    right->addLayout(_bodyHolder, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    connect(_selection, &ShapeSelection::changed, this, &Shape::_onSelection);
    // Runs last, because selectTab needs _bodyHolder and the canvas to exist.
    selectTab(0);
}

Shape::~Shape()
{
    // The bodies listen to the selection; they go before it does.
    delete _body;
    _body = nullptr;
}

QStringList Shape::tabLabels() const
{
    QStringList out;
    for (const Tab &tab : _tabs)
        out << tab.label;
    return out;
}

AppButton *Shape::tabButton(int index) const
{
    return index >= 0 && index < int(_buttons.size()) ? _buttons[std::size_t(index)] : nullptr;
}

void Shape::selectTab(int index)
{
    // A bad index falls back to the first tab instead of being ignored.
    if (index < 0 || index >= int(_tabs.size()))
        index = 0;
    // Reselecting the shown tab keeps its body and whatever state it holds.
    if (index == _selected && _body)
        return;
    _selected = index;
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        _buttons[i]->setSelected(int(i) == index);
    // Deleting the body also takes it out of _bodyHolder, so the slot holds one body at a time.
    delete _body;
    _body = _tabs[std::size_t(index)].build();
    _bodyHolder->addWidget(_body);
    _body->show(); // added to a shown panel, it would stay hidden
    // The canvas mode follows the tab; Transform and Warp share the transform mode.
    _canvas->setMode(_tabs[std::size_t(index)].mode);
}

void Shape::_onSelection()
{
    const ShapeSel kind = _selection->kind();
    const int index = _selection->index();
    // A repeated signal with the same kind and index is dropped, so a tab the user chose is not
    // overridden while the selection stays the same.
    if (kind == _lastKind && index == _lastIndex)
        return;
    _lastKind = kind;
    _lastIndex = index;
    // Text opens "Text" and sprite opens "Sprites"; any other kind gives an empty label that
    // matches no tab, so no tab changes.
    const QString wanted = kind == ShapeSel::text ? QStringLiteral("Text") : kind == ShapeSel::sprite ? QStringLiteral("Sprites") : QString();
    const int tab = int(tabLabels().indexOf(wanted));
    if (tab >= 0)
        selectTab(tab);
}
