// The bitmap loader and the DIB object: the BMP suite's good, questionable and bad files,
// headers that lie, and the object's property and drawing rules.
#include "controls/dib_object.h"
#include "controls/morvagdi.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

namespace {

// The corpus has subfolders g, q, b and x of bitmaps, and an html folder holding the reference PNG
// pictures.
const QString kSuite = QStringLiteral(ZT_CORPORA_DIR "/bmpsuite");

// --- small fixtures -----------------------------------------------------------------------

void put16(QByteArray& b, int at, uint16_t v) {
    // Fields are written little-endian, low byte first, as BMP headers store them.
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}
void put32(QByteArray& b, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = char((v >> (8 * i)) & 0xFF);
    }
}

// A bottom-up bitmap with a 40-byte header. `bpp` 8 gets a 256-entry grey table and pixel
// value x + y; 24 gets pixel (red x*40, green y*40, blue 7).
QByteArray makeBmp(int width, int height, int bpp) {
    const int tableSize = bpp == 8 ? 256 * 4 : 0;
    // Rows are padded to a multiple of four bytes. For example, 4 pixels at 24 bpp give (96 + 31)
    // / 32 × 4 = 12 bytes, and 5 pixels at 8 bpp give (40 + 31) / 32 × 4 = 8 bytes.
    const int stride = ((width * bpp + 31) / 32) * 4;
    // The 54 bytes are the 14-byte file header followed by the 40-byte info header.
    QByteArray b(54 + tableSize + stride * height, '\0');
    b[0] = 'B';
    b[1] = 'M';
    // The header fields used here are: 2 is the file size, 10 the pixel offset, 14 the header
    // size, 18 the width, 22 the height (positive means bottom-up), 26 the planes and 28 the bits
    // per pixel. Compression at 30 and colour count at 46 stay zero until a test changes them.
    put32(b, 2, uint32_t(b.size()));
    put32(b, 10, uint32_t(54 + tableSize));
    put32(b, 14, 40);
    put32(b, 18, uint32_t(width));
    put32(b, 22, uint32_t(height));
    put16(b, 26, 1);
    put16(b, 28, uint16_t(bpp));
    for (int i = 0; bpp == 8 && i < 256; ++i) {
        // Table entries are blue, green, red and a reserved byte. Equal channels make entry i the
        // grey (i, i, i), and the reserved byte stays zero.
        b[54 + 4 * i] = b[55 + 4 * i] = b[56 + 4 * i] = char(i);
    }
    for (int row = 0; row < height; ++row) {
        // With a height of 3, file row 0 holds picture row y = 2.
        const int y = height - 1 - row;  // bottom row first
        char* line = b.data() + 54 + tableSize + row * stride;
        for (int x = 0; x < width; ++x) {
            if (bpp == 8) {
                // In a 4 × 3 picture the largest index is 3 + 2 = 5.
                line[x] = char(x + y);
            } else {
                // Within a 24-bit pixel the bytes run blue, green, red.
                line[3 * x] = 7;
                line[3 * x + 1] = char(y * 40);
                line[3 * x + 2] = char(x * 40);
            }
        }
    }
    return b;
}

class DibFiles : public ::testing::Test {
  protected:
    // The file is truncated on open, so writing again under the same name replaces the earlier
    // bytes.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("f.bmp")) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    // The path goes through the exported C entry point as UTF-8, the way an outside caller would
    // pass it.
    static int load(void* dib, const QString& path) {
        const QByteArray utf8 = path.toUtf8();
        return SetDibOneProperty(dib, MORVA_DIB_LOAD, utf8.constData(), 0, 0);
    }

    QTemporaryDir dir_;
};

// --- the BMP suite ------------------------------------------------------------------------

