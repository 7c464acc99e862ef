// Shows every control kind of libMorvaGDI.so in its states (released, pressed, focused,
// disabled, checked) on a dark window, and opens the library's folder and font choosers from
// two buttons. The library is bound by name from the program folder.
//
//     zt_controls_demo [program folder] [--folder | --font]
//
// --folder and --font open that chooser as soon as the window is shown.
#include "controls/morvagdi_loader.h"
#include "platform/message.h"

#include <QApplication>
#include <QFont>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// These style flags are given to every control created here: a visible child of the demo window.
constexpr uint32_t kChild = MORVA_WS_CHILD | MORVA_WS_VISIBLE;
constexpr uint32_t kWhite = 0xFFFFFF;
// The library takes colours in 0x00BBGGRR order, so this value is red 0xA7, green 0xAC and blue
// 0xB2.
constexpr uint32_t kDim = 0xB2ACA7;  // 0x00BBGGRR
// These are the command ids of the two chooser buttons, matched in event(). The other controls use
// ids 100 to 420 or 0, so these do not clash.
constexpr int kFolderButton = 600;
constexpr int kFontButton = 601;

// The list's item drawer: the item text, white when selected.
void drawItem(void* list, int32_t index, MorvaGdiRect cell, void* dc, int32_t selected) {
    // The library passes the list handle and the drawing context as void pointers; here they are a
    // QListWidget and a QPainter. The text is inset 10 pixels from the cell's left edge, and its
    // width is trimmed by 12. A selected row is drawn blue and bold, and any other row dark grey.
    auto* painter = static_cast<QPainter*>(dc);
    auto* widget = static_cast<QListWidget*>(static_cast<QWidget*>(list));
    painter->setPen(selected ? QColor(0x1D, 0x4F, 0x9E) : QColor(0x30, 0x30, 0x30));
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(13);
    font.setBold(selected);
    painter->setFont(font);
    painter->drawText(
        QRect(cell.left + 10, cell.top, cell.right - cell.left - 12, cell.bottom - cell.top),
        Qt::AlignVCenter | Qt::AlignLeft, widget->item(index)->text());
}

