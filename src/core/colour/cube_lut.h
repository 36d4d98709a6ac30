#pragma once
// A 3D colour lookup table as the .cube files of the grading world hold it: size lattice points
// per axis, entries ordered red fastest, then green, then blue, each entry (R, G, B). Parses,
// writes and samples (trilinear) such tables.

#include "support/delvo_error.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

// A .cube text that cannot be read; the message is the one the user sees after "import failed: ".
class CubeFormatError : public DelvoError {
public:
    using DelvoError::DelvoError;
};

struct CubeLut {
    // Lattices larger than this are not a colour LUT anyone grades with; the bound keeps size^3
    // arithmetic and the allocation it drives sane for a hostile file.
    static constexpr int kMaxSize = 256;

    int size = 0;
    std::vector<double> data; // size^3 x 3
    QString title;

    // The text one character per byte. Throws CubeFormatError with the message of the fault.
    static CubeLut parse(QByteArrayView text);
    static CubeLut parse(const QString &text) { return parse(QByteArrayView(text.toLatin1())); }

    QByteArray format() const;
    std::array<double, 3> sample(double r, double g, double b) const;
};
