#pragma once
// Pictures for a person to look at: written under build-*/tests/screenshots/.

#include <QCoreApplication>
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

// Renders a widget into an image of the given pixel ratio, as a screen of that density would, once
// its layouts have settled: a change deep in a page reaches the outer layouts one posted layout
// request per level, which a person would never see half done.
inline QImage renderAt(QWidget &widget, qreal ratio)
{
    for (int level = 0; level < 16; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    widget.render(&image);
    return image;
}
