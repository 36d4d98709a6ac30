#pragma once
// The "Analog Send/Return Format" card: the analog path's resolution, frame rate, scan and colour
// space on the left, and on the right the three primaries of the colour matrix as wheels in a
// triangle (channel 2 raised between the others). Dragging a primary edits the matrix, sends it,
// and makes the colour space "Custom"; while a disc is dragged a badge at the pointer shows the
// matrix's condition number. Resolution, frame rate and scan follow the device's sync settings.

#include "adc/adc_protocol.h"
#include "controls/cards/labeled_card.h"
#include "link/osc_value.h"
#include "registry/send_echoes.h"
#include "video/analog_colour_matrix.h"
#include "video/kappa_badge_view.h"
#include "video/primary_wheel.h"

#include <QPointer>


class OscBinding;
class OscDropdown;
class ScanFormatDropdown;

class AnalogFormatControls : public QWidget {
    Q_OBJECT
public:
    explicit AnalogFormatControls(QWidget *parent = nullptr);
    ~AnalogFormatControls() override;

    const AnalogColourMatrix &model() const { return _model; }
    PrimaryWheel *wheel(int index) const { return _wheels.at(std::size_t(index)); }
    OscDropdown *resolution() const { return _resolution; }
    OscDropdown *framerate() const { return _framerate; }
    OscDropdown *colorspace() const { return _colorspace; }
    ScanFormatDropdown *scan() const { return _scan; }
    // Shown only while a primary's disc is dragged.
    KappaBadgeView *badge() const { return _badge; }
    bool formatEditable() const;

private:
    QWidget *_buildWheels();
    void _takeColorspace(const QVariant &item);
    void _onColorspaceChosen();
    void _onDragged(int index, const Gains &gains, PrimaryWheel::DragMode mode, QPointF pointer);
    void _endDrag();
    void _sendMatrix();
    void _send(OscBinding &binding, const OscArgs &args);
    void _showModel();
    void _setSyncMode(const OscArgs &args);
    void _setDacGenlock(const OscArgs &args);
    void _applyEnabling();

    AnalogColourMatrix _model;
    OscDropdown *_resolution;
    OscDropdown *_framerate;
    ScanFormatDropdown *_scan;
    OscDropdown *_colorspace;
    std::array<PrimaryWheel *, 3> _wheels{};
    OscBinding *_matrixBinding = nullptr;
    SendEchoes _echoes;
    bool _sending = false; // our own sends come back through the registry at once
    QPointer<KappaBadgeView> _badge;
    QString _syncMode = adc_protocol::kSyncLocked;
    bool _dacGenlock = false;
};

class AnalogFormatCard : public LabeledCard {
    Q_OBJECT
public:
    explicit AnalogFormatCard(QWidget *parent = nullptr);
    AnalogFormatControls *controls() const { return _controls; }

private:
    AnalogFormatControls *_controls;
};
