// SPDX-License-Identifier: MIT
// Draws the program's icon as PNG files of the given sizes, for the installed icon theme:
//   vornak-make-icons OUTDIR SIZE...   writes OUTDIR/SIZExSIZE/vornak.png
// The drawing is the windows' own icon, the shapes of vornak.svg painted with QPainter, so the
// build needs no SVG renderer.
#include "app/program_icon.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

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
        const QImage image = vornak::programIconImage(size);
        const QString dir = QStringLiteral("%1/%2x%2").arg(out).arg(size);
        const QString file = dir + QStringLiteral("/vornak.png");
        if (!QDir().mkpath(dir) || !image.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
