#pragma once
// One of the return's sync sources as a tile: its picture over a two-line caption. The chosen tile
// is drawn raised and lit with bold white text; the others sit dark in the card.

#include "sync_mode_picture.h"

#include <QWidget>

#include <functional>

class SyncModeTile : public QWidget {
    Q_OBJECT
public:
    SyncModeTile(QString mode, QString caption, SyncPicture picture, std::function<void()> onTap,
                 QWidget *parent = nullptr);

    QString mode() const { return _mode; }
    QString caption() const { return _caption; }
    bool isSelected() const { return _selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QFont _captionFont() const;

    QString _mode;
    QString _caption;
    SyncPicture _picture;
    std::function<void()> _onTap;
    bool _selected = false;
    bool _hovered = false;
};
