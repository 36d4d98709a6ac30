#pragma once
// A switch of the DAC card: its caption, wrapped to at most two lines, above a bound checkbox.
// The caption box is always two lines tall, so the lamps of a row line up.

#include <QWidget>

class OscCheckbox;

class CaptionedCheckbox : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kLampPx = 22;
    static constexpr int kMaxCaptionLines = 2;

    explicit CaptionedCheckbox(QString caption, bool initial = false, QWidget *parent = nullptr);

    QString caption() const { return _caption; }
    OscCheckbox *checkbox() const { return _box; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal _captionHeight() const;
    void _place();

    QString _caption;
    OscCheckbox *_box;
};
