#pragma once
// One numbered step of the set-up guide: the number in a circle, an icon, a bold title and a
// description that wraps.

#include "connection_glyphs.h"

#include <QWidget>

class OnboardingStep : public QWidget {
    Q_OBJECT
public:
    OnboardingStep(int number, ConnectionGlyph glyph, const QString &title, const QString &description,
                   QWidget *parent = nullptr);
};
