#pragma once
// Pictures for a person to look at: written under build-*/tests/screenshots/.

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

// The file of that name in the screenshots folder, which is made when missing.
inline QString screenshotPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots"));
    return QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots/") + name;
}

// Renders a widget into an image of the given pixel ratio, as a screen of that density would.
inline QImage renderAt(QWidget &widget, qreal ratio)
{
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}
