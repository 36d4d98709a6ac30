#pragma once
// The arrow beside "Posterize": press it and the preset list opens above it; move onto a row to
// highlight it and release there to choose it. Releasing anywhere else only closes the list.

#include <QPointer>
#include <QWidget>

class PosterPresetPopup;

class PresetDragButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSizePx = 26;

    explicit PresetDragButton(QWidget *parent = nullptr);
    ~PresetDragButton() override;

    // The open list, or null.
    PosterPresetPopup *popup() const;

    QSize sizeHint() const override { return {kSizePx, kSizePx}; }

signals:
    void presetChosen(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void _track(QPointF global);
    void _close();

    QPointer<PosterPresetPopup> _popup;
};
