/*
 * Helpers that every control shares: decoding property-call arguments, keeping the control
 * identifier and style word as dynamic widget properties, and placing a new control or swapping it
 * in for a dialog's child. It also repaints through the parent, notifies the parent of clicks and
 * locates the default image folder. applyStyle is the common last step of both placement paths, so
 * identifier, style, enabled state and visibility are always set together.
 */
#include "controls/control_support.h"

#include "platform/message.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <dlfcn.h>
#include <algorithm>
#include <cstring>

namespace skivo {

int32_t valueOf(const void* pointer, int32_t a) {
    if (!pointer) {
        return a;
    }
    int32_t value;
    // memcpy reads the value without requiring `pointer` to be aligned for int32_t.
    std::memcpy(&value, pointer, sizeof value);
    return value;
}

bool flagOf(const void* pointer, int32_t a) {
    // Only one byte counts on either path: a = 0x100 truncates to 0 and gives false.
    return pointer ? *static_cast<const uint8_t*>(pointer) != 0 : uint8_t(a) != 0;
}

QString textOf(const void* pointer) {
    return pointer ? QString::fromUtf8(static_cast<const char*>(pointer)) : QString();
}

void ControlFont::borrow(const void* font) {
    // The own font goes back to the default, so a null `font` makes font() return that default.
    own_ = defaultControlFont();
    borrowed_ = static_cast<const QFont*>(font);
}

void ControlFont::create(bool bold, int32_t height, const void* face) {
    borrowed_ = nullptr;
    // Weight 700 when bold, 400 otherwise.
    own_ = makeGdiFont(height, 400 + 300 * (bold ? 1 : 0), textOf(face));
}

int32_t controlId(const QWidget* widget) {
    return widget ? widget->property(kControlIdProperty).toInt() : 0;
}

uint32_t windowStyle(const QWidget* widget) {
    return widget ? widget->property(kWindowStyleProperty).toUInt() : 0;
}

namespace {

void applyStyle(QWidget* widget, uint32_t windowStyle, int32_t id) {
    widget->setProperty(kControlIdProperty, id);
    widget->setProperty(kWindowStyleProperty, windowStyle);
    widget->setEnabled(!(windowStyle & style::kDisabled));
    // A control without a parent stays hidden rather than becoming a stray top-level window.
    if ((windowStyle & style::kVisible) && widget->parentWidget()) {
        widget->show();
    } else {
        widget->hide();
    }
}

QString textOfWidget(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    // Widgets other than buttons and labels use a "text" property when they have one, else their
    // window title.
    const QVariant text = widget->property("text");
    return text.isValid() ? text.toString() : widget->windowTitle();
}

// The style word of a child that did not come from this library.
uint32_t styleOfWidget(const QWidget* widget) {
    const QVariant stored = widget->property(kWindowStyleProperty);
    uint32_t word = stored.isValid() ? stored.toUInt() : 0;
    // A child without a stored word gets the auto style of its kind, so a replacement for a radio
    // button or check box behaves like one.
    if (!stored.isValid()) {
        if (widget->inherits("QRadioButton")) {
            word = style::kButtonAutoRadio;
        } else if (widget->inherits("QCheckBox")) {
            word = style::kButtonAutoCheckBox;
        }
    }
    // The visible and disabled bits always come from the child's live state, not from any stored
    // word.
    word &= ~(style::kVisible | style::kDisabled);
    if (!widget->isHidden()) {
        word |= style::kVisible;
    }
    if (!widget->isEnabled()) {
        word |= style::kDisabled;
    }
    return word;
}

}  // namespace

void placeWindow(QWidget* widget, uint32_t windowStyle, const Rect& rect, QWidget* parent,
                 int32_t id) {
    widget->setParent(parent);
    // A rectangle whose right or bottom lies before its left or top gets zero width or height
    // instead of a negative one.
    widget->setGeometry(rect.left, rect.top, std::max(0, rect.width()), std::max(0, rect.height()));
    applyStyle(widget, windowStyle, id);
}

std::optional<QString> subclassDialogItem(QWidget* widget, QWidget* dialog, int32_t id) {
    if (!dialog) {
        return std::nullopt;
    }
    QWidget* existing = nullptr;
    // Only direct children are searched and the first match wins; `widget` itself is skipped in
    // case it is already a child of the dialog.
    for (QObject* child : dialog->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w != widget && w->property(kControlIdProperty).isValid() &&
            w->property(kControlIdProperty).toInt() == id) {
            existing = w;
            break;
        }
    }
    if (!existing) {
        return std::nullopt;
    }
    // Text and style are read before the old child is hidden, because hiding it would clear the
    // visible bit that styleOfWidget derives.
    const QString text = textOfWidget(existing);
    const uint32_t word = styleOfWidget(existing);
    widget->setParent(dialog);
    widget->setGeometry(existing->geometry());
    widget->stackUnder(existing);  // takes the old child's place in the window order
    applyStyle(widget, word, id);
    existing->hide();
    // The identifier is cleared so that a later search cannot find the old child in the time
    // before deleteLater runs.
    existing->setProperty(kControlIdProperty, QVariant());
    // Unparenting takes the old child out of the dialog's children() at once.
    existing->setParent(nullptr);
    existing->deleteLater();
    return text;
}

void repaintThroughParent(QWidget* widget) {
    if (QWidget* parent = widget->parentWidget()) {
        parent->update(widget->geometry());
    }
    widget->update();
}

void notifyClicked(QWidget* widget) {
    QWidget* parent = widget->parentWidget();
    if (!parent) {
        return;
    }
    // The identifier is cut to 16 bits to fit its half of wParam.
    const auto id = uint16_t(controlId(widget));
    constexpr uint16_t kButtonClicked = 0;
    platform::send(parent, platform::WM_COMMAND, platform::makeWParam(id, kButtonClicked),
                   reinterpret_cast<intptr_t>(widget));
}

namespace {
std::filesystem::path& storedImageFolder() {
    // An empty path means the folder has not been resolved yet.
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

std::filesystem::path defaultImageFolder() {
    auto& folder = storedImageFolder();
    if (folder.empty()) {
        Dl_info info{};
        // dladdr on this function's own address yields the file of the loaded module that holds
        // it. Without a result, the relative "skivo_image" resolves against the working directory.
        if (dladdr(reinterpret_cast<void*>(&defaultImageFolder), &info) && info.dli_fname) {
            folder = std::filesystem::path(info.dli_fname).parent_path() / "skivo_image";
        } else {
            folder = "skivo_image";
        }
    }
    return folder;
}

void setDefaultImageFolder(const std::filesystem::path& folder) {
    // Storing an empty path makes the next defaultImageFolder call resolve the folder again.
    storedImageFolder() = folder;
}

}  // namespace skivo
