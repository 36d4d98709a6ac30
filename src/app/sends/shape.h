#pragma once
// The shape panel of one send: the canvas on the left, the tab row and the chosen tab's body on the
// right. The tab picks the canvas's mode; a text or sprite chosen on the canvas opens its tab. Each
// tab's body is built when the tab is chosen and goes away when another is.

#include "sends/shape_timing.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class AppButton;
class ColorFieldLayer;
class AppContext;
class ShapeCanvas;
class ShapeCanvasHeader;
class ShapeSelection;
class QVBoxLayout;
enum class ShapeCanvasMode;
enum class ShapeSel;

class Shape : public QWidget {
    Q_OBJECT
public:
    Shape(AppContext &context, int sendNumber, ShapeTiming timing = {}, QWidget *parent = nullptr);
    ~Shape() override;

    QStringList tabLabels() const;
    int selectedTab() const { return _selected; }
    void selectTab(int index);
    QWidget *tabBody() const { return _body; }
    AppButton *tabButton(int index) const;

    ShapeCanvas *canvas() const { return _canvas; }
    ShapeCanvasHeader *header() const { return _header; }
    ShapeSelection &selection() const { return *_selection; }
    // Send 1 only, else null.
    ColorFieldLayer *colorField() const { return _colorField; }

private:
    struct Tab {
        QString label;
        ShapeCanvasMode mode;
        std::function<QWidget *()> build;
    };
    void _onSelection();

    AppContext &_context;
    int _send;
    ShapeSelection *_selection;
    std::vector<Tab> _tabs;
    std::vector<AppButton *> _buttons;
    int _selected = -1;
    ShapeSel _lastKind;
    int _lastIndex = 0;
    ShapeCanvas *_canvas;
    ShapeCanvasHeader *_header;
    QVBoxLayout *_bodyHolder;
    QWidget *_body = nullptr;
    ColorFieldLayer *_colorField = nullptr;
};
