#pragma once
// Text whose first glyph's ink starts exactly at its left edge: the pen starts left of the edge by
// the glyph's side bearing, so titles line up with the edges of what is below them.

#include "controls/text_style.h"

#include <QWidget>

class OpticalLeftText : public QWidget {
    Q_OBJECT
public:
    OpticalLeftText(QString text, TextStyle style, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _text; }
    void setStyle(const TextStyle &style);
    TextStyle style() const { return _style; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    TextStyle _style;
};
