/*
 * Implements the frame shared by the choosers. The constructor loads the background and caption
 * tiles and sets the dialog font. The owner then calls placePage and placeButtons to add the
 * content and the two skinned buttons. Button clicks reach onMessage as WM_COMMAND and accept or
 * reject the dialog. Painting tiles the window and draws the frame and title in the activation
 * colour. Left-button presses on the caption band drag the window.
 */
#include "controls/choosers/skinned_dialog.h"

#include "controls/control_support.h"
#include "controls/dib_button_object.h"
#include "controls/morvagdi.h"

#include <QMouseEvent>
#include <QPainter>

namespace skivo {

namespace {

// Image files are looked up by name under defaultImageFolder.
QString imagePath(const char* name) {
    return QString::fromStdString((defaultImageFolder() / name).string());
}

// How each of the two buttons is skinned: its head slices (released, pressed), its icon
// drawn opaque with its offset, and its frame colours (framed, normal; -1 keeps the
// button's own).
struct ButtonSkin {
    int id;
    const char* caption;
    const char* headUp;
    const char* headDown;
    const char* icon;
    int iconX;
    int iconY;
    int64_t framedColour;
    int64_t normalColour;
};

constexpr ButtonSkin kButtonSkins[] = {
    {CSkinnedDialog::kOkId, "확인", "head_up_blue.bmp", "head_down_blue.bmp", "ok_image.bmp", 12,
     -1, -1, -1},
    {CSkinnedDialog::kCancelId, "취소", "head_up_red.bmp", "head_down_red.bmp", "cancel_image.bmp",
     11, -1, 0x0000FF, 0},
};

CDibButtonObject* makeButton(QWidget* dialog, const ButtonSkin& skin, const Rect& at) {
    auto* button = new CDibButtonObject();
    button->create(QString::fromUtf8(skin.caption),
                   MORVA_WS_CHILD | MORVA_WS_VISIBLE | MORVA_WS_TABSTOP, at, dialog, skin.id);
    // The byte arrays stay alive across the setOneProperty calls that take their pointers.
    const QByteArray up = imagePath(skin.headUp).toUtf8();
    const QByteArray down = imagePath(skin.headDown).toUtf8();
    const QByteArray icon = imagePath(skin.icon).toUtf8();
    button->setOneProperty(MORVA_DIBBUTTON_SLICE, up.constData(), 0, 0);
    button->setOneProperty(MORVA_DIBBUTTON_SLICE, down.constData(), 3, 0);
    button->setOneProperty(MORVA_DIBBUTTON_ICON, icon.constData(), 0, 0);
    button->setOneProperty(MORVA_DIBBUTTON_ICON_OFFSET, nullptr, skin.iconX, skin.iconY);
    button->setOneProperty(MORVA_DIBBUTTON_TEXT_COLOURS, nullptr, 0, 0);
    // A negative framedColour leaves the frame colours unset. The fields are int64_t so that -1
    // can sit beside colours such as 0x0000FF.
    if (skin.framedColour >= 0) {
        button->setOneProperty(MORVA_DIBBUTTON_FRAME_COLOURS, nullptr, int32_t(skin.framedColour),
                               int32_t(skin.normalColour));
    }
    return button;
}

}  // namespace

CSkinnedDialog::CSkinnedDialog(const QString& title, QSize size, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      title_(title),
      titleFont_(makeGdiFont(12, 700, QStringLiteral("굴림체"))) {
    setWindowTitle(title);
    setModal(true);
    // The dialogs' own font, "굴림체" of 10 points, for what does not choose a font itself.
    setFont(makeGdiFont(13, 400, QStringLiteral("굴림체")));
    setFixedSize(size);
    // If the pattern fails to load, pattern_ stays unloaded and paintEvent fills with the
    // palette's window colour instead.
    pattern_.load(imagePath("pattern.bmp"));
    captionStart_.load(imagePath("caption_start_pattern.bmp"));
    captionNormal_.load(imagePath("caption_normal_pattern.bmp"));
}

// Reparents the page to the dialog, so the dialog deletes it along with itself.
void CSkinnedDialog::placePage(QWidget* page, const QRect& at) {
    page->setParent(this);
    page->setGeometry(at);
    page->show();
}

// Entry 0 of kButtonSkins is taken as OK and entry 1 as Cancel, so the table's order must match.
void CSkinnedDialog::placeButtons(const Rect& ok, const Rect& cancel) {
    ok_ = makeButton(this, kButtonSkins[0], ok);
    cancel_ = makeButton(this, kButtonSkins[1], cancel);
}

// Only BN_CLICKED in the high word counts. The low word is the button id: 1 accepts, 2 rejects,
// and any other id is ignored.
intptr_t CSkinnedDialog::onMessage(const platform::Message& message) {
    if (message.number != platform::WM_COMMAND ||
        platform::highWord(message.wParam) != MORVA_BN_CLICKED) {
        return 0;
    }
    switch (platform::lowWord(message.wParam)) {
        case kOkId:
            accept();
            break;
        case kCancelId:
            reject();
            break;
        default:
            break;
    }
    return 0;
}

void CSkinnedDialog::paintTiles(QPainter& p) const {
    // The tile size comes from pattern_ alone, and both caption tiles are drawn on that same grid.
    const int cellW = pattern_.displayWidth();
    const int cellH = pattern_.displayHeight();
    // A zero-sized pattern would divide by zero below, so painting stops here.
    if (cellW <= 0 || cellH <= 0) {
        return;
    }
    // Columns and rows round up, so partial tiles cover the right and bottom edges. For example, a
    // 444-wide dialog with 32-pixel tiles gets (444 + 31) / 32 = 14 columns.
    const int columns = (width() + cellW - 1) / cellW;
    const int rows = (height() + cellH - 1) / cellH;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Row 0 is the caption row: captionStart_ at column 0 and captionNormal_ after it.
            // Every later row uses pattern_.
            const CDibObject& tile =
                row > 0 ? pattern_ : (column == 0 ? captionStart_ : captionNormal_);
            tile.show(&p, column * cellW, row * cellH);
        }
    }
}

void CSkinnedDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (pattern_.loaded()) {
        paintTiles(p);
    } else {
        p.fillRect(rect(), palette().window());
    }
    const uint32_t colour = frameColour();
    const Rect client = Rect::fromSize(width(), height());
    frameRect(p, client, colour);
    // A second frame, 2 pixels high at rows 18 and 19, marks the bottom of the caption band.
    frameRect(
        p,
        {client.left, client.top + kCaptionHeight - 2, client.right, client.top + kCaptionHeight},
        colour);
    const Rect band{client.left, client.top, client.right, client.top + kCaptionHeight};
    const unsigned flags = kTextCentre | kTextVCentre | kTextSingleLine;
    // The title is drawn first in light grey, one pixel down and right, then in the frame colour
    // on top, which gives it a shadow.
    drawText(p, band.moved(1, 1), flags, title_, titleFont_, 0xE0E0E0);
    drawText(p, band, flags, title_, titleFont_, colour);
}

void CSkinnedDialog::changeEvent(QEvent* event) {
    // Repaints on activation change so the frame and title switch between kActiveFrame and
    // kInactiveFrame.
    if (event->type() == QEvent::ActivationChange) {
        update();
    }
    QDialog::changeEvent(event);
}

void CSkinnedDialog::mousePressEvent(QMouseEvent* event) {
    // A left press with y below 21 starts a drag and is not passed on. The window position and the
    // global cursor position are saved so later moves are relative.
    if (event->button() == Qt::LeftButton && event->position().y() < kCaptionHeight + 1) {
        dragging_ = true;
        dragWindowOrigin_ = pos();
        dragCursorOrigin_ = event->globalPosition().toPoint();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CSkinnedDialog::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    // The new position is the start position plus the cursor's travel. A cursor move of (5, −3)
    // takes a window at (100, 100) to (105, 97).
    move(dragWindowOrigin_ + (event->globalPosition().toPoint() - dragCursorOrigin_));
}

void CSkinnedDialog::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left-button release ends the drag. Other releases, and releases when no drag is
    // running, go to QDialog.
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

}  // namespace skivo
