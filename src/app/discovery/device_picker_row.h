#pragma once
// One announced device in the picker: board icon, host:port, chevron. A tap (release over the row)
// chooses it.

#include <QWidget>

#include <functional>

class DevicePickerRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 46;

    DevicePickerRow(const QString &text, std::function<void()> onChosen, QWidget *parent = nullptr);

    QString text() const { return _text; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString _text;
    std::function<void()> _onChosen;
    bool _hovered = false;
    bool _pressed = false;
};
