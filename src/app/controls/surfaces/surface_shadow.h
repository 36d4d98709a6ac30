#pragma once
// The shadow a raised widget casts beyond its own rectangle: a sibling stacked just under it, a little
// larger, transparent to the pointer, that follows it around and blits the cached shadow images.

#include <QPointer>
#include <QWidget>

class SurfaceShadow : public QWidget {
    Q_OBJECT
public:
    // Created in the caster's parent; the caster owns it (deletes it) and tells it its shape.
    explicit SurfaceShadow(QWidget *caster);

    void setShape(qreal cornerRadius, qreal depth);
    qreal depth() const { return _depth; }
    // Follows the caster into its new parent (or hides when it has none).
    void followParent();
    // The caster's rectangle grown by the shadows' reach, in the parent's coordinates.
    QRect coveredRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _follow();

    QPointer<QWidget> _caster;
    qreal _radius = 0;
    qreal _depth = 0;
};