// Good files and the reference picture each must match.
struct Reference {
    const char* file;
    const char* png;
};
// Several files share one reference picture because they encode the same image differently:
// run-length coded, top-down, with other header kinds or with bit masks. An entry with no PNG only
// has to load.
const Reference kGood[] = {
    {"pal1.bmp", "pal1.png"},           {"pal1wb.bmp", "pal1.png"},
    {"pal1bg.bmp", "pal1bg.png"},       {"pal4.bmp", "pal4.png"},
    {"pal4gs.bmp", "pal4gs.png"},       {"pal4rle.bmp", "pal4.png"},
    {"pal8.bmp", "pal8.png"},           {"pal8-0.bmp", "pal8.png"},
    {"pal8gs.bmp", "pal8gs.png"},       {"pal8rle.bmp", "pal8.png"},
    {"pal8w126.bmp", "pal8w126.png"},   {"pal8w125.bmp", "pal8w125.png"},
    {"pal8w124.bmp", "pal8w124.png"},   {"pal8topdown.bmp", "pal8.png"},
    {"pal8nonsquare.bmp", nullptr},     {"pal8os2.bmp", "pal8.png"},
    {"pal8v4.bmp", "pal8.png"},         {"pal8v5.bmp", "pal8.png"},
    {"rgb16.bmp", "rgb16.png"},         {"rgb16bfdef.bmp", "rgb16.png"},
    {"rgb16-565.bmp", "rgb16-565.png"}, {"rgb16-565pal.bmp", "rgb16-565.png"},
    {"rgb24.bmp", "rgb24.png"},         {"rgb24pal.bmp", "rgb24.png"},
    {"rgb32.bmp", "rgb24.png"},         {"rgb32bf.bmp", "rgb24.png"},
    {"rgb32bfdef.bmp", "rgb24.png"},
};

// Largest difference of one colour channel between two pictures of the same size.
int maxChannelDifference(const QImage& a, const QImage& b) {
    // Pixels are compared position by position, so callers assert equal sizes first.
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

TEST(DibSuite, GoodFilesLoadAndMatchTheirReferencePictures) {
    ASSERT_TRUE(QDir(kSuite).exists()) << "corpus missing";
    for (const auto& ref : kGood) {
        SCOPED_TRACE(ref.file);
        skivo::CDibObject dib;
        // load returns 1 on success.
        ASSERT_EQ(dib.load(kSuite + "/g/" + ref.file), 1);
        if (!ref.png) {
            continue;
        }
        const QImage expected =
            QImage(kSuite + "/html/" + ref.png).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull());
        ASSERT_EQ(dib.image().size(), expected.size());
        // Five- and six-bit channels may round one step differently when widened to eight.
        EXPECT_LE(maxChannelDifference(dib.image(), expected), 1);
    }
}

// Files here may go either way, but the result must be exactly 1 or −1. loaded() must agree with
// it, and a loaded image must be as large as the header claims.
TEST(DibSuite, QuestionableAndBadFilesLoadOrFailCleanly) {
    for (const char* folder : {"q", "b", "x"}) {
        const QDir dir(kSuite + "/" + folder);
        for (const QString& name : dir.entryList({"*.bmp"}, QDir::Files)) {
            SCOPED_TRACE(qPrintable(QString(folder) + "/" + name));
            skivo::CDibObject dib;
            const int result = dib.load(dir.filePath(name));
            ASSERT_TRUE(result == 1 || result == -1);
            EXPECT_EQ(dib.loaded(), result == 1);
            if (result == 1) {
                EXPECT_EQ(dib.image().size(), QSize(dib.imageWidth(), dib.imageHeight()));
            }
        }
    }
}

TEST(DibSuite, ClearlyBrokenFilesAreRefused) {
    for (const char* name :
         {"badbitcount.bmp", "badplanes.bmp", "badwidth.bmp", "reallybig.bmp", "shortfile.bmp",
          "rletopdown.bmp", "badpalettesize.bmp", "badheadersize.bmp"}) {
        SCOPED_TRACE(name);
        skivo::CDibObject dib;
        // These files must fail, and the object must not keep a partial image from them.
        EXPECT_EQ(dib.load(kSuite + "/b/" + name), -1);
        EXPECT_FALSE(dib.loaded());
    }
}

