#pragma once
// The curve panel of a send's colour page: four tone curves (Y master, R, G, B) shaped by dragging
// control points, on send 1 the shadows and midtones boundaries as flags along the bottom, and the
// posterize column with its button, presets and region dialog. The device evaluates the curves
// itself: the editor sends control points.
//
// Its address comes from the segments around it: place it inside the segment "color/lut" of its
// send, so that send n's editor speaks on "/send/<n>/color/lut". It listens from its first showing
// (or OscBinding::bindTree) until it is deleted, and sends its curves once when it starts.

#include "colour/lut_editor_state.h"
#include "colour/lut_editor_timing.h"
#include "registry/send_echoes.h"
#include "sends/poster_presets.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class LutPlot;
class LutTopRow;
class OscBinding;
class OscRegistry;
class PosterizeButton;
class PresetDragButton;
class RegionDialog;

class LUTEditor : public QWidget {
    Q_OBJECT
public:
    // slotCount: control point slots per channel (16). gradeBase: where the grade zones live
    // ("/send/1/color/grade" on send 1), empty on sends without them.
    LUTEditor(int slotCount, QString gradeBase, LutEditorTiming timing = {}, QWidget *parent = nullptr);
    ~LUTEditor() override;

    QString oscAddress() const;
    const QString &gradeBase() const { return _gradeBase; }
    const LutEditorState &state() const { return _state; }
    bool isLinkHintOn() const { return _linkHint.isActive(); }

    LutTopRow *topRow() const { return _topRow; }
    LutPlot *plot() const { return _plot; }
    PosterizeButton *posterizeButton() const { return _posterize; }
    PresetDragButton *presetButton() const { return _presets; }
    // The open region dialog, or null.
    RegionDialog *regionDialog() const;

    // What the top row and the posterize controls do.
    void reset();
    void toggleLink();
    void tapChannel(CurveChannel channel);
    void togglePosterize();
    void applyPreset(const PosterPreset &preset);
    void openRegionDialog(double level);

    // The plot's gestures: points in curve units, grade flags in pixels from the plot's left edge.
    void pressPoint(QPointF curve);
    void dragPoint(QPointF curve);
    void longPressPoint(QPointF curve);
    void releasePoint();
    void pressGrade(double plotX);
    void dragGrade(double plotX);
    void releaseGrade();

signals:
    // Something the editor shows has changed.
    void changed();

private:
    using Handler = std::function<bool(const OscArgs &)>; // false: the arguments were unusable

    void _start(const QString &address);
    void _listen(const QString &address, Handler handler);
    // Sends through the binding and remembers what the link took, to know its echo when it returns.
    void _send(const QList<OscMessage> &messages, bool together);
    void _sendCurves();
    void _sendGrade(const std::vector<tone_curve_protocol::GradeLeaf> &leaves);
    void _pushPoster();
    void _sendBand(int region);
    void _refresh();

    LutEditorState _state;
    QString _gradeBase;
    LutEditorTiming _timing;
    OscBinding *_binding;
    OscRegistry *_registry = nullptr;
    std::vector<QString> _listening; // every address this editor listens to
    bool _sending = false;           // our own sends coming back through the registry are not news
    SendEchoes _echoes;              // nor are the device's echoes of them
    QTimer _linkHint;

    LutTopRow *_topRow;
    LutPlot *_plot;
    PosterizeButton *_posterize;
    PresetDragButton *_presets;
    QPointer<RegionDialog> _dialog;
};
