/* libMorvaGDI.so: skinned controls (bitmap images, static texts, owner-drawn list boxes and
 * four kinds of skinned buttons) behind flat exported functions that callers bind by name.
 *
 * Plain C. Handles are opaque:
 *  - a window object is a QWidget* (a static text, list box or button); the caller moves,
 *    shows and enables it with the QWidget API and deletes it as a QWidget (its virtual
 *    destructor also destroys the window). A list box is a QListWidget.
 *  - a DIB object is not a window; it lives until DeleteDibObject.
 *  - a drawing target ("device context") is a QPainter*.
 * Texts are zero-terminated UTF-8. Colours are 0x00BBGGRR. Sizes and offsets are pixels.
 * Rectangles are (left, top, right, bottom) with right and bottom exclusive.
 *
 * Property calls: Set<Kind>OneProperty(object, id, pointer, a, b) returns 0 unless the id says
 * otherwise; Get<Kind>OneProperty(object, id) returns an integer, a flag or a pointer. Unknown
 * ids do nothing and return 0. "Value" properties read a 32-bit value (one byte for flags)
 * through `pointer` when it is not null, and take `a` otherwise.
 *
 * Clicks reach the parent widget as the message WM_COMMAND (0x0111) with wParam = control id
 * in the low 16 bits and BN_CLICKED (0) in the high 16 bits, lParam = the button's handle.
 * Check buttons answer BM_GETCHECK (0x00F0) and BM_SETCHECK (0x00F1, wParam low byte).
 *
 * Two modal choosers in the library's skin need a running QApplication on the caller's GUI
 * thread: SelectDirectoryDlg (a folder) and ShowFontDialog (a font face, size and styles). */
#ifndef MORVAGDI_H
#define MORVAGDI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define MORVAGDI_API __attribute__((visibility("default")))
#else
#define MORVAGDI_API
#endif

typedef struct MorvaGdiRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
} MorvaGdiRect;

/* The caller's list-item drawer: paints item `index` into `cell` with `painter` (QPainter*);
 * the list has already drawn the cell's frame and fill. `selected` is 0 or 1. */
typedef void (*MorvaListItemDrawer)(void* list, int32_t index, MorvaGdiRect cell, void* painter,
                                    int32_t selected);

/* Record of DIB property 4: two integers that are not read, then the width factor. */
typedef struct MorvaDibFactor {
    int32_t unused1;
    int32_t unused2;
    double factor;
} MorvaDibFactor;

/* Result of DIB getter 1. */
typedef struct MorvaDibSize {
    int32_t width;
    int32_t height;
} MorvaDibSize;

/* Record of bitmap-button property 10. The resource identifier names the strip image
 * ":/bitmap/<id>.bmp" in the caller's Qt resources or "skivo_image/<id>.bmp" beside the
 * library; image 0 of the strip is the icon. */
typedef struct MorvaImageListRecord {
    int32_t resourceId;
    int32_t imageWidth;
    int32_t imageHeight;
    uint32_t maskColour;
} MorvaImageListRecord;

/* The font record of ShowFontDialog: the fields its page edits. */
enum { MORVA_FACE_SIZE = 64 };
typedef struct MorvaLogFont {
    int32_t height; /* pixels; the size list offers 3..130 */
    int32_t weight; /* 400 normal, 700 bold */
    uint8_t italic; /* 0 or 1 */
    uint8_t underline;
    uint8_t strikeOut;
    uint8_t reserved;               /* not read, left as it is */
    char faceName[MORVA_FACE_SIZE]; /* family name, UTF-8, zero-terminated */
} MorvaLogFont;