TEST(DibSuite, QuestionableFilesThatDescribeTheSamePictureMatchIt) {
    const Reference cases[] = {
        {"pal8offs.bmp", "pal8.png"},     {"pal8oversizepal.bmp", "pal8.png"},
        {"pal8os2sp.bmp", "pal8.png"},    {"pal8os2v2.bmp", "pal8.png"},
        {"pal8os2v2-16.bmp", "pal8.png"}, {"rgb24largepal.bmp", "rgb24.png"},
        {"pal2.bmp", "pal2.png"},         {"rgb32h52.bmp", "rgb24.png"},
    };
    for (const auto& ref : cases) {
        SCOPED_TRACE(ref.file);
        skivo::CDibObject dib;
        ASSERT_EQ(dib.load(kSuite + "/q/" + ref.file), 1);
        const QImage expected =
            QImage(kSuite + "/html/" + ref.png).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(dib.image().size(), expected.size());
        EXPECT_LE(maxChannelDifference(dib.image(), expected), 1);
    }
}

// --- headers that lie ---------------------------------------------------------------------

struct Lie {
    const char* name;
    int bpp;
    std::function<void(QByteArray&)> mutate;
};

// Each entry damages a fresh 4 × 3 file. For 24 bits that file is 54 + 12 × 3 = 90 bytes; for 8
// bits it is 54 + 1024 + 4 × 3 = 1090 bytes.
TEST_F(DibFiles, LyingOrTruncatedFilesFailWithMinusOneAndStayUnloaded) {
    const Lie lies[] = {
        {"empty file", 24, [](QByteArray& b) { b.clear(); }},
        {"file header only", 24, [](QByteArray& b) { b.truncate(14); }},
        {"header cut short", 24, [](QByteArray& b) { b.truncate(30); }},
        {"pixels cut short", 24, [](QByteArray& b) { b.chop(5); }},
        {"not BM", 24, [](QByteArray& b) { b[0] = 'X'; }},
        {"header size 0", 24, [](QByteArray& b) { put32(b, 14, 0); }},
        {"header size past the end", 24, [](QByteArray& b) { put32(b, 14, 100000); }},
        {"huge width", 24, [](QByteArray& b) { put32(b, 18, 0x7FFFFFFF); }},
        {"negative width", 24, [](QByteArray& b) { put32(b, 18, uint32_t(-4)); }},
        {"zero height", 24, [](QByteArray& b) { put32(b, 22, 0); }},
        {"most negative height", 24, [](QByteArray& b) { put32(b, 22, 0x80000000u); }},
        {"huge area in a small file", 24,
         [](QByteArray& b) {
             // A 16000 × 16000 picture at 24 bits needs 48000 × 16000 bytes of pixels, against the
             // 90 bytes actually present.
             put32(b, 18, 16000);
             put32(b, 22, 16000);
         }},
        {"7 bits per pixel", 24, [](QByteArray& b) { put16(b, 28, 7); }},
        {"two planes", 24, [](QByteArray& b) { put16(b, 26, 2); }},
        {"JPEG compression", 24, [](QByteArray& b) { put32(b, 30, 4); }},
        {"PNG compression", 24, [](QByteArray& b) { put32(b, 30, 5); }},
        {"RLE8 on 24 bits", 24, [](QByteArray& b) { put32(b, 30, 1); }},
        {"bit fields on 8 bits", 8, [](QByteArray& b) { put32(b, 30, 3); }},
        {"colour count beyond any table", 8, [](QByteArray& b) { put32(b, 46, 0x10000000); }},
        {"colour table past the end", 8,
         [](QByteArray& b) {
             // 60000 entries need 240000 bytes of table in a 1090-byte file. The pixel offset is
             // zeroed as well, so it cannot limit the table.
             put32(b, 46, 60000);
             put32(b, 10, 0);
         }},
        {"pixel offset past the end", 24, [](QByteArray& b) { put32(b, 10, 0x00FFFFFF); }},
        {"pixel offset leaves too few pixels", 24,
         [](QByteArray& b) { put32(b, 10, uint32_t(b.size() - 4)); }},
    };
    for (const auto& lie : lies) {
        SCOPED_TRACE(lie.name);
        // A new copy is made each time, so one mutation never carries over to the next entry.
        QByteArray bytes = makeBmp(4, 3, lie.bpp);
        lie.mutate(bytes);
        void* dib = CreateDibObject(nullptr);
        EXPECT_EQ(load(dib, write(bytes)), -1);
        // After a failed load, both the loaded flag and the packed data read as 0.
        EXPECT_EQ(GetDibOneProperty(dib, MORVA_DIB_GET_LOADED), 0);
        EXPECT_EQ(GetDibOneProperty(dib, MORVA_DIB_GET_PACKED), 0);
        DeleteDibObject(dib);
    }
}

