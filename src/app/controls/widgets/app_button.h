#pragma once
// The kit's push button: a lit face with an icon, a label or both, enabled exactly when it has an
// action, which runs when the pointer is released over it. Can latch a selected look and carry an accent.

#include <QIcon>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

class GlobalRectTracking;
class SurfaceShadow;

class AppButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPressMs = 110;
    static constexpr qreal kPressedScale = 0.97;

    explicit AppButton(QWidget *parent = nullptr);
    ~AppButton() override;

    // An empty action disables the button.
    void setAction(std::function<void()> action);
    void setLabel(const QString &label);
    void setIcon(const QIcon &icon);
    void setSelected(bool selected);
    void setAccent(std::optional<QColor> accent);
    void setCompact(bool compact);
    void setToolTipText(const QString &text);
    // Fills the height it is given instead of keeping its own.
    void setFill(bool fill);
    void setPressDurationMs(int ms) { _press.setDuration(ms); }

    bool isActive() const { return bool(_action) && isEnabled(); }
    bool isPressed() const { return _pressed; }
    bool isHovered() const { return _hovered; }
    bool isSelected() const { return _selected; }
    qreal pressScale() const { return _scale; }
    QString label() const { return _label; }
    // The colours the button paints with in its current state.
    QColor faceColor() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Metrics {
        qreal height;
        qreal text;
        qreal icon;
        qreal padding;
        qreal gap;
        qreal radius;
    };
    Metrics _metrics() const;
    qreal _raisedDepth() const;
    bool _insetLook() const { return _pressed || _selected; }
    void _setPressed(bool pressed);
    void _refresh();

    std::function<void()> _action;
    QString _label;
    QIcon _icon;
    bool _selected = false;
    std::optional<QColor> _accent;
    bool _compact = false;
    bool _fill = false;
    bool _hovered = false;
    bool _pressed = false;
    qreal _scale = 1;
    QVariantAnimation _press;
    GlobalRectTracking *_tracking;
    QPointer<SurfaceShadow> _shadow;
};
