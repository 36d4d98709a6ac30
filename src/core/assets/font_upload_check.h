#pragma once
// What is settled about a font file before any device traffic: whether the device can take it,
// and the family and variant names proposed from its file name.

#include <QByteArrayView>
#include <QString>

#include <optional>

inline constexpr qint64 kMaxFontFileBytes = 48 * 1024; // per font, as the device holds them

// Why the device cannot take the file (too large, no TrueType outlines), or nothing.
std::optional<QString> fontUploadProblem(QByteArrayView file);

struct FontNames {
    QString family;
    QString variant;
};

// From a file name (a path is fine): ".ttf" removed everywhere, the rest split at "-" and "_";
// the first piece is the family, the others joined by spaces the variant ("Regular" if none).
FontNames proposedFontNames(const QString &fileName);