TEST_F(DibFiles, FoldersAndDevicesAreNotRead) {
    skivo::CDibObject dib;
    // A folder and an endless device must both be refused before any attempt to read them through.
    EXPECT_EQ(dib.load(dir_.path()), -1);
    EXPECT_EQ(dib.load(QStringLiteral("/dev/zero")), -1);  // would never end
    EXPECT_FALSE(dib.loaded());
}

TEST_F(DibFiles, MissingFileFailsAndKeepsThePath) {
    void* dib = CreateDibObject(nullptr);
    const QString path = dir_.filePath("none.bmp");
    EXPECT_EQ(load(dib, path), -1);
    // The requested path is kept even though the load failed.
    EXPECT_EQ(QString::fromUtf8(
                  reinterpret_cast<const char*>(GetDibOneProperty(dib, MORVA_DIB_GET_PATH))),
              path);
    DeleteDibObject(dib);
}

TEST_F(DibFiles, PixelIndexesPastAShortColourTableDrawBlack) {
    QByteArray bytes = makeBmp(4, 3, 8);
    // The table bytes stay in place and the pixel offset is unchanged, so only the declared count
    // limits the lookup. Pixel (1, 0) has index 1 + 0 = 1 and gets grey 1; pixel (3, 2) has index
    // 5, which is past the two-entry table, and draws black.
    put32(bytes, 46, 2);  // only two colours, but the pixels use indexes up to 5
    skivo::CDibObject dib;
    ASSERT_EQ(dib.load(write(bytes)), 1);
    EXPECT_EQ(dib.image().pixel(1, 0), qRgb(1, 1, 1));
    EXPECT_EQ(dib.image().pixel(3, 2), qRgb(0, 0, 0));
}

// --- the object's rules -------------------------------------------------------------------

TEST(DibObject, EmptyAndAbsentPathsGiveAnEmptyUnloadedObject) {
    // A null path and an empty path are treated alike.
    for (const char* path : {static_cast<const char*>(nullptr), ""}) {
        void* dib = CreateDibObject(path);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(GetDibOneProperty(dib, MORVA_DIB_GET_LOADED), 0);
        const auto* size =
            reinterpret_cast<const MorvaDibSize*>(GetDibOneProperty(dib, MORVA_DIB_GET_SIZE));
        // Even with nothing loaded, the size getter reports 10 × 10.
        EXPECT_EQ(size->width, 10);
        EXPECT_EQ(size->height, 10);
        EXPECT_EQ(GetDibOneProperty(dib, MORVA_DIB_GET_PALETTE), 0);
        EXPECT_STREQ(reinterpret_cast<const char*>(GetDibOneProperty(dib, MORVA_DIB_GET_PATH)), "");
        DeleteDibObject(dib);
    }
    // Deleting a null handle is accepted.
    DeleteDibObject(nullptr);
}