class DemoWindow : public QWidget {
  public:
    // The API table is held by reference, so it must outlive the window. main declares the library
    // before the window, which meets this.
    DemoWindow(const morvagdi::Api& api, std::string folder)
        : folder_(std::move(folder)), api_(api) {
        setWindowTitle(QStringLiteral("MorvaGDI 컨트롤"));
        setFixedSize(820, 610);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0x2B, 0x2D, 0x30));
        setPalette(p);
        setAutoFillBackground(true);
        build();
    }

    // Opens the folder chooser and shows what it returned.
    void chooseFolder() {
        // The buffer is prefilled, so whatever the call leaves in it is reported, the prefilled
        // text included. The result code is reported next to it.
        char path[4096] = "(취소: 버퍼 그대로)";
        const int32_t result = api_.SelectDirectoryDlg(path, sizeof path);
        report(QStringLiteral("폴더 %1: %2").arg(result).arg(QString::fromUtf8(path)));
    }

    // Opens the font chooser on the last record and shows what it returned.
    void chooseFont() {
        // The font record is a member, so each opening starts from the previous choice. The result
        // code and every field are reported.
        const int32_t result = api_.ShowFontDialog(&font_);
        report(QStringLiteral("글꼴 %1: %2, %3px, 굵기 %4%5%6%7")
                   .arg(result)
                   .arg(QString::fromUtf8(font_.faceName))
                   .arg(font_.height)
                   .arg(font_.weight)
                   .arg(font_.italic ? QStringLiteral(", 기울임") : QString())
                   .arg(font_.underline ? QStringLiteral(", 밑줄") : QString())
                   .arg(font_.strikeOut ? QStringLiteral(", 취소선") : QString()));
    }

    // Puts the demonstrated states in place once the window is shown.
    void showStates() {
        // Each button gets a press with no release, so it stays in its pressed state. The press
        // lands at the widget's centre.
        for (QWidget* w : pressed_) {
            const QPointF at(w->width() / 2.0, w->height() / 2.0);
            QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &press);
        }
        // The window is activated first so that the focus set next lands in the active window.
        activateWindow();
        if (focused_) {
            focused_->setFocus();
        }
    }

  protected:
    // Clicks of the two chooser buttons arrive as WM_COMMAND messages.
    bool event(QEvent* e) override {
        // Only library message events are handled here. Every one of them is consumed, even one
        // that is not WM_COMMAND.
        if (e->type() != platform::MessageEvent::eventType()) {
            return QWidget::event(e);
        }
        const platform::Message& m = static_cast<platform::MessageEvent*>(e)->message;
        if (m.number == platform::WM_COMMAND) {
            // The low word of wParam carries the id of the control that was clicked.
            const int id = platform::lowWord(m.wParam);
            // Run after the click has finished, outside the button's own event.
            if (id == kFolderButton) {
                QTimer::singleShot(0, this, [this] { chooseFolder(); });
            } else if (id == kFontButton) {
                QTimer::singleShot(0, this, [this] { chooseFont(); });
            }
        }
        return true;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The DIB image object: as loaded, stretched, and with its key colour left out.
        api_.SetDibOneProperty(dib_, MORVA_DIB_TRANSPARENT, nullptr, 0, 0);
        api_.SetDibOneProperty(dib_, MORVA_DIB_DISPLAY_SIZE, nullptr, 13, 13);
        api_.ShowDibImage(dib_, &painter, 610, 430);
        api_.SetDibOneProperty(dib_, MORVA_DIB_DISPLAY_SIZE, nullptr, 39, 39);
        api_.ShowDibImage(dib_, &painter, 640, 418);
        api_.SetDibOneProperty(dib_, MORVA_DIB_TRANSPARENT, nullptr, 1, 0x00FF00);
        api_.ShowDibImage(dib_, &painter, 700, 418);
        painter.setPen(QColor(0x46, 0x49, 0x4F));
        // These lines separate the sections at y 112, 220 and 330.
        for (int y : {112, 220, 330}) {
            painter.drawLine(20, y, 800, y);
        }
    }

  private:
    // The label spans x to x + w and is 18 pixels high. The colour is passed as an int32 in
    // 0x00BBGGRR order, and the font takes the bold flag and the pixel size.
    void* label(const char* text, int x, int y, int w, uint32_t colour = kDim, int size = 12,
                bool bold = false, uint32_t style = 0) {
        void* s = api_.CreateStaticObject(text, kChild | style, x, y, x + w, y + 18, this, 0);
        api_.SetStaticOneProperty(s, MORVA_STATIC_TEXT_COLOUR, nullptr, int32_t(colour), 0);
        api_.SetStaticOneProperty(s, MORVA_STATIC_CREATE_FONT, "NanumGothic", bold, size);
        return s;
    }
    // Handles returned by the library are used directly as QWidget pointers.
    QWidget* widget(void* handle) { return static_cast<QWidget*>(handle); }

    void build() {
        label("MorvaGDI — 스킨 컨트롤", 20, 14, 400, kWhite, 18, true);
        label("released · pressed · focused · framed · checked", 20, 40, 400, kDim, 12);
        label("DIB 버튼", 20, 70, 120, kWhite, 13, true);
        const char* states[] = {"보통", "누름", "포커스", "아이콘"};
        // Four DIB buttons, each 150 pixels wide, are placed every 165 pixels from x = 140 with
        // ids 100 to 103. The second is held pressed, the third takes focus, and the fourth is
        // disabled and given an icon.
        for (int i = 0; i < 4; ++i) {
            const int x = 140 + i * 165;
            void* b =
                api_.CreateDibButtonObject(states[i], kChild | (i == 3 ? MORVA_WS_DISABLED : 0), x,
                                           74, x + 150, 98, this, 100 + i);
            if (i == 1) {
                pressed_.push_back(widget(b));
            }
            if (i == 2) {
                focused_ = widget(b);
            }
            if (i == 3) {
                // The icon path is taken from the program folder, so it must contain skivo_image/.
                const std::string icon = folder_ + "/skivo_image/check_up1.bmp";
                api_.SetDibButtonOneProperty(b, MORVA_DIBBUTTON_ICON, icon.c_str(), 1, 0x00FF00);
                api_.SetDibButtonOneProperty(b, MORVA_DIBBUTTON_ICON_OFFSET, nullptr, 4, 0);
            }
        }

        label("로직스 버튼", 20, 124, 120, kWhite, 13, true);
        const char* logics[] = {"재생", "누름", "테두리", "아이콘"};
        // Logics buttons are 100 pixels wide, placed every 120 pixels, with ids 200 to 203. The
        // third is always framed and the fourth has an icon.
        for (int i = 0; i < 4; ++i) {
            const int x = 140 + i * 120;
            void* b = api_.CreateLogicsButtonObject(logics[i], kChild, x, 120, x + 100, 146, this,
                                                    200 + i);
            if (i == 1) {
                pressed_.push_back(widget(b));
            }
            if (i == 2) {
                api_.SetLogicsButtonOneProperty(b, MORVA_LOGICS_ALWAYS_FRAME, nullptr, 1, 0);
            }
            if (i == 3) {
                const std::string icon = folder_ + "/skivo_image/radio_up1.bmp";
                api_.SetLogicsButtonOneProperty(b, MORVA_LOGICS_ICON, icon.c_str(), 1, 0x00FF00);
                api_.SetLogicsButtonOneProperty(b, MORVA_LOGICS_IMAGE_OFFSET, nullptr, 6, 0);
            }
        }
        label("비트맵 버튼", 20, 172, 120, kWhite, 13, true);
        const char* bitmaps[] = {"투명", "누름", "배경", "테두리"};
        // Bitmap buttons have ids 300 to 303. The first keeps 0xFFFFFF as its second text colour
        // and stays transparent; the rest use 0x800000 and have transparency turned off.
        for (int i = 0; i < 4; ++i) {
            const int x = 140 + i * 120;
            void* b = api_.CreateBitmapButtonObject(bitmaps[i], kChild, x, 166, x + 100, 196, this,
                                                    300 + i);
            api_.SetBitmapButtonOneProperty(b, MORVA_BITMAP_TEXT_COLOURS, nullptr, 0xFFC080,
                                            i == 0 ? 0xFFFFFF : 0x800000);
            if (i >= 1) {
                api_.SetBitmapButtonOneProperty(b, MORVA_BITMAP_TRANSPARENT, nullptr, 0, 0);
            }
            if (i == 1) {
                pressed_.push_back(widget(b));
            }
            if (i == 3) {
                api_.SetBitmapButtonOneProperty(b, MORVA_BITMAP_ALWAYS_FRAME, nullptr, 1, 0);
            }
        }

        label("체크와 라디오", 20, 232, 120, kWhite, 13, true);
        const char* checks[] = {"자막 보기", "항상 위", "누르는 중", "굵은 글꼴"};
        // Check boxes have ids 400 to 403. The second and fourth get one click during build, so
        // they start checked; the third is held pressed by showStates.
        for (int i = 0; i < 4; ++i) {
            const int x = 140 + i * 150;
            void* c = api_.CreateCheckButtonObject(checks[i], kChild | MORVA_BS_AUTOCHECKBOX, x,
                                                   230, x + 140, 250, this, 400 + i);
            api_.SetCheckButtonOneProperty(c, MORVA_CHECK_TEXT_COLOURS, nullptr, 0xFFD27A,
                                           0xE8E5E3);
            if (i == 1 || i == 3) {
                click(c);
            }
            if (i == 3) {
                api_.SetCheckButtonOneProperty(c, MORVA_CHECK_CREATE_FONT, "NanumGothic", 1, 13);
            }
            if (i == 2) {
                pressed_.push_back(widget(c));
            }
        }
        const char* radios[] = {"원래 크기", "두 배", "화면 맞춤", "누르는 중"};
        // Radio buttons have ids 410 to 413. The second is clicked so that one of the group starts
        // selected, and the fourth is held pressed.
        for (int i = 0; i < 4; ++i) {
            const int x = 140 + i * 150;
            void* r = api_.CreateCheckButtonObject(radios[i], kChild | MORVA_BS_AUTORADIOBUTTON, x,
                                                   262, x + 140, 282, this, 410 + i);
            api_.SetCheckButtonOneProperty(r, MORVA_CHECK_TEXT_COLOURS, nullptr, 0xFFD27A,
                                           0xE8E5E3);
            if (i == 1) {
                click(r);
            }
            if (i == 3) {
                pressed_.push_back(widget(r));
            }
        }
        label("불투명 체크:", 140, 298, 100, kDim);
        // This check box has id 420. Transparency is turned off before the back colour is set, so
        // the colour fills behind it; one click leaves it checked.
        void* opaque = api_.CreateCheckButtonObject("배경과 간격", kChild | MORVA_BS_AUTOCHECKBOX,
                                                    240, 294, 400, 318, this, 420);
        api_.SetCheckButtonOneProperty(opaque, MORVA_CHECK_TRANSPARENT, nullptr, 0, 0);
        api_.SetCheckButtonOneProperty(opaque, MORVA_CHECK_BACK_COLOUR, nullptr, 0xD3CDC9, 0);
        click(opaque);

        label("정적 텍스트", 20, 344, 120, kWhite, 13, true);
        void* left = label("왼쪽 정렬", 140, 344, 150, 0xE8E5E3);
        (void)left;
        label("가운데", 300, 344, 150, 0xE8E5E3, 12, false, MORVA_SS_CENTER);
        label("오른쪽", 460, 344, 150, 0xE8E5E3, 12, false, MORVA_SS_RIGHT);
        // The boxed text has id 0, centred both ways, with transparency off so its back colour is
        // drawn.
        void* boxed = api_.CreateStaticObject("배경 있는 글 (가운데, 세로 가운데)",
                                              kChild | MORVA_SS_CENTER | MORVA_SS_CENTERIMAGE, 140,
                                              372, 610, 400, this, 0);
        api_.SetStaticOneProperty(boxed, MORVA_STATIC_TRANSPARENT, nullptr, 0, 0);
        api_.SetStaticOneProperty(boxed, MORVA_STATIC_BACK_COLOUR, nullptr, 0x4F4A46, 0);
        api_.SetStaticOneProperty(boxed, MORVA_STATIC_TEXT_COLOUR, nullptr, 0xFFD27A, 0);
        api_.SetStaticOneProperty(boxed, MORVA_STATIC_CREATE_FONT, "NanumGothic", 1, 13);

        label("목록 상자", 20, 420, 120, kWhite, 13, true);
        // The list is owner-drawn, so its rows are painted by drawItem once that is registered
        // below.
        void* list = api_.CreateListBox(this, 500, 140, 420, 300, 120,
                                        kChild | MORVA_LBS_OWNERDRAWFIXED | MORVA_WS_VSCROLL, 0);
        auto* items = static_cast<QListWidget*>(widget(list));
        items->addItems({QStringLiteral("01. 봄날의 산책.mp3"), QStringLiteral("02. 바다 영상.avi"),
                         QStringLiteral("03. 강의 1회.wmv"), QStringLiteral("04. 밤의 음악.ogg"),
                         QStringLiteral("05. 여행 기록.mpg")});
        const int32_t rowHeight = 22;
        // The item height is passed by pointer, as an int32 of 22 pixels.
        api_.SetListBoxOneProperty(list, MORVA_LIST_ITEM_HEIGHT, &rowHeight, 0, 0);
        api_.SetListBoxOneProperty(list, MORVA_LIST_NORMAL_CELL, nullptr, 0xF3F0EE, 0xE0DAD6);
        api_.SetListBoxOneProperty(list, MORVA_LIST_SELECTED_CELL, nullptr, 0xFFE8D6, 0xF08B3D);
        api_.SetListBoxOneProperty(list, MORVA_LIST_DRAWER,
                                   reinterpret_cast<const void*>(&drawItem), 0, 0);
        // Row 1 is selected so that the drawer's selected branch can be seen.
        items->setCurrentRow(1);

        label("DIB 그림", 460, 420, 120, kWhite, 13, true);
        label("원본 · 확대 · 투명", 610, 466, 180, kDim);
        const std::string image = folder_ + "/skivo_image/check_up1.bmp";
        // dib_ is created while the constructor runs, before any paintEvent uses it.
        dib_ = api_.CreateDibObject(image.c_str());

        label("대화상자", 20, 562, 120, kWhite, 13, true);
        // Clicks on these two buttons come back to event() as WM_COMMAND carrying kFolderButton or
        // kFontButton.
        api_.CreateDibButtonObject("폴더 선택", kChild, 140, 558, 260, 582, this, kFolderButton);
        api_.CreateDibButtonObject("글꼴 선택", kChild, 270, 558, 390, 582, this, kFontButton);
        // This empty label is kept in result_, so report can change its caption later.
        result_ = label("", 400, 562, 410, kDim);
    }

    void report(const QString& text) {
        // The text is printed and flushed at once, so a process reading standard output sees each
        // result as it happens. The on-screen label then gets the same UTF-8 text and is
        // repainted.
        std::printf("%s\n", text.toUtf8().constData());
        std::fflush(stdout);
        const QByteArray utf8 = text.toUtf8();
        api_.SetStaticOneProperty(result_, MORVA_STATIC_CAPTION, utf8.constData(), 0, 0);
        api_.SetStaticOneProperty(result_, MORVA_STATIC_REPAINT, nullptr, 0, 0);
    }

    // Clicks a check or radio button the way the mouse does.
    void click(void* check) {
        auto* w = widget(check);
        // A full press and release at (3, 3) is sent, so an auto check or radio button toggles as
        // it would for a mouse click.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3),
                            w->mapToGlobal(QPointF(3, 3)), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }

    std::string folder_;  // the program folder with skivo_image/
    const morvagdi::Api& api_;
    void* dib_ = nullptr;
    void* result_ = nullptr;  // the static text that shows what a chooser returned
    MorvaLogFont font_{12, 700, 0, 0, 0, 0, "NanumGothic"};
    std::vector<QWidget*> pressed_;
    QWidget* focused_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The folder defaults to ZT_DIST_DIR from the build. The last argument that is not a chooser
    // flag replaces it, and the last chooser flag wins.
    std::string folder = ZT_DIST_DIR;
    const char* chooser = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--folder") == 0 || std::strcmp(argv[i], "--font") == 0) {
            chooser = argv[i];
        } else {
            folder = argv[i];
        }
    }
    morvagdi::Library library;
    if (!library.load(folder)) {
        std::fprintf(stderr, "controls demo: cannot load %s/libMorvaGDI.so\n", folder.c_str());
        return 1;
    }
    DemoWindow window(library.api(), folder);
    window.move(20, 20);
    window.show();
    // 200 ms after showing, the pressed and focused states are applied and the chooser is opened
    // if one was asked for. Any chooser flag other than --folder opens the font chooser.
    QTimer::singleShot(200, &window, [&window, chooser] {
        window.showStates();
        if (chooser && std::strcmp(chooser, "--folder") == 0) {
            window.chooseFolder();
        } else if (chooser) {
            window.chooseFont();
        }
    });
    return app.exec();
}
