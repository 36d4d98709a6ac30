/*
 * Builds the row above the canvas from a title label, a hint label and two tool buttons, with
 * optional colour-field tools appended at the end. The buttons call the canvas's setTool, and a
 * mesh-size choice goes straight to the feed. Every changed signal from the canvas runs _refresh,
 * which redraws the title, the button visibility and selection, the mesh size and the hint from
 * the canvas's current mode, tool and feed.
 */
#include "shape_canvas_header.h"

#include "mesh_size_button.h"
#include "shape_canvas.h"

#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "sends/shape_feed.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// Bold labels get 12 px text with 1.2 px letter spacing; plain ones get 11 px with none.
QLabel *label(QColor colour, bool bold)
{
    auto *l = new QLabel;
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    QFont font = l->font();
    font.setBold(bold);
    font.setPixelSize(bold ? 12 : 11);
    font.setLetterSpacing(QFont::AbsoluteSpacing, bold ? 1.2 : 0);
    l->setFont(font);
    return l;
}

} // namespace

ShapeCanvasHeader::ShapeCanvasHeader(ShapeCanvas &canvas, QWidget *parent) : QWidget(parent), _canvas(canvas)
{
    _title = label(theme::shapeCanvas::headerTitle, true);
    _hint = label(theme::textMuted, false);
    _move = new AppButton;
    _move->setLabel(QStringLiteral("Move"));
    _move->setCompact(true);
    _move->setAction([this] { _canvas.setTool(ShapeTool::move); });
    _warp = new MeshSizeButton;
    _warp->setActions([this] { _canvas.setTool(ShapeTool::warp); },
                      [this](int size) {
                          // A mesh size is written only when a feed exists and the size differs
                          // from the current one.
                          ShapeFeed *feed = _canvas.feed();
                          if (feed && size != feed->values().meshSize)
                              feed->setMeshSize(size);
                      });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(_title);
    row->addStretch(1);
    row->addWidget(_hint);
    row->addWidget(_move);
    row->addWidget(_warp);
    connect(&_canvas, &ShapeCanvas::changed, this, &ShapeCanvasHeader::_refresh);
    _refresh();
}

void ShapeCanvasHeader::setColorFieldTools(QWidget *tools)
{
    // Replacing the tools deletes the previous widget, and passing null only removes it.
    delete _colorFieldTools;
    _colorFieldTools = tools;
    if (tools)
        static_cast<QHBoxLayout *>(layout())->addWidget(tools);
    _refresh();
}

QString ShapeCanvasHeader::title() const
{
    return _title->text();
}

QString ShapeCanvasHeader::hint() const
{
    // A hidden hint reads as empty, so callers never see stale text.
    return _hint->isVisible() ? _hint->text() : QString();
}

void ShapeCanvasHeader::_refresh()
{
    const ShapeCanvasMode mode = _canvas.mode();
    static const char *const titles[] = {"TRANSFORM", "TEXT", "SPRITES", "COLOR FIELD"};
    // Indexed by the mode's integer value, so the entries must follow the enum's order.
    _title->setText(QString::fromLatin1(titles[int(mode)]));
    const bool transform = mode == ShapeCanvasMode::transform;
    _move->setVisible(transform);
    _move->setSelected(_canvas.tool() == ShapeTool::move);
    // Warp is offered only in transform mode and only when the canvas reports full.
    _warp->setVisible(transform && _canvas.isFull());
    _warp->setSelected(_canvas.tool() == ShapeTool::warp);
    if (const ShapeFeed *feed = _canvas.feed())
        _warp->setMeshSize(feed->values().meshSize);
    if (_colorFieldTools)
        _colorFieldTools->setVisible(mode == ShapeCanvasMode::colorField);

    QString hint;
    // The hint stays empty, and the label hidden, in transform and colour-field modes. In sprites
    // mode it reads "no sprites shown" when there is no feed or nothing is shown.
    if (mode == ShapeCanvasMode::text)
        hint = QStringLiteral("drag to position");
    else if (mode == ShapeCanvasMode::sprites)
        hint = _canvas.feed() && !_canvas.feed()->shownSprites().empty() ? QStringLiteral("drag to position")
                                                                        : QStringLiteral("no sprites shown");
    _hint->setText(hint);
    _hint->setVisible(!hint.isEmpty());
}
