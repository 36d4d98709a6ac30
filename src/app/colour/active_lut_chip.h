#pragma once
// The small pill in the Color card's header that names the imported LUT send 1 has applied; a tap
// on it asks to clear that LUT.

#include <QString>
#include <QWidget>

class ActiveLutChip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeightPx = 20;
    static constexpr int kMaxNameWidthPx = 160; // longer names are elided in the middle

    explicit ActiveLutChip(QWidget *parent = nullptr);

    void setName(const QString &name);
    QString name() const { return _name; }
    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString _elidedName() const;
    QString _name;
};
