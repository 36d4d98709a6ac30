#pragma once
// The editor of one palette entry of a placed sprite: its colour on the OKLCH picker, its opacity
// with the value as a percentage, and whether it is colour-cycled ("copper"). Reports each change;
// the sprite panel writes it into the palette and tells the device. Opened without blocking;
// deletes itself when closed.

#include <QColor>
#include <QDialog>

class AppButton;
class NeumorphicSlider;
class OklchColorPicker;
class QLabel;
class QPushButton;

class PaletteColourDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPickerPx = 150;
    static constexpr int kMaxOpacity = 255;

    PaletteColourDialog(int entry, QColor colour, int opacity, bool copper, QWidget *parent);

    int entry() const { return _entry; }
    void setCopper(bool copper);

    OklchColorPicker *picker() const { return _picker; }
    NeumorphicSlider *opacitySlider() const { return _opacity; }
    QLabel *opacityValue() const { return _opacityValue; }
    AppButton *copperButton() const { return _copper; }
    QPushButton *doneButton() const { return _done; }

    // The opacity as shown: value x 100 / 255, rounded, and "%".
    static QString percentText(int opacity);

signals:
    void colourChanged(QColor colour);
    void opacityChanged(int opacity);
    void copperTapped();

private:
    int _entry;
    OklchColorPicker *_picker;
    NeumorphicSlider *_opacity;
    QLabel *_opacityValue;
    AppButton *_copper;
    QPushButton *_done;
};
