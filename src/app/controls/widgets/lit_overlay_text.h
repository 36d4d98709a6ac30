#pragma once
// A large caption cut out of the lit material: its letters are filled with a surface's face gradient,
// so they catch the same light as the cards around them.

#include <QWidget>

class GlobalRectTracking;

class LitOverlayText : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kStrength = 0.12;

    explicit LitOverlayText(QString text = {}, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _text; }
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont _font() const;

    QString _text;
    Qt::Alignment _alignment = Qt::AlignLeft | Qt::AlignVCenter;
    GlobalRectTracking *_tracking;
};
