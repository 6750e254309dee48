// SPDX-License-Identifier: MIT
#include "base/painted_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace vornak {

namespace {

// Backs a QIcon with a paint function instead of stored pixels. The QIcon made by paintedIcon owns
// the engine; direct painting runs the function on the caller's painter, while a pixmap request
// goes through paintedIconImage. The mode reaches the function, but the on/off state is ignored.
class PaintedIconEngine : public QIconEngine {
public:
    PaintedIconEngine(QString key, IconPainter paint, QList<QSize> sizes)
        : key_(std::move(key)), paint_(std::move(paint)), sizes_(std::move(sizes))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // Pen, transform or clip changes made by the paint function must not leak into the
        // caller's later drawing.
        painter->save();
        paint_(*painter, rect, mode);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // The picture is square, so a 32 by 16 request gives 16 by 16; an empty size gives a null
        // pixmap.
        const int pixels = std::min(size.width(), size.height());
        return pixels > 0 ? QPixmap::fromImage(paintedIconImage(paint_, pixels, mode)) : QPixmap();
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int pixels = std::min(size.width(), size.height());
        return {pixels, pixels};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }
    QIconEngine* clone() const override { return new PaintedIconEngine(key_, paint_, sizes_); }
    QString key() const override { return key_; }

private:
    QString key_;
    IconPainter paint_;
    QList<QSize> sizes_;
};

} // namespace

QIcon paintedIcon(const QString& key, IconPainter paint, QList<QSize> sizes)
{
    return QIcon(new PaintedIconEngine(key, std::move(paint), std::move(sizes)));
}

QImage paintedIconImage(const IconPainter& paint, int pixels, QIcon::Mode mode)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show wherever the function paints
    // nothing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p, QRectF(0, 0, pixels, pixels), mode);
    return image;
}

} // namespace vornak
