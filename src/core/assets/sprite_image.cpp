#include "sprite_image.h"

#include "asset_error_text.h"
#include "asset_limits.h"
#include "sprite_conversion.h"
#include "support/delvo_error.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>

#include <algorithm>

namespace sprite_image {

QSize targetSize(QSize imageSize)
{
    qint64 w = imageSize.width();
    qint64 h = imageSize.height();
    if (w > kMaxWidth) {
        h = h * kMaxWidth / w;
        w = kMaxWidth;
    }
    while (h * ((w + 1) / 2) > kMaxDataBytes) {
        h = h * kShrinkNumerator / kShrinkDenominator;
        w = w * kShrinkNumerator / kShrinkDenominator;
    }
    // A very wide strip would round its height down to nothing, which no codec can produce.
    return QSize(int(std::max<qint64>(w, 1)), int(std::max<qint64>(h, 1)));
}

QString nameFromFileName(const QString &fileName)
{
    static const QRegularExpression notAllowed(QStringLiteral("[^\\w -]"));
    QString name = fileName.section(QLatin1Char('.'), 0, 0);
    name.remove(notAllowed);
    return name.left(sprite_format::kMaxNameChars);
}

QImage decode(const QByteArray &file, const QString &fileName)
{
    QByteArray bytes = file; // QBuffer needs a non-const array; this shares, never copies
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize size = reader.size(); // from the header, when the format tells it without decoding
    // Some codecs decode the whole picture before scaling it: a header declaring a vast one is
    // refused before any pixel is decoded. (Formats that cannot tell their size up front stay
    // under the codec's own allocation limit.)
    if (size.isValid() && qint64(size.width()) * size.height() > asset_limits::kImagePixels) {
        throw AssetNotice(QStringLiteral("%1 is %2 x %3 pixels, too large for a sprite image (at most %4 pixels)")
                              .arg(fileName.isEmpty() ? QStringLiteral("The image") : fileName)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(asset_limits::kImagePixels));
    }
    QImage image;
    if (!size.isValid()) {
        if (!reader.read(&image))
            throw DelvoError(reader.errorString());
        size = image.size();
    }
    const QSize target = targetSize(size);
    if (image.isNull() || target != size) {
        // A reader reads once: start again from the file's beginning for the resampled decode.
        buffer.seek(0);
        QImageReader again(&buffer);
        if (target != size)
            again.setScaledSize(target);
        if (!again.read(&image))
            throw DelvoError(again.errorString());
    }
    return image.convertToFormat(QImage::Format_RGBA8888);
}

SpriteAsset convertFile(const QByteArray &file, const QString &fileName)
{
    const QImage image = decode(file, fileName);
    QByteArray rgba;
    rgba.reserve(qsizetype(image.width()) * image.height() * 4);
    for (int y = 0; y < image.height(); ++y)
        rgba.append(reinterpret_cast<const char *>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    return convertSprite(nameFromFileName(fileName), image.width(), image.height(), rgba);
}

} // namespace sprite_image
