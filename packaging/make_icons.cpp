// Draws the program's icon as PNG files of the given sizes, for the installed icon theme:
//   vornak-make-icons OUTDIR SIZE...   writes OUTDIR/SIZExSIZE/vornak.png
// The drawing is the one in vornak.svg (same shapes, same 256-unit grid), painted with QPainter so
// the build needs no SVG renderer.
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cstdio>

namespace {

void paintIcon(QPainter& p)
{
    const QColor dark(0x1d, 0x27, 0x33), panel(0x4a, 0x5a, 0x6a), light(0xc9, 0xd6, 0xe3), glow(0xe3, 0xa2, 0x3b);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    p.setBrush(light);
    p.drawEllipse(QPointF(60, 62), 3, 3);
    p.drawEllipse(QPointF(200, 48), 2.5, 2.5);
    p.drawEllipse(QPointF(186, 214), 3, 3);
    QPen edge(light, 8, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    p.setPen(edge);
    p.setBrush(panel);
    p.drawPolygon(QPolygonF({{40, 40}, {64, 28}, {64, 228}, {40, 216}}));
    p.drawPolygon(QPolygonF({{216, 40}, {192, 28}, {192, 228}, {216, 216}}));
    p.setPen(QPen(light, 14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(64, 128), QPointF(192, 128));
    p.setPen(edge);
    p.drawEllipse(QPointF(128, 128), 40, 40);
    p.setPen(QPen(glow, 6));
    p.setBrush(dark);
    p.drawEllipse(QPointF(128, 128), 20, 20);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: vornak-make-icons OUTDIR SIZE...\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0)
            return 2;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.scale(size / 256.0, size / 256.0);
        paintIcon(p);
        p.end();
        const QString dir = QStringLiteral("%1/%2x%2").arg(out).arg(size);
        const QString file = dir + QStringLiteral("/vornak.png");
        if (!QDir().mkpath(dir) || !image.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
