// Shows local captions over a test picture in both surfaces side by side: left, filter mode (the
// caption image merged into the frame the way the caption element does); right, overlay mode (the
// transparent CaptionOverlayWnd over a picture pane). For looking at the drawing under X11.
//   caption_demo [--time SECONDS] [--english] [--quit-after MS] [FILE.smi]
#include <QApplication>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "player/playback/captions/caption_image.h"
#include "player/playback/captions/caption_overlay_wnd.h"
#include "player/playback/captions/caption_text.h"
#include "player/playback/captions/caption_track.h"

using namespace zt::captions;

namespace {

constexpr QSize kVideo(640, 360);

const char kSample[] =
    "<SAMI><HEAD><STYLE><!--\n.KRCC { Name:한국어; lang:ko-KR; }\n"
    ".ENCC { Name:English; lang:en-US; }\n--></STYLE></HEAD><BODY>\n"
    "<SYNC Start=1000><P Class=KRCC>안녕하세요, <font color=\"#00ff00\">진타로</font>입니다."
    "<br>둘째 줄에는 <font color=navy>남색</font>과 <font color=red>빨강</font>이 있어요"
    "<P Class=ENCC>Hello, this is <font color=\"#00ff00\">Zintaro</font>.<br>"
    "The second line has <font color=navy>navy</font> and <font color=red>red</font>\n"
    "<SYNC Start=5000><P Class=KRCC>&nbsp;<P Class=ENCC>&nbsp;\n</BODY></SAMI>";

// A bright, busy test picture: outline and shadow must stand out on every part of it.
QImage testPicture() {
    // Format_RGB32 keeps each pixel in one 32-bit word, so mergeLikeTheElement can read and write
    // scan lines as uint32_t arrays.
    QImage image(kVideo, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, kVideo.width(), kVideo.height());
    sky.setColorAt(0, QColor(250, 250, 250));
    sky.setColorAt(0.5, QColor(120, 180, 240));
    sky.setColorAt(1, QColor(255, 230, 120));
    p.fillRect(image.rect(), sky);
    // Eight bars, each 40 pixels wide, at 80-pixel steps fill rows 250 to 359. Hues run from 0 to
    // 315 degrees in 45-degree steps. The bars sit in the bottom rows, which the merge below
    // overwrites with caption pixels.
    for (int i = 0; i < 8; ++i) {
        p.fillRect(i * 80, 250, 40, 110, QColor::fromHsv(i * 45, 160, 255));
    }
    p.setPen(QPen(Qt::darkGray, 3));
    p.drawEllipse(QPoint(320, 140), 100, 70);
    return image;
}

// What the caption element does with the image: every pixel that is not the key replaces the
// frame's pixel, over the caption height counted from the bottom.
QImage mergeLikeTheElement(QImage frame, const CaptionImage& caption) {
    // The row count is clamped so that a caption taller than the frame touches only the frame's
    // own rows. For example, a caption height of 90 on this 360-row frame covers rows 270 to 359.
    const int rows = std::min(caption.captionHeight(), frame.height());
    for (int y = frame.height() - rows; y < frame.height(); ++y) {
        auto* out = reinterpret_cast<uint32_t*>(frame.scanLine(y));
        // Caption rows are indexed with the frame's width as the row stride. This holds only
        // because main prepares the caption image at kVideo, the same size as the frame.
        const uint32_t* in = caption.pixels() + size_t(y) * size_t(frame.width());
        for (int x = 0; x < frame.width(); ++x) {
            // Pixels that hold the key colour are treated as transparent and leave the picture
            // showing; any other value replaces the frame's pixel.
            if (in[x] != kCaptionKeyColour) {
                // The top byte is forced to 0xFF so that the RGB32 frame pixel stays opaque,
                // whatever the caption pixel's top byte holds.
                out[x] = in[x] | 0xFF000000;
            }
        }
    }
    // The frame was taken by value, and scanLine gave writable rows of that copy only. The
    // caller's picture is unchanged, and a fresh picture goes to the overlay pane.
    return frame;
}

// This fixed-size widget paints its image at the origin. In main it also becomes the parent of the
// caption overlay window.
class PicturePane : public QWidget {
  public:
    explicit PicturePane(QImage picture) : picture_(std::move(picture)) {
        setFixedSize(picture_.size());
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

  private:
    QImage picture_;
};

QLabel* title(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // When a caption style names one of these Korean family names, Qt uses the Nanum family given
    // instead.
    QFont::insertSubstitution(QStringLiteral("돋움체"), QStringLiteral("NanumGothicCoding"));
    QFont::insertSubstitution(QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"));
    QFont::insertSubstitution(QStringLiteral("돋움"), QStringLiteral("NanumGothic"));
    QFont::insertSubstitution(QStringLiteral("굴림"), QStringLiteral("NanumGothic"));

    QCommandLineParser cli;
    cli.addPositionalArgument(QStringLiteral("file"), QStringLiteral("a SAMI file"));
    cli.addOption({QStringLiteral("time"), QStringLiteral("position in seconds"),
                   QStringLiteral("seconds"), QStringLiteral("1.5")});
    cli.addOption({QStringLiteral("english"), QStringLiteral("English caption class")});
    cli.addOption({QStringLiteral("quit-after"), QStringLiteral("quit after ms"),
                   QStringLiteral("ms"), QStringLiteral("0")});
    cli.addHelpOption();
    cli.process(app);

    const CaptionLanguage language =
        cli.isSet(QStringLiteral("english")) ? CaptionLanguage::English : CaptionLanguage::Korean;
    std::string sami = kSample;
    if (!cli.positionalArguments().isEmpty()) {
        // If the named file cannot be read, value_or gives an empty string. The track then parses
        // empty text; it does not fall back to the sample.
        sami = readCaptionFile(cli.positionalArguments().first().toStdString()).value_or("");
    }
    CaptionTrack track(parseSami(sami, language));
    const std::string chosen = track.captionAt(cli.value(QStringLiteral("time")).toDouble(), false);
    const QString text = QString::fromStdString(captionDisplayText(chosen));
    const QString colourTags = QString::fromStdString(track.currentColourTags());

    CaptionStyle style;  // the start-up defaults of the settings
    CaptionImage image;
    // The image is sized to the frame before the style is set and the caption drawn; the merge's
    // stride depends on this size.
    image.prepare(kVideo.width(), kVideo.height());
    image.setStyle(style);
    image.redraw({text, colourTags, QString::fromStdString(shiftMessage(0.5)), true, false});

    QWidget window;
    window.setWindowTitle(QStringLiteral("caption demo"));
    auto* columns = new QHBoxLayout;
    auto* filter = new QVBoxLayout;
    filter->addWidget(title(QStringLiteral("이미지자체 자막표시 (filter)")));
    // Left column: the caption image merged pixel by pixel into the test picture.
    filter->addWidget(new PicturePane(mergeLikeTheElement(testPicture(), image)));
    auto* overlayColumn = new QVBoxLayout;
    overlayColumn->addWidget(title(QStringLiteral("오버레이 자막표시 (overlay)")));
    auto* pane = new PicturePane(testPicture());
    // The overlay is a child of a pane showing the plain test picture, so the same caption is
    // drawn over the same picture as a separate window.
    auto* overlay = new CaptionOverlayWnd(pane);
    overlay->setStyle(style);
    overlay->setCaption(text, colourTags);
    overlay->setMessage(QString::fromStdString(switchMessage(true)));
    overlayColumn->addWidget(pane);
    columns->addLayout(filter);
    columns->addLayout(overlayColumn);
    window.setLayout(columns);
    window.move(0, 0);
    window.show();

    // A --quit-after of 0, the default, or of text that is not a number starts no timer, and the
    // window stays up until closed.
    if (const int ms = cli.value(QStringLiteral("quit-after")).toInt(); ms > 0) {
        QTimer::singleShot(ms, &app, &QApplication::quit);
    }
    return app.exec();
}
