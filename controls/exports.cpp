// The flat exports of libMorvaGDI.so. Handles of window kinds are QWidget pointers; every
// call checks that the handle is of its kind and does nothing (0) otherwise. Nothing throws
// across this boundary.
#include "controls/morvagdi.h"

#include "controls/bitmap_button_object.h"
#include "controls/check_button_object.h"
#include "controls/choosers/chooser_dialogs.h"
#include "controls/dib_button_object.h"
#include "controls/dib_object.h"
#include "controls/list_box_object.h"
#include "controls/logics_button_object.h"
#include "controls/static_object.h"

#include <QPainter>

#include <cstring>

using namespace skivo;

namespace {

// A handle that is a widget of another kind, or null, gives null here, so every caller returns 0
// instead of acting on it.
template <typename Kind>
Kind* kindOf(void* handle) {
    return dynamic_cast<Kind*>(static_cast<QWidget*>(handle));
}

void* handleOf(QWidget* widget) {
    return static_cast<void*>(widget);
}

Rect rectOf(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {left, top, right, bottom};
}

// A null caption becomes an empty one, and the caption is read as UTF-8; the new button goes back
// as an opaque handle.
template <typename Kind>
void* createButton(const char* caption, uint32_t style, const Rect& rect, void* parent,
                   int32_t id) {
    auto* button = new Kind();
    button->create(QString::fromUtf8(caption ? caption : ""), style, rect,
                   static_cast<QWidget*>(parent), id);
    return handleOf(button);
}

template <typename Kind>
void* subclassButton(int32_t id, void* dialog) {
    // A new Kind object has its subclass called with the control id and the dialog, and is
    // returned as a handle.
    auto* button = new Kind();
    button->subclass(id, static_cast<QWidget*>(dialog));
    return handleOf(button);
}

template <typename Kind>
int32_t setButton(void* handle, int32_t id, const void* pointer, int32_t a, int32_t b) {
    // Forwards only when the handle is a Kind; any other handle returns 0 untouched.
    auto* button = kindOf<Kind>(handle);
    return button ? button->setOneProperty(id, pointer, a, b) : 0;
}

template <typename Kind>
intptr_t getButton(void* handle, int32_t id) {
    auto* button = kindOf<Kind>(handle);
    return button ? button->getOneProperty(id) : 0;
}

}  // namespace

