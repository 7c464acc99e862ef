// What every window kind of the library shares: the property-call conventions (the value rule,
// the font rule, texts), window creation from a style word, subclassing an existing child of a
// dialog, the repaint rule and the click notification to the parent.
#pragma once

#include "controls/gdi_paint.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <optional>

class QWidget;

namespace skivo {

// Style bits of the window style word that the controls read.
namespace style {
constexpr uint32_t kVisible = 0x10000000;
constexpr uint32_t kDisabled = 0x08000000;
constexpr uint32_t kTabStop = 0x00010000;
constexpr uint32_t kBorder = 0x00800000;
constexpr uint32_t kVScroll = 0x00200000;
constexpr uint32_t kHScroll = 0x00100000;
constexpr uint32_t kStaticCentre = 0x1;
constexpr uint32_t kStaticRight = 0x2;
constexpr uint32_t kStaticCentreImage = 0x200;
constexpr uint32_t kButtonCheckBox = 2;
constexpr uint32_t kButtonAutoCheckBox = 3;
constexpr uint32_t kButtonRadio = 4;
constexpr uint32_t kButtonAutoRadio = 9;
constexpr uint32_t kButtonLeft = 0x100;
constexpr uint32_t kButtonRight = 0x200;
constexpr uint32_t kButtonCentre = 0x300;
constexpr uint32_t kButtonTop = 0x400;
constexpr uint32_t kButtonBottom = 0x800;
}  // namespace style

// Dynamic properties on every control widget (and on a dialog's children that callers want to
// subclass): the control identifier and the window style word.
inline constexpr char kControlIdProperty[] = "controlId";
inline constexpr char kWindowStyleProperty[] = "windowStyle";

// The value rule: a 32-bit value through `pointer` when it is given, `a` otherwise.
int32_t valueOf(const void* pointer, int32_t a);
// The same for flags, which are one byte through the pointer.
bool flagOf(const void* pointer, int32_t a);
// A zero-terminated UTF-8 text; null is the empty text.
QString textOf(const void* pointer);

// The font rule: an own font (deleted with the control) or one borrowed from the caller.
class ControlFont {
  public:
    ControlFont() : own_(defaultControlFont()) {}
    const QFont& font() const { return borrowed_ ? *borrowed_ : own_; }
    // Borrows `font`, a QFont* of the caller that must outlive the control (null: own font).
    void borrow(const void* font);
    // Drops the old font and makes one of height `height`, weight 400 + 300 x bold.
    void create(bool bold, int32_t height, const void* face);
    void reset() { *this = ControlFont(); }

  private:
    QFont own_;
    const QFont* borrowed_ = nullptr;
};

// A caption with its UTF-8 copy, which getters hand out as a `const char*`.
class CaptionText {
  public:
    void set(const QString& text) {
        text_ = text;
        utf8_ = text.toUtf8();
    }
    const QString& text() const { return text_; }
    const char* utf8() const { return utf8_.constData(); }

  private:
    QString text_;
    QByteArray utf8_;
};

int32_t controlId(const QWidget* widget);
uint32_t windowStyle(const QWidget* widget);

// Gives a freshly made control its place: geometry (right and bottom exclusive), identifier,
// style word, visibility and enabled state.
void placeWindow(QWidget* widget, uint32_t windowStyle, const Rect& rect, QWidget* parent,
                 int32_t id);

// Puts `widget` where the dialog's existing child with identifier `id` is: same parent,
// geometry, window order, identifier, style, visibility and enabled state; the old child is
// taken out and deleted later. Returns the old child's text, or nullopt when there is no such
// child (the control then stays a hidden window without parent).
std::optional<QString> subclassDialogItem(QWidget* widget, QWidget* dialog, int32_t id);

// The repaint rule: the parent's area under the control first, then the control itself.
void repaintThroughParent(QWidget* widget);

// Tells the parent that the control was clicked: WM_COMMAND, wParam (id, BN_CLICKED), lParam
// the control.
void notifyClicked(QWidget* widget);

// The folder of the library's default images ("skivo_image" beside the library).
std::filesystem::path defaultImageFolder();
void setDefaultImageFolder(const std::filesystem::path& folder);  // for tests

}  // namespace skivo