TEST_F(DibFiles, LoadingResetsDisplaySizeAndTransparency) {
    const QString path = write(makeBmp(40, 20, 24));
    skivo::CDibObject dib;
    // These settings are made before loading, so the checks below show that a load puts them back:
    // the object is opaque, the key is 0xFFFFFF and the display size equals the image size.
    dib.setTransparent(true, 0x123456);
    dib.setDisplaySize(7, 9);
    ASSERT_EQ(dib.load(path), 1);
    EXPECT_FALSE(dib.transparent());
    EXPECT_EQ(dib.keyColour(), 0xFFFFFFu);
    EXPECT_EQ(dib.displayWidth(), 40);
    EXPECT_EQ(dib.displayHeight(), 20);
}

TEST_F(DibFiles, GettersDescribeTheLoadedFile) {
    const QByteArray bytes8 = makeBmp(5, 2, 8);
    // Creating the object with a path loads that file at once.
    void* dib = CreateDibObject(write(bytes8, "p8.bmp").toUtf8().constData());
    EXPECT_EQ(GetDibOneProperty(dib, MORVA_DIB_GET_LOADED), 1);
    const auto* size =
        reinterpret_cast<const MorvaDibSize*>(GetDibOneProperty(dib, MORVA_DIB_GET_SIZE));
    EXPECT_EQ(size->width, 5);
    EXPECT_EQ(size->height, 2);
    const auto* packed =
        reinterpret_cast<const char*>(GetDibOneProperty(dib, MORVA_DIB_GET_PACKED));
    ASSERT_NE(packed, nullptr);
    // The packed data is everything after the 14-byte file header: the info header, the colour
    // table and the pixels.
    EXPECT_EQ(std::memcmp(packed, bytes8.constData() + 14, size_t(bytes8.size() - 14)), 0);
    const auto* palette =
        reinterpret_cast<const uint8_t*>(GetDibOneProperty(dib, MORVA_DIB_GET_PALETTE));
    ASSERT_NE(palette, nullptr);
    // The palette starts with a 16-bit version of 0x300 and a 16-bit entry count, followed by
    // 4-byte entries from byte 4 onward.
    EXPECT_EQ(palette[0] | palette[1] << 8, 0x300);
    EXPECT_EQ(palette[2] | palette[3] << 8, 256);
    EXPECT_EQ(palette[4 + 4 * 9], 9);  // red of entry 9 of the grey table

    // A 24-bit file has no colour table and so no palette; it still draws.
    EXPECT_EQ(load(dib, write(makeBmp(3, 3, 24), "p24.bmp")), 1);
    EXPECT_EQ(GetDibOneProperty(dib, MORVA_DIB_GET_PALETTE), 0);
    QImage target(3, 3, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        QPainter painter(&target);
        ShowDibImage(dib, &painter, 0, 0);
    }
    // Pixel (2, 1) has red 2 × 40 = 80, green 1 × 40 = 40 and blue 7.
    EXPECT_EQ(target.pixel(2, 1), qRgb(80, 40, 7));
    DeleteDibObject(dib);
}

TEST_F(DibFiles, WidthFactorScalesTheImageHeight) {
    void* dib = CreateDibObject(write(makeBmp(40, 20, 24)).toUtf8().constData());
    // The factor applies to the image height, 20, to give the display width: 20 × 1.5 = 30. For
    // −0.99, 20 × −0.99 = −19.8. The display height stays at the image height.
    const MorvaDibFactor record{0, 0, 1.5};
    SetDibOneProperty(dib, MORVA_DIB_WIDTH_FACTOR, &record, 0, 0);
    skivo::CDibObject* object = static_cast<skivo::CDibObject*>(dib);
    EXPECT_EQ(object->displayWidth(), 30);
    EXPECT_EQ(object->displayHeight(), 20);
    const MorvaDibFactor negative{0, 0, -0.99};
    SetDibOneProperty(dib, MORVA_DIB_WIDTH_FACTOR, &negative, 0, 0);
    EXPECT_EQ(object->displayWidth(), -19);  // truncated toward zero
    // Without a record the call returns 0.
    EXPECT_EQ(SetDibOneProperty(dib, MORVA_DIB_WIDTH_FACTOR, nullptr, 0, 0), 0);
    DeleteDibObject(dib);
}

