// The skin generator: draws every registered skin bitmap and writes it as a 24-bit BMP under
// the given program folder (vdk_image/, skivo_image/, ...). Run at build time.
//
//     zt_skin_gen <program folder>      draws everything
//     zt_skin_gen --list                 prints the table
#include "bmp_writer.h"
#include "skin_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>

#include <cstdio>

namespace {

// Blends half-covered pixels onto the matte and turns the rest into the key colour, so that
// the bitmap has exactly two kinds of pixels: drawn ones and the key.
QImage flatten(const QImage& drawn, QRgb key, QRgb matte) {
    QImage out(drawn.size(), QImage::Format_RGB32);
    const QImage src = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a = qAlpha(in[x]);
            if (a < 128) {
                line[x] = key | 0xFF000000u;
                continue;
            }
            auto mix = [a](int c, int m) { return (c * a + m * (255 - a) + 127) / 255; };
            QRgb c = qRgb(mix(qRed(in[x]), qRed(matte)), mix(qGreen(in[x]), qGreen(matte)),
                          mix(qBlue(in[x]), qBlue(matte)));
            if ((c & 0xFFFFFF) == (key & 0xFFFFFF)) {
                c ^= 0x000001;  // a drawn pixel must never read as transparent
            }
            line[x] = c;
        }
    }
    return out;
}

bool render(const skin::SkinImage& entry, const QDir& root) {
    QImage canvas(entry.width, entry.height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing, true);
        entry.draw(painter, QRectF(0, 0, entry.width, entry.height));
    }
    const QString path = root.filePath(QString::fromUtf8(entry.path));
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!skin::writeBmp24(flatten(canvas, entry.key, entry.matte), path)) {
        std::fprintf(stderr, "skin: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: zt_skin_gen <program folder> | --list\n");
        return 2;
    }
    const auto& images = skin::skinImages();
    if (args[0] == QLatin1String("--list")) {
        for (const auto& e : images) {
            std::printf("%s %dx%d key %06X\n", e.path, e.width, e.height, unsigned(e.key));
        }
        return 0;
    }
    const QDir root(args[0]);
    // Every folder of the program folder's skins exists even before its images are added.
    for (const char* folder : {"vdk_image", "skivo_image"}) {
        root.mkpath(QString::fromLatin1(folder));
    }
    QSet<QString> seen;
    int failures = 0;
    for (const auto& entry : images) {
        const QString path = QString::fromUtf8(entry.path);
        if (seen.contains(path) || entry.width <= 0 || entry.height <= 0 || !entry.draw) {
            std::fprintf(stderr, "skin: bad or repeated entry %s\n", entry.path);
            ++failures;
            continue;
        }
        seen.insert(path);
        failures += render(entry, root) ? 0 : 1;
    }
    std::printf("skin: %d bitmaps written under %s\n", int(seen.size()) - failures,
                qPrintable(root.absolutePath()));
    return failures == 0 ? 0 : 1;
}