/* Window styles read by the controls. */
enum {
    MORVA_WS_VISIBLE = 0x10000000,
    MORVA_WS_DISABLED = 0x08000000,
    MORVA_WS_CHILD = 0x40000000,
    MORVA_WS_TABSTOP = 0x00010000,
    MORVA_WS_BORDER = 0x00800000,
    MORVA_WS_VSCROLL = 0x00200000,
    MORVA_WS_HSCROLL = 0x00100000,
    MORVA_SS_LEFT = 0x0,
    MORVA_SS_CENTER = 0x1,
    MORVA_SS_RIGHT = 0x2,
    MORVA_SS_CENTERIMAGE = 0x200,
    MORVA_BS_PUSHBUTTON = 0x0,
    MORVA_BS_CHECKBOX = 0x2,
    MORVA_BS_AUTOCHECKBOX = 0x3,
    MORVA_BS_RADIOBUTTON = 0x4,
    MORVA_BS_AUTORADIOBUTTON = 0x9,
    MORVA_BS_LEFT = 0x100,
    MORVA_BS_RIGHT = 0x200,
    MORVA_BS_CENTER = 0x300,
    MORVA_BS_TOP = 0x400,
    MORVA_BS_BOTTOM = 0x800,
    MORVA_LBS_NOTIFY = 0x1,
    MORVA_LBS_MULTIPLESEL = 0x8,
    MORVA_LBS_OWNERDRAWFIXED = 0x10,
    MORVA_LBS_MULTICOLUMN = 0x200,
    MORVA_LBS_EXTENDEDSEL = 0x800,
    MORVA_LBS_NOSEL = 0x4000,
    MORVA_WS_EX_CLIENTEDGE = 0x200
};

/* Messages. */
enum {
    MORVA_WM_COMMAND = 0x0111,
    MORVA_BN_CLICKED = 0,
    MORVA_BM_GETCHECK = 0x00F0,
    MORVA_BM_SETCHECK = 0x00F1
};

/* Property identifiers. */
enum {
    MORVA_DIB_LOAD = 1,         /* pointer: path; returns 1 or -1 */
    MORVA_DIB_LOAD_DIALOG = 2,  /* returns the load result, 0 when cancelled */
    MORVA_DIB_DISPLAY_SIZE = 3, /* (a, b) */
    MORVA_DIB_WIDTH_FACTOR = 4, /* pointer: MorvaDibFactor */
    MORVA_DIB_TRANSPARENT = 5,  /* a: on; b: key colour when on */

    MORVA_DIB_GET_SIZE = 1,    /* const MorvaDibSize*, overwritten by the next call */
    MORVA_DIB_GET_PACKED = 2,  /* the file after its 14-byte header, or null */
    MORVA_DIB_GET_PALETTE = 3, /* logical palette record (0x300, count, entries), or null */
    MORVA_DIB_GET_PATH = 4,    /* const char* */
    MORVA_DIB_GET_LOADED = 5,

    MORVA_STATIC_TEXT_COLOUR = 1, /* value, default 0 */
    MORVA_STATIC_CAPTION = 2,     /* no repaint */
    MORVA_STATIC_FONT_OBJECT = 3, /* pointer: QFont* borrowed */
    MORVA_STATIC_CREATE_FONT = 4, /* a bold, b height, pointer face */
    MORVA_STATIC_TRANSPARENT = 5, /* value (byte), default 1 */
    MORVA_STATIC_MULTILINE = 6,   /* value (byte), default 0 */
    MORVA_STATIC_BACK_COLOUR = 7, /* value, default 0xC0C0C0 */
    MORVA_STATIC_TEXT_OFFSET = 8, /* (a, b) */
    MORVA_STATIC_REPAINT = 9,

    MORVA_LIST_COLUMN_WIDTH = 1,  /* value, default 80 */
    MORVA_LIST_ITEM_HEIGHT = 2,   /* value, default 20 */
    MORVA_LIST_NORMAL_CELL = 3,   /* a fill, b frame */
    MORVA_LIST_SELECTED_CELL = 4, /* a fill, b frame; default 0xF0FBFF, 0xFFFFFF */
    MORVA_LIST_DRAWER = 5,        /* pointer: MorvaListItemDrawer */

