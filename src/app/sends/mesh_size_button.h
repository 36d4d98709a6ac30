#pragma once
// The "Warp" tool button of send 1's shape canvas. Pressing it takes the warp tool and opens the
// list of mesh sizes under it; the row under the pointer lights up, and releasing on a row picks that
// size (releasing elsewhere keeps the current one). Shows the mesh size beside its label above 1.

#include <QPointer>
#include <QWidget>

#include <functional>

class MeshSizeButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeightPx = 32;
    static constexpr int kMinListWidthPx = 56;
    static constexpr int kListSlackPx = 8;
    static constexpr int kFallbackSize = 4; // the size offered while the mesh is off

    explicit MeshSizeButton(QWidget *parent = nullptr);

    static const QList<int> &sizes();

    void setMeshSize(int size);
    void setSelected(bool selected);
    // Called on press (take the warp tool) and with the size picked on release.
    void setActions(std::function<void()> pressed, std::function<void(int)> picked);
    // The list while it is open (for tests), else null.
    QWidget *list() const { return _list; }
    int highlighted() const { return _highlighted; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString _label() const;
    QFont _font() const;
    void _track(QPointF globalPoint);

    int _meshSize = 0;
    bool _selected = false;
    int _highlighted = -1;
    QPointer<QWidget> _list;
    std::function<void()> _pressed;
    std::function<void(int)> _picked;
};
