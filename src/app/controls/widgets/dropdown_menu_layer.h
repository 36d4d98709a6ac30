#pragma once
// The transparent sheet over the whole window that holds an open dropdown menu: a tap anywhere off
// the menu, Escape or a window resize closes it. It also paints the menu's shadow.

#include <QWidget>

class DropdownMenu;

class DropdownMenuLayer : public QWidget {
    Q_OBJECT
public:
    // Covers `window` and holds `menu` at menuRect (window coordinates).
    DropdownMenuLayer(QWidget *window, DropdownMenu *menu, const QRectF &menuRect);

    DropdownMenu *menu() const { return _menu; }

signals:
    // The layer is about to go away (it deletes itself later).
    void closed();

public slots:
    void close();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DropdownMenu *_menu;
    bool _closing = false;
};