    MORVA_LOGICS_TEXT_OFFSET = 1,
    MORVA_LOGICS_IMAGE_OFFSET = 2,
    MORVA_LOGICS_FONT_OBJECT = 3,
    MORVA_LOGICS_CREATE_FONT = 4,
    MORVA_LOGICS_FRAME_COLOURS = 5, /* a normal, b framed */
    MORVA_LOGICS_TEXT_COLOURS = 6,  /* a focused, b normal */
    MORVA_LOGICS_CAPTION = 7,
    MORVA_LOGICS_ICON = 8, /* pointer path, a transparent, b key colour */
    MORVA_LOGICS_ALWAYS_FRAME = 9,
    MORVA_LOGICS_FOCUS_FRAME = 10,
    MORVA_LOGICS_HOLLOW = 11,
    MORVA_LOGICS_BACK_COLOUR = 12,
    MORVA_LOGICS_DELETE_ICON = 13,
    MORVA_LOGICS_REPAINT = 14,

    MORVA_BITMAP_MARK_COLOURS = 1,  /* a framed, b normal */
    MORVA_BITMAP_INNER_COLOURS = 2, /* a pressed, b released */
    MORVA_BITMAP_TEXT_OFFSET = 3,
    MORVA_BITMAP_ICON_OFFSET = 4,
    MORVA_BITMAP_FONT_OBJECT = 5,
    MORVA_BITMAP_CREATE_FONT = 6,
    MORVA_BITMAP_FRAME_COLOURS = 7, /* a framed, b normal */
    MORVA_BITMAP_TEXT_COLOURS = 8,  /* a focused, b normal */
    MORVA_BITMAP_CAPTION = 9,
    MORVA_BITMAP_IMAGE_LIST = 10, /* a flag, pointer MorvaImageListRecord */
    MORVA_BITMAP_ALWAYS_FRAME = 11,
    MORVA_BITMAP_FOCUS_FRAME = 12,
    MORVA_BITMAP_TRANSPARENT = 13,
    MORVA_BITMAP_BACK_COLOUR = 14,
    MORVA_BITMAP_REPAINT = 15,

    MORVA_DIBBUTTON_TEXT_OFFSET = 1,
    MORVA_DIBBUTTON_ICON_OFFSET = 2,
    MORVA_DIBBUTTON_FONT_OBJECT = 3,
    MORVA_DIBBUTTON_CREATE_FONT = 4,
    MORVA_DIBBUTTON_FRAME_COLOURS = 5, /* a framed, b normal */
    MORVA_DIBBUTTON_TEXT_COLOURS = 6,  /* a focused, b normal */
    MORVA_DIBBUTTON_CAPTION = 7,
    MORVA_DIBBUTTON_ICON = 8,
    MORVA_DIBBUTTON_ALWAYS_FRAME = 9,
    MORVA_DIBBUTTON_FOCUS_FRAME = 10,
    MORVA_DIBBUTTON_DELETE_ICON = 11,
    MORVA_DIBBUTTON_SLICE = 12, /* pointer path into slot a mod 6 */

    MORVA_CHECK_TEXT_COLOURS = 1, /* a focused, b normal */
    MORVA_CHECK_FONT_OBJECT = 2,
    MORVA_CHECK_CREATE_FONT = 3,
    MORVA_CHECK_CAPTION = 4,
    MORVA_CHECK_TRANSPARENT = 5,
    MORVA_CHECK_BACK_COLOUR = 6,
    MORVA_CHECK_GAP = 7,
    MORVA_CHECK_STATE_IMAGE = 8, /* pointer path into slot a mod 8 */
    MORVA_CHECK_REPAINT = 9
};

/* Bitmap images. */
MORVAGDI_API void* CreateDibObject(const char* path);
MORVAGDI_API void DeleteDibObject(void* dib);
MORVAGDI_API void ShowDibImage(void* dib, void* painter, int32_t x, int32_t y);
MORVAGDI_API int32_t SetDibOneProperty(void* dib, int32_t id, const void* pointer, int32_t a,
                                       int32_t b);
MORVAGDI_API intptr_t GetDibOneProperty(void* dib, int32_t id);

/* Static texts. */
MORVAGDI_API void* CreateStaticObject(const char* caption, uint32_t style, int32_t left,
                                      int32_t top, int32_t right, int32_t bottom, void* parent,
                                      int32_t id);
