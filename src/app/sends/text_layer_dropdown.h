#pragma once
// The layer a text region is drawn on: "In" the picture or "Above" it. It follows the region's
// "osd" reports (clamped to what the device takes; 1 shows as "Above") and sets it with a local
// echo, so the canvas and any other view follow at once. Place it inside the region's segments.

#include "link/osc_value.h"

#include <QWidget>

class NeumorphicDropdown;
class OscRegistry;

class TextLayerDropdown : public QWidget {
    Q_OBJECT
public:
    explicit TextLayerDropdown(QWidget *parent = nullptr);
    ~TextLayerDropdown() override;

    int layer() const { return _layer; }
    NeumorphicDropdown *dropdown() const { return _dropdown; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void _start();
    void _onLayer(const OscArgs &args);
    void _onChosen(int index);
    void _show();

    QString _address; // empty until started, and when no segment encloses it
    OscRegistry *_registry = nullptr;
    int _layer = 0;
    NeumorphicDropdown *_dropdown;
};
