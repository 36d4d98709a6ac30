#pragma once
// Centred text that cancels the letter spacing Qt adds after the last letter, so its ink, not its
// advance, is centred. One line, cut with an ellipsis when it does not fit.

#include "controls/text_style.h"

#include <QWidget>

class OpticalCenterText : public QWidget {
    Q_OBJECT
public:
    OpticalCenterText(QString text, TextStyle style, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return _text; }
    void setStyle(const TextStyle &style);
    TextStyle style() const { return _style; }
    // The text as painted at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    TextStyle _style;
};