MORVAGDI_API void* CreateSubClassingStaticObject(int32_t id, void* dialog);
MORVAGDI_API int32_t SetStaticOneProperty(void* object, int32_t id, const void* pointer, int32_t a,
                                          int32_t b);
MORVAGDI_API intptr_t GetStaticOneProperty(void* object, int32_t id);

/* Owner-drawn list boxes. */
MORVAGDI_API void* CreateListBox(void* parent, int32_t id, int32_t x, int32_t y, int32_t width,
                                 int32_t height, uint32_t style, uint32_t extendedStyle);
MORVAGDI_API int32_t SetListBoxOneProperty(void* object, int32_t id, const void* pointer, int32_t a,
                                           int32_t b);
MORVAGDI_API intptr_t GetListBoxOneProperty(void* object, int32_t id);

/* Buttons drawn with lines, framed boxes, three bitmap slices and check or radio images. */
#define MORVAGDI_DECLARE_BUTTON(Kind)                                                          \
    MORVAGDI_API void* Create##Kind##Object(const char* caption, uint32_t style, int32_t left, \
                                            int32_t top, int32_t right, int32_t bottom,        \
                                            void* parent, int32_t id);                         \
    MORVAGDI_API void* CreateSubClassing##Kind##Object(int32_t id, void* dialog);              \
    MORVAGDI_API int32_t Set##Kind##OneProperty(void* object, int32_t id, const void* pointer, \
                                                int32_t a, int32_t b);                         \
    MORVAGDI_API intptr_t Get##Kind##OneProperty(void* object, int32_t id);
MORVAGDI_DECLARE_BUTTON(LogicsButton)
MORVAGDI_DECLARE_BUTTON(BitmapButton)
MORVAGDI_DECLARE_BUTTON(DibButton)
MORVAGDI_DECLARE_BUTTON(CheckButton)
#undef MORVAGDI_DECLARE_BUTTON

/* The folder chooser. With "확인" it writes the chosen folder, ending with "/", into `path`
 * (`size` bytes, zero-terminated UTF-8) and returns 1. With "취소", or when the folder does not
 * fit into `size` bytes, it returns 0 and leaves the buffer untouched. */
MORVAGDI_API int32_t SelectDirectoryDlg(char* path, int32_t size);
/* The font chooser, starting from `font`. With "확인" it writes the edited record back and
 * returns 1; otherwise it returns 2 and leaves the record untouched. */
MORVAGDI_API int32_t ShowFontDialog(MorvaLogFont* font);

/* Every export by name, for loaders: X(name) once per function. */
#define MORVAGDI_EXPORTS(X)                \
    X(CreateDibObject)                     \
    X(DeleteDibObject)                     \
    X(ShowDibImage)                        \
    X(SetDibOneProperty)                   \
    X(GetDibOneProperty)                   \
    X(CreateStaticObject)                  \
    X(CreateSubClassingStaticObject)       \
    X(SetStaticOneProperty)                \
    X(GetStaticOneProperty)                \
    X(CreateListBox)                       \
    X(SetListBoxOneProperty)               \
    X(GetListBoxOneProperty)               \
    X(CreateLogicsButtonObject)            \
    X(CreateSubClassingLogicsButtonObject) \
    X(SetLogicsButtonOneProperty)          \
    X(GetLogicsButtonOneProperty)          \
    X(CreateBitmapButtonObject)            \
    X(CreateSubClassingBitmapButtonObject) \
    X(SetBitmapButtonOneProperty)          \
    X(GetBitmapButtonOneProperty)          \
    X(CreateDibButtonObject)               \
    X(CreateSubClassingDibButtonObject)    \
    X(SetDibButtonOneProperty)             \
    X(GetDibButtonOneProperty)             \
    X(CreateCheckButtonObject)             \
    X(CreateSubClassingCheckButtonObject)  \
    X(SetCheckButtonOneProperty)           \
    X(GetCheckButtonOneProperty)

/* The two choosers, by name. */
#define MORVAGDI_DIALOG_EXPORTS(X) \
    X(SelectDirectoryDlg)          \
    X(ShowFontDialog)

#ifdef __cplusplus
}
#endif

#endif /* MORVAGDI_H */
