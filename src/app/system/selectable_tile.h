#pragma once
// A framed, tappable tile: its content in a dark rounded well, a large lit label in the lower right
// corner, and a white frame while selected. The send source selectors and the return source are
// made of these.

#include <QWidget>

#include <functional>

class LitOverlayText;

class SelectableTile : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kFramePx = 2;
    static constexpr qreal kRadius = 10;

    SelectableTile(QString label, QWidget *content, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    void setOnTap(std::function<void()> onTap) { _onTap = std::move(onTap); }
    QWidget *content() const { return _content; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *_content;
    LitOverlayText *_label;
    std::function<void()> _onTap;
    bool _selected = false;
};
