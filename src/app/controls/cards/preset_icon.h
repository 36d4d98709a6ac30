#pragma once
// One of the three small grey icons in a card's title row that save, load or reset the card's
// settings as presets on the device.

#include <QAbstractButton>

class PresetIcon : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { save, load, reset };
    static constexpr int kSizePx = 15;

    explicit PresetIcon(Kind kind, QWidget *parent = nullptr);
    Kind kind() const { return _kind; }

    QSize sizeHint() const override { return {kSizePx, kSizePx}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind _kind;
};
