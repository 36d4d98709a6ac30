#pragma once
// The format block of the return source: four green monospaced lines, the source's name, its frame
// rate with "i" or "p", its bit depth and its colour format. Its owner feeds it.

#include <QWidget>

class FormatInfo : public QWidget {
    Q_OBJECT
public:
    explicit FormatInfo(QWidget *parent = nullptr);

    void setSource(const QString &name);
    void setFrameRate(double rate, bool interlaced);
    void setBitDepth(int bits);
    void setColourFormat(const QString &colorspace, const QString &subsampling);

    // Drawn at this multiple of its design size, the lines inset from the left and the top (design
    // units), so they can line up with the format lines of the input tiles beside it.
    void setScale(qreal scale);
    void setInsets(qreal left, qreal top);

    QStringList lines() const { return {_source, _rate, _depth, _colour}; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _source, _rate, _depth, _colour;
    qreal _scale = 1;
    qreal _leftInset = 0;
    qreal _topInset = 0;
};
