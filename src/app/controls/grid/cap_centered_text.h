#pragma once
// One line of text in a box exactly as tall as its capitals, baseline on the bottom edge, so that
// centring the box centres the capitals (button labels).

#include "controls/text_style.h"

#include <QWidget>

class CapCenteredText : public QWidget {
    Q_OBJECT
public:
    CapCenteredText(QString text, TextStyle style, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _text; }
    void setStyle(const TextStyle &style);
    TextStyle style() const { return _style; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF _box() const;
    QString _text;
    TextStyle _style;
};