extern "C" {

// An object comes back even when the path is null, empty or fails to load; GetDibOneProperty with
// MORVA_DIB_GET_LOADED tells these cases apart. DeleteDibObject frees it.
void* CreateDibObject(const char* path) {
    auto* dib = new CDibObject();
    if (path && *path) {
        dib->load(QString::fromUtf8(path));
    }
    return dib;
}

void DeleteDibObject(void* dib) {
    // DIB handles are CDibObject pointers rather than widgets, so they are not checked with
    // kindOf; deleting null does nothing.
    delete static_cast<CDibObject*>(dib);
}

void ShowDibImage(void* dib, void* painter, int32_t x, int32_t y) {
    if (dib) {
        static_cast<CDibObject*>(dib)->show(static_cast<QPainter*>(painter), x, y);
    }
}

int32_t SetDibOneProperty(void* handle, int32_t id, const void* pointer, int32_t a, int32_t b) {
    auto* dib = static_cast<CDibObject*>(handle);
    if (!dib) {
        return 0;
    }
    // MORVA_DIB_LOAD returns load's 1 or -1, MORVA_DIB_LOAD_DIALOG also returns 0 on cancel, and
    // every other id returns 0.
    switch (id) {
        case MORVA_DIB_LOAD:
            // `pointer` is read as a NUL-terminated UTF-8 path.
            return dib->load(QString::fromUtf8(static_cast<const char*>(pointer)));
        case MORVA_DIB_LOAD_DIALOG:
            return dib->loadWithDialog();
        case MORVA_DIB_DISPLAY_SIZE:
            dib->setDisplaySize(a, b);
            return 0;
        case MORVA_DIB_WIDTH_FACTOR:
            if (pointer) {
                MorvaDibFactor record;
                // Copying the record out means the caller's memory needs no particular alignment.
                std::memcpy(&record, pointer, sizeof record);
                dib->setDisplayWidthFactor(record.factor);
            }
            return 0;
        case MORVA_DIB_TRANSPARENT:
            // Only the low byte of `a` is the on/off flag, so 0x100 reads as off; `b` is the key
            // colour as 0x00BBGGRR.
            dib->setTransparent(uint8_t(a) != 0, uint32_t(b));
            return 0;
        default:
            return 0;
    }
}

intptr_t GetDibOneProperty(void* handle, int32_t id) {
    const auto* dib = static_cast<const CDibObject*>(handle);
    if (!dib) {
        return 0;
    }
    // One record shared by every caller; the next call overwrites it.
    static MorvaDibSize size;
    switch (id) {
        case MORVA_DIB_GET_SIZE:
            // The address of the shared record goes back, holding for example 640 and 480 until
            // the next GET_SIZE call from anyone.
            size = {dib->imageWidth(), dib->imageHeight()};
            return reinterpret_cast<intptr_t>(&size);
        case MORVA_DIB_GET_PACKED:
            // Buffer pointers point into storage the object owns, so they last no longer than the
            // object; an empty buffer, whether unloaded or without a colour table, gives 0.
            return dib->packedImage().isEmpty()
                       ? 0
                       : reinterpret_cast<intptr_t>(dib->packedImage().constData());
        case MORVA_DIB_GET_PALETTE:
            return dib->logPalette().isEmpty()
                       ? 0
                       : reinterpret_cast<intptr_t>(dib->logPalette().constData());
        case MORVA_DIB_GET_PATH:
            // The path is returned even when empty; constData of an empty QByteArray still points
            // at a NUL, so the caller gets an empty string rather than 0.
            return reinterpret_cast<intptr_t>(dib->pathUtf8().constData());
        case MORVA_DIB_GET_LOADED:
            return dib->loaded() ? 1 : 0;
        default:
            return 0;
    }
}

void* CreateStaticObject(const char* caption, uint32_t style, int32_t left, int32_t top,
                         int32_t right, int32_t bottom, void* parent, int32_t id) {
    // The rectangle is in GDI form (left, top, right, bottom), with right and bottom exclusive.
    auto* text = new CStaticObject();
    text->create(QString::fromUtf8(caption ? caption : ""), style, rectOf(left, top, right, bottom),
                 static_cast<QWidget*>(parent), id);
    return handleOf(text);
}

void* CreateSubClassingStaticObject(int32_t id, void* dialog) {
    auto* text = new CStaticObject();
    text->subclass(id, static_cast<QWidget*>(dialog));
    return handleOf(text);
}

int32_t SetStaticOneProperty(void* handle, int32_t id, const void* pointer, int32_t a, int32_t b) {
    auto* text = kindOf<CStaticObject>(handle);
    return text ? text->setOneProperty(id, pointer, a, b) : 0;
}

intptr_t GetStaticOneProperty(void* handle, int32_t id) {
    auto* text = kindOf<CStaticObject>(handle);
    return text ? text->getOneProperty(id) : 0;
}

// Unlike the other creators, the list box takes x, y, width and height instead of a rectangle,
// plus its window and extended styles.
void* CreateListBox(void* parent, int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                    uint32_t style, uint32_t extendedStyle) {
    auto* list = new CListBoxObject();
    list->create(static_cast<QWidget*>(parent), id, x, y, width, height, style, extendedStyle);
    return handleOf(list);
}

int32_t SetListBoxOneProperty(void* handle, int32_t id, const void* pointer, int32_t a, int32_t b) {
    auto* list = kindOf<CListBoxObject>(handle);
    return list ? list->setOneProperty(id, pointer, a, b) : 0;
}

intptr_t GetListBoxOneProperty(void* handle, int32_t id) {
    auto* list = kindOf<CListBoxObject>(handle);
    return list ? list->getOneProperty(id) : 0;
}

// Each use defines four exports bound to class C<Kind>Object; DibButton, for example, yields
// CreateDibButtonObject, CreateSubClassingDibButtonObject, SetDibButtonOneProperty and
// GetDibButtonOneProperty over CDibButtonObject.
#define MORVAGDI_DEFINE_BUTTON(Kind)                                                           \
    void* Create##Kind##Object(const char* caption, uint32_t style, int32_t left, int32_t top, \
                               int32_t right, int32_t bottom, void* parent, int32_t id) {      \
        return createButton<C##Kind##Object>(caption, style, rectOf(left, top, right, bottom), \
                                             parent, id);                                      \
    }                                                                                          \
    void* CreateSubClassing##Kind##Object(int32_t id, void* dialog) {                          \
        return subclassButton<C##Kind##Object>(id, dialog);                                    \
    }                                                                                          \
    int32_t Set##Kind##OneProperty(void* handle, int32_t id, const void* pointer, int32_t a,   \
                                   int32_t b) {                                                \
        return setButton<C##Kind##Object>(handle, id, pointer, a, b);                          \
    }                                                                                          \
    intptr_t Get##Kind##OneProperty(void* handle, int32_t id) {                                \
        return getButton<C##Kind##Object>(handle, id);                                         \
    }
MORVAGDI_DEFINE_BUTTON(LogicsButton)
MORVAGDI_DEFINE_BUTTON(BitmapButton)
MORVAGDI_DEFINE_BUTTON(DibButton)
MORVAGDI_DEFINE_BUTTON(CheckButton)
#undef MORVAGDI_DEFINE_BUTTON

int32_t SelectDirectoryDlg(char* path, int32_t size) {
    // The caller's buffer and its size pass to runFolderChooser, and its result comes back
    // unchanged.
    return runFolderChooser(path, size);
}

int32_t ShowFontDialog(MorvaLogFont* font) {
    // The caller's font record passes to runFontChooser, and its result comes back unchanged.
    return runFontChooser(font);
}

}  // extern "C"
