#pragma once
// The flash of a changed line: its colour runs from the "changed" yellow back to the plain green
// over half a second. One per tile, for all its lines.

#include <QColor>
#include <QObject>

#include <array>
#include <chrono>

class QVariantAnimation;

class LineFlash : public QObject {
    Q_OBJECT
public:
    static constexpr int kLineCount = 4;
    static constexpr std::chrono::milliseconds kDuration{500};

    explicit LineFlash(QObject *parent = nullptr);

    void flash(int line);
    bool isFlashing(int line) const;
    // The line's colour now: invalid when it is not flashing.
    QColor colour(int line) const;

signals:
    void changed();

private:
    std::array<QVariantAnimation *, kLineCount> _animations{};
};