TEST_F(DibFiles, UnknownIdsDoNothing) {
    void* dib = CreateDibObject(write(makeBmp(4, 4, 24)).toUtf8().constData());
    // None of these ids is handled, so setting returns 0, getting returns 0, and the display width
    // stays at the image's 4.
    for (int id : {0, -1, 6, 1000}) {
        EXPECT_EQ(SetDibOneProperty(dib, id, nullptr, 5, 5), 0);
        EXPECT_EQ(GetDibOneProperty(dib, id), 0);
    }
    EXPECT_EQ(static_cast<skivo::CDibObject*>(dib)->displayWidth(), 4);
    DeleteDibObject(dib);
}

// Draws a 4 x 3 picture onto blue and returns the target.
QImage drawOnBlue(void* dib, QSize target = {8, 6}) {
    // The picture is drawn at (1, 1), so picture pixel (a, b) lands at target (a + 1, b + 1), and
    // the blue border shows what was left unpainted.
    QImage image(target, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    QPainter painter(&image);
    ShowDibImage(dib, &painter, 1, 1);
    return image;
}

TEST_F(DibFiles, DrawingHonoursTheKeyColourAndTheDisplaySize) {
    void* dib = CreateDibObject(write(makeBmp(4, 3, 24)).toUtf8().constData());
    // Opaque: the pixel (0, 0) of the picture is (0, 0, 7).
    EXPECT_EQ(drawOnBlue(dib).pixel(1, 1), qRgb(0, 0, 7));
    // Transparent with that colour as key (GDI order 0x00BBGGRR): the blue shows through,
    // every other pixel is drawn.
    SetDibOneProperty(dib, MORVA_DIB_TRANSPARENT, nullptr, 1, 0x070000);
    QImage keyed = drawOnBlue(dib);
    EXPECT_EQ(keyed.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(keyed.pixel(2, 1), qRgb(40, 0, 7));
    // Stretched to 8 x 6 whole pixels repeat.
    SetDibOneProperty(dib, MORVA_DIB_TRANSPARENT, nullptr, 0, 0);
    SetDibOneProperty(dib, MORVA_DIB_DISPLAY_SIZE, nullptr, 8, 6);
    const QImage stretched = drawOnBlue(dib, {10, 8});
    // At 8 × 6 each source pixel covers 2 × 2 target pixels. Target x 3 and x 4 lie 2 and 3 past
    // the origin, so both map to source x 1, giving red 40 and blue 7. Target (8, 6) maps to
    // source (3, 2), giving red 120, green 80 and blue 7.
    EXPECT_EQ(stretched.pixel(3, 1), qRgb(40, 0, 7));
    EXPECT_EQ(stretched.pixel(4, 1), qRgb(40, 0, 7));
    EXPECT_EQ(stretched.pixel(8, 6), qRgb(120, 80, 7));
    DeleteDibObject(dib);
}

TEST(DibObject, UnloadedImagesDrawNothingEvenWhenTransparent) {
    void* dib = CreateDibObject(nullptr);
    // With no image loaded nothing is painted, whether the object is opaque or keyed.
    EXPECT_EQ(drawOnBlue(dib).pixel(1, 1), qRgb(0, 0, 255));
    SetDibOneProperty(dib, MORVA_DIB_TRANSPARENT, nullptr, 1, 0);
    EXPECT_EQ(drawOnBlue(dib).pixel(1, 1), qRgb(0, 0, 255));
    // A null painter is accepted.
    ShowDibImage(dib, nullptr, 0, 0);
    DeleteDibObject(dib);
}

}  // namespace
