#pragma once
// What the shape canvas of one send knows of the device, and how its edits reach it: every shape
// value, the text regions and the shown sprites, kept from the device's reports (and the registry's
// last values at start); edits stored at once, sent through the link's paced path and dispatched
// locally so every knob follows. On send 1 it also polls the warp LUT preview while the warp moves.

#include "shape_replies.h"
#include "shape_timing.h"
#include "shape_values.h"

#include "link/osc_value.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QObject>
#include <QSizeF>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class Network;
class OscRegistry;

struct ShownSprite {
    int sprite = 0; // the device's sprite index
    QPointF position;
};

struct SpriteInfo {
    QString name;
    QSizeF size; // output pixels; empty when the device did not say
};

class ShapeFeed : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::milliseconds()>;

    // sendPath: "/send/<n>"; network may be null (values then reach only the registry).
    ShapeFeed(OscRegistry &registry, Network *network, QString sendPath, ShapeTiming timing = {}, Clock clock = {},
              QObject *parent = nullptr);
    ~ShapeFeed() override;

    int sendNumber() const { return _sendNumber; }
    // Rotation, warp, lens, mesh and the LUT preview exist on send 1 only.
    bool isFull() const { return _sendNumber == 1; }

    const ShapeValues &values() const { return _values; }
    const std::array<TextRegion, shape_protocol::kTextRegions> &textRegions() const { return _text; }
    // By sprite region, in region order.
    const std::map<int, ShownSprite> &shownSprites() const { return _sprites; }
    std::optional<SpriteInfo> spriteInfo(int index) const;
    const std::optional<WarpLutPreview> &lutPreview() const { return _lut; }
    // Names the preview taken last, so a drawing of it can be kept until the next one.
    quint64 lutGeneration() const { return _lutGeneration; }

    // Once the canvas has shown its first frame: asks for the text regions and the sprites, and on
    // send 1 for the LUT preview, then keeps polling it.
    void start();

    // A shape value under the send path (a leaf of shape_protocol); rounded to an integer when asked.
    void setValue(const QString &leaf, double value, bool asInteger = false);
    void setMeshSize(int size); // also clears every offset locally
    void setMeshPoint(int k, const struct MeshPointEdit &edit);
    // Region 1..4. Sent at most every textSendInterval unless final.
    void moveText(int region, QPointF position, bool final);
    void moveSprite(int region, QPointF position);

    // While a gesture lasts, reports of the values it has set are ignored: echoes of what was sent
    // a moment ago would pull the dragged handle back until the next pointer move.
    void beginGesture();
    void endGesture();

signals:
    void changed();

private:
    struct Binding {
        QString address;
        std::function<void(const OscArgs &)> apply;
    };
    void _bind(const QString &address, std::function<void(const OscArgs &)> apply);
    void _bindNumber(const QString &leaf, double *field);
    void _bindValues();
    void _bindOverlays();
    void _queryOverlays();
    void _requestLut();
    void _pollLut();
    void _onPresetsReset();
    void _send(const QString &address, const OscArgs &args);
    void _hold(const QString &address);
    std::chrono::milliseconds _now() const;

    OscRegistry &_registry;
    Network *_network;
    QString _path;
    int _sendNumber = 1;
    ShapeTiming _timing;
    Clock _clock;
    QElapsedTimer _elapsed;
    std::vector<Binding> _bindings;
    QHash<QString, double *> _numbers; // address -> the value it sets
    bool _inGesture = false;
    QSet<QString> _held;

    ShapeValues _values;
    std::array<TextRegion, shape_protocol::kTextRegions> _text;
    std::map<int, ShownSprite> _sprites;
    QHash<int, SpriteInfo> _spriteInfo;
    std::optional<WarpLutPreview> _lut;
    quint64 _lutGeneration = 0;
    bool _valueArrived = false;
    std::optional<std::chrono::milliseconds> _lastTextSend;
    QTimer _lutTimer;
};
