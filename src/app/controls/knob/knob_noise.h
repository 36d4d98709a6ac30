#pragma once
// The grain laid over knob faces and drag bar fills: one 256 x 256 grey texture per process, made off
// the creating call when the first knob asks for it. Until it is ready knobs paint without it.

#include <QImage>
#include <QObject>

class KnobNoise : public QObject {
    Q_OBJECT
public:
    static constexpr int kSize = 256;
    static constexpr unsigned kSeed = 12345;

    static KnobNoise &instance();

    // Starts making the texture unless it exists or is being made; true when this call started it
    // (that caller repaints on ready(), the others pick it up on their next repaint).
    bool request();
    bool isReady() const { return !_texture.isNull(); }
    // Null until ready.
    const QImage &texture() const { return _texture; }

    // Grey levels 128 + 0..19 from a generator seeded 12345, alpha 255.
    static QImage make();

signals:
    void ready();

private:
    KnobNoise() = default;
    QImage _texture;
    bool _running = false;
};
