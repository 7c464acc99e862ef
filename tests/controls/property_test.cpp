// The property tables of the window kinds: identifiers and defaults, the value rule, the font
// rule, texts, and identifiers out of range.
#include "controls/bitmap_button_object.h"
#include "controls/check_button_object.h"
#include "controls/dib_button_object.h"
#include "controls/list_box_object.h"
#include "controls/logics_button_object.h"
#include "controls/morvagdi.h"
#include "controls/static_object.h"
#include "controls_test_support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QListWidget>

#include <memory>

namespace {

using skivo_test::RecordingParent;

using Setter = int32_t (*)(void*, int32_t, const void*, int32_t, int32_t);
using Getter = intptr_t (*)(void*, int32_t);

// One row per window kind: `create` makes an object of that kind under the given parent, `set` and
// `get` are its property functions, and `lastSetId`/`lastGetId` are the highest identifiers this
// test counts as in range, so one past them is probed as out of range.
struct Kind {
    const char* name;
    void* (*create)(QWidget* parent);
    Setter set;
    Getter get;
    int lastSetId;
    int lastGetId;
};

// Every object in the table is made visible and as a child of the recording parent.
constexpr uint32_t kVisible = MORVA_WS_VISIBLE | MORVA_WS_CHILD;

// Later tests pick rows by position (0 static, 1 list box, 2 logics, 3 bitmap, 4 dib, 5 check), so
// reordering this table silently points those tests at the wrong kind.
const Kind kKinds[] = {
    {"static",
     [](QWidget* p) { return CreateStaticObject("가나다", kVisible, 0, 0, 80, 20, p, 11); },
     SetStaticOneProperty, GetStaticOneProperty, 9, 5},
    {"list box",
     [](QWidget* p) {
         // The list box creator takes parent and identifier first and the geometry after, unlike
         // the other creators, which take text, style, geometry, parent, identifier.
         return CreateListBox(p, 12, 0, 0, 100, 100, kVisible | MORVA_LBS_OWNERDRAWFIXED, 0);
     },
     SetListBoxOneProperty, GetListBoxOneProperty, 5, 2},
    {"logics",
     [](QWidget* p) { return CreateLogicsButtonObject("OK", kVisible, 0, 0, 80, 24, p, 13); },
     SetLogicsButtonOneProperty, GetLogicsButtonOneProperty, 14, 4},
    {"bitmap",
     [](QWidget* p) { return CreateBitmapButtonObject("OK", kVisible, 0, 0, 80, 24, p, 14); },
     SetBitmapButtonOneProperty, GetBitmapButtonOneProperty, 15, 4},
    {"dib", [](QWidget* p) { return CreateDibButtonObject("OK", kVisible, 0, 0, 80, 24, p, 15); },
     SetDibButtonOneProperty, GetDibButtonOneProperty, 12, 3},
    {"check",
     [](QWidget* p) {
         // A Korean caption, like the static one, checks that texts come back byte for byte as
         // UTF-8.
         return CreateCheckButtonObject("켜기", kVisible | MORVA_BS_AUTOCHECKBOX, 0, 0, 80, 20, p,
                                        16);
     },
     SetCheckButtonOneProperty, GetCheckButtonOneProperty, 9, 4},
};

// Text properties come back from the getters as an address in an intptr_t; this turns it back into
// a C string for EXPECT_STREQ.
const char* text(intptr_t value) {
    return reinterpret_cast<const char*>(value);
}

// Each kind is checked with zero, negative, one past its last identifier and the largest int, and
// every such call must return 0.
TEST(ControlProperties, IdentifiersOutsideEachKindsRangeDoNothing) {
    RecordingParent parent;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        void* object = kind.create(&parent);
        const int32_t value = 0x1234;
        // For the static kind, whose last setter identifier is 9, the probes are 0, -1, 10 and
        // 0x7FFFFFFF.
        for (int id : {0, -1, kind.lastSetId + 1, 0x7FFFFFFF}) {
            EXPECT_EQ(kind.set(object, id, &value, 1, 2), 0);
        }
        for (int id : {0, -5, kind.lastGetId + 1, 1000}) {
            EXPECT_EQ(kind.get(object, id), 0);
        }
        // A handle of another kind, or none, is refused the same way.
        void* other = CreateStaticObject("x", 0, 0, 0, 1, 1, &parent, 99);
        // A static handle is the static kind's own, so only the other five kinds are checked
        // against it; each must refuse it with 0.
        if (kind.set != SetStaticOneProperty) {
            EXPECT_EQ(kind.set(other, 1, &value, 1, 2), 0);
            EXPECT_EQ(kind.get(other, 1), 0);
        }
        // A null handle must also give 0 from both the setter and the getter.
        EXPECT_EQ(kind.set(nullptr, 1, &value, 1, 2), 0);
        EXPECT_EQ(kind.get(nullptr, 1), 0);
        // Both objects are children of `parent`; deleting them here means each loop pass starts
        // with only its own object.
        delete static_cast<QWidget*>(other);
        delete static_cast<QWidget*>(object);
    }
}

// One expected starting value: which getter, which identifier, and the value a fresh object must
// report.
struct Default {
    const char* kind;
    Getter get;
    int id;
    intptr_t expected;
};

// One object of each kind, made through the table rows so that creation arguments match the other
// tests.
TEST(ControlProperties, GettersStartAtTheirDefaults) {
    RecordingParent parent;
    void* staticText = kKinds[0].create(&parent);
    void* list = kKinds[1].create(&parent);
    void* logics = kKinds[2].create(&parent);
    void* bitmap = kKinds[3].create(&parent);
    void* dib = kKinds[4].create(&parent);
    void* check = kKinds[5].create(&parent);
    const struct {
        void* object;
        Default d;
    } rows[] = {
        {staticText, {"static text colour", GetStaticOneProperty, 1, 0}},
        {staticText, {"static transparent", GetStaticOneProperty, 3, 1}},
        {staticText, {"static multi-line", GetStaticOneProperty, 4, 0}},
        {staticText, {"static background", GetStaticOneProperty, 5, 0xC0C0C0}},
        {list, {"list column width", GetListBoxOneProperty, 1, 80}},
        {list, {"list item height", GetListBoxOneProperty, 2, 20}},
        {logics, {"logics always-frame", GetLogicsButtonOneProperty, 1, 0}},
        {logics, {"logics focus-frame", GetLogicsButtonOneProperty, 2, 1}},
        {logics, {"logics hollow", GetLogicsButtonOneProperty, 3, 0}},
        {bitmap, {"bitmap always-frame", GetBitmapButtonOneProperty, 1, 0}},
        {bitmap, {"bitmap focus-frame", GetBitmapButtonOneProperty, 2, 1}},
        {bitmap, {"bitmap transparent", GetBitmapButtonOneProperty, 3, 1}},
        {dib, {"dib always-frame", GetDibButtonOneProperty, 1, 0}},
        {dib, {"dib focus-frame", GetDibButtonOneProperty, 2, 1}},
        {check, {"check transparent", GetCheckButtonOneProperty, 2, 1}},
        {check, {"check background", GetCheckButtonOneProperty, 3, 0xC0C0C0}},
        {check, {"check gap", GetCheckButtonOneProperty, 4, 5}},
    };
    // SCOPED_TRACE names the row, since the failing getter call alone would not say which property
    // it was.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.d.kind);
        EXPECT_EQ(row.d.get(row.object, row.d.id), row.d.expected);
    }
    // The text identifier differs per kind (static 2, logics and bitmap 4, dib 3, check 1); each
    // must return the caption given at creation.
    EXPECT_STREQ(text(GetStaticOneProperty(staticText, 2)), "가나다");
    EXPECT_STREQ(text(GetLogicsButtonOneProperty(logics, 4)), "OK");
    EXPECT_STREQ(text(GetBitmapButtonOneProperty(bitmap, 4)), "OK");
    EXPECT_STREQ(text(GetDibButtonOneProperty(dib, 3)), "OK");
    EXPECT_STREQ(text(GetCheckButtonOneProperty(check, 1)), "켜기");

    // Colours that have no getter.
    auto* l = static_cast<skivo::CLogicsButtonObject*>(static_cast<QWidget*>(logics));
    // These values have no getter identifier, so they are read through the classes; the handle is
    // a QWidget, hence the cast through QWidget* first.
    EXPECT_EQ(l->colourInUse(), 0u);
    auto* b = static_cast<skivo::CBitmapButtonObject*>(static_cast<QWidget*>(bitmap));
    EXPECT_EQ(b->colourInUse(), 0x800000u);
    auto* c = static_cast<skivo::CCheckButtonObject*>(static_cast<QWidget*>(check));
    EXPECT_EQ(c->checkState(), 0);
    // The default control font: 12 pixels, the face named here, not bold.
    EXPECT_EQ(l->controlFont().pixelSize(), 12);
    EXPECT_EQ(l->controlFont().family(), QStringLiteral("굴림체"));
    EXPECT_FALSE(l->controlFont().bold());
}

// The value rule: a value through the pointer wins over `a`; flags are one byte.
TEST(ControlProperties, ValuePropertiesReadThePointerFirst) {
    // The setter and getter identifier of one property often differ, e.g. static transparent is
    // set with 5 and read with 3; `flag` marks one-byte properties.
    RecordingParent parent;
    struct Row {
        const char* name;
        const Kind* kind;
        int setId;
        int getId;
        bool flag;
    };
    const Row rows[] = {
        {"static text colour", &kKinds[0], 1, 1, false},
        {"static transparent", &kKinds[0], 5, 3, true},
        {"static multi-line", &kKinds[0], 6, 4, true},
        {"static background", &kKinds[0], 7, 5, false},
        {"list column width", &kKinds[1], 1, 1, false},
        {"list item height", &kKinds[1], 2, 2, false},
        {"logics always-frame", &kKinds[2], 9, 1, true},
        {"logics focus-frame", &kKinds[2], 10, 2, true},
        {"logics hollow", &kKinds[2], 11, 3, true},
        {"bitmap always-frame", &kKinds[3], 11, 1, true},
        {"bitmap focus-frame", &kKinds[3], 12, 2, true},
        {"bitmap transparent", &kKinds[3], 13, 3, true},
        {"dib always-frame", &kKinds[4], 9, 1, true},
        {"dib focus-frame", &kKinds[4], 10, 2, true},
        {"check transparent", &kKinds[5], 5, 2, true},
        {"check background", &kKinds[5], 6, 3, false},
        {"check gap", &kKinds[5], 7, 4, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        void* object = row.kind->create(&parent);
        // Null pointer: `a`.
        row.kind->set(object, row.setId, nullptr, row.flag ? 1 : 0x0000FF, 0);
        EXPECT_EQ(row.kind->get(object, row.getId), row.flag ? 1 : 0x0000FF);
        // A flag keeps only the low byte of `a`: 0x100 reads back as 0, while a value property
        // keeps 33 whole.
        row.kind->set(object, row.setId, nullptr, row.flag ? 0x100 : 33, 0);  // flag: low byte
        EXPECT_EQ(row.kind->get(object, row.getId), row.flag ? 0 : 33);
        // Pointer: its value, `a` ignored. A flag reads one byte only.
        const int32_t value = row.flag ? 0x7F01 : 0x00FF00;
        row.kind->set(object, row.setId, &value, row.flag ? 0 : 44, 0);
        EXPECT_EQ(row.kind->get(object, row.getId), row.flag ? 1 : 0x00FF00);
        delete static_cast<QWidget*>(object);
    }
}

// 0x0000FF is expected to paint red, so the low byte of a colour is red; the pointer value must
// win over the green in `a`.
TEST(ControlProperties, StaticTextColourFromPointerPaintsRedText) {
    RecordingParent parent;
    void* object = CreateStaticObject("■■■■", kVisible, 0, 0, 80, 20, &parent, 1);
    const int32_t red = 0x0000FF;
    SetStaticOneProperty(object, 1, &red, 0x00FF00, 0);
    EXPECT_EQ(GetStaticOneProperty(object, 1), 0x0000FF);
    // Identifier 5 with `a` = 0 turns transparency off so the white background from identifier 7
    // is painted behind the text.
    SetStaticOneProperty(object, 5, nullptr, 0, 0);  // opaque white background
    SetStaticOneProperty(object, 7, nullptr, 0xFFFFFF, 0);
    const QImage shot = skivo_test::grab(static_cast<QWidget*>(object));
    int reds = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            reds += (c.red() > 200 && c.green() < 60 && c.blue() < 60) ? 1 : 0;
        }
    }
    // More than 20 strongly red pixels show the text colour reached the painting, not only the
    // stored value.
    EXPECT_GT(reds, 20);
    delete static_cast<QWidget*>(object);
}

// Sets the caption, the text offset and a null caption on a 110 x 30 static.
TEST(ControlProperties, StaticCaptionOffsetAndRepaint) {
    RecordingParent parent;
    void* object = CreateStaticObject("old", kVisible, 10, 10, 110, 30, &parent, 1);
    auto* widget = static_cast<skivo::CStaticObject*>(static_cast<QWidget*>(object));
    SetStaticOneProperty(object, 2, "새 글", 0, 0);
    EXPECT_STREQ(text(GetStaticOneProperty(object, 2)), "새 글");
    // Identifier 8 takes the offset in `a` and `b`; the resulting text rectangle starts at (4, 3).
    SetStaticOneProperty(object, 8, nullptr, 4, 3);
    EXPECT_EQ(widget->textRect(), (skivo::Rect{4, 3, 100, 20}));
    // Identifier 9 is the last the static setter accepts, yet it returns 0 here.
    EXPECT_EQ(SetStaticOneProperty(object, 9, nullptr, 0, 0), 0);
    // A null text pointer leaves an empty caption, not a null one.
    SetStaticOneProperty(object, 2, nullptr, 0, 0);  // null text: empty
    EXPECT_STREQ(text(GetStaticOneProperty(object, 2)), "");
    delete widget;
}

// The font rule for every kind: create (bold, height, face) and borrow a caller's font.
TEST(ControlProperties, FontRule) {
    // The list box has no font identifiers and is left out; for each other kind `borrowId` hands
    // over a caller's QFont and `createId` builds one from face, bold flag and pixel size.
    RecordingParent parent;
    struct Row {
        const Kind* kind;
        int borrowId;
        int createId;
    };
    const Row rows[] = {{&kKinds[0], 3, 4},
                        {&kKinds[2], 3, 4},
                        {&kKinds[3], 5, 6},
                        {&kKinds[4], 3, 4},
                        {&kKinds[5], 2, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind->name);
        auto* widget = static_cast<QWidget*>(row.kind->create(&parent));
        // The static object and the buttons do not share a base that offers controlFont, so each
        // is tried with dynamic_cast.
        auto font = [&]() -> QFont {
            if (auto* s = dynamic_cast<skivo::CStaticObject*>(widget)) {
                return s->controlFont();
            }
            return dynamic_cast<skivo::CButtonBase*>(widget)->controlFont();
        };
        // Creating: the text pointer is the face, `a` = 1 makes it bold, `b` = 17 is the pixel
        // size.
        row.kind->set(widget, row.createId, "돋움", 1, 17);
        EXPECT_EQ(font().pixelSize(), 17);
        EXPECT_TRUE(font().bold());
        EXPECT_EQ(font().family(), QStringLiteral("돋움"));
        row.kind->set(widget, row.createId, "돋움", 0, 14);
        EXPECT_FALSE(font().bold());

        // The borrowed font is owned here and must outlive the widget's use of it, hence the
        // unique_ptr held to the end of the pass.
        auto borrowed = std::make_unique<QFont>(QStringLiteral("NanumGothic"));
        borrowed->setPixelSize(21);
        row.kind->set(widget, row.borrowId, borrowed.get(), 0, 0);
        EXPECT_EQ(font().pixelSize(), 21);
        // Changing the caller's font after handing it over shows in the widget, so it keeps the
        // pointer rather than a copy.
        borrowed->setPixelSize(23);  // borrowed, not copied
        EXPECT_EQ(font().pixelSize(), 23);
        // Creating a font drops the borrowed one without touching it.
        row.kind->set(widget, row.createId, "굴림", 0, 12);
        EXPECT_EQ(font().pixelSize(), 12);
        EXPECT_EQ(borrowed->pixelSize(), 23);
        delete widget;
    }
}

// Identifier 6 takes two colours; while the button lacks focus, `b` is the one in use, both as
// stored and as painted.
TEST(ControlProperties, TextColourPairFollowsTheFocusAtOnce) {
    RecordingParent parent;
    parent.show();
    auto* button = static_cast<skivo::CLogicsButtonObject*>(
        static_cast<QWidget*>(CreateLogicsButtonObject("OK", kVisible, 0, 0, 80, 24, &parent, 3)));
    SetLogicsButtonOneProperty(button, 6, nullptr, 0x0000FF, 0x00FF00);
    EXPECT_EQ(button->colourInUse(), 0x00FF00u);  // not focused: the normal colour
    const QImage shot = skivo_test::grab(button);
    bool green = false;
    // Stops at the first clearly green pixel; any one is enough to show the colour was painted.
    for (int y = 0; y < shot.height() && !green; ++y) {
        for (int x = 0; x < shot.width() && !green; ++x) {
            const QColor c = shot.pixelColor(x, y);
            green = c.green() > 180 && c.red() < 90 && c.blue() < 90;
        }
    }
    EXPECT_TRUE(green);
    delete button;
}

// Setting the item height with four rows already present must resize each row to 25 without
// changing the list's width.
TEST(ControlProperties, ListRowsTakeTheItemHeightAfterTheResize) {
    RecordingParent parent;
    parent.show();
    auto* list = static_cast<skivo::CListBoxObject*>(static_cast<QWidget*>(
        CreateListBox(&parent, 5, 0, 0, 120, 200, kVisible | MORVA_LBS_OWNERDRAWFIXED, 0)));
    for (int i = 0; i < 4; ++i) {
        list->addItem(QString::number(i));
    }
    const int32_t height = 25;
    SetListBoxOneProperty(list, 2, &height, 0, 0);
    EXPECT_EQ(GetListBoxOneProperty(list, 2), 25);
    EXPECT_EQ(list->width(), 120);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list->visualItemRect(list->item(i)).height(), 25);
    }
    // Row 3 starts at 3 × 25 = 75.
    EXPECT_EQ(list->visualItemRect(list->item(3)).top(), 75);
    delete list;
}

// What the owner-draw callback was given for one cell; a global vector collects the calls because
// the callback is a plain function pointer.
struct DrawCall {
    int index;
    MorvaGdiRect cell;
    int selected;
};
std::vector<DrawCall> drawCalls;

// Has the drawer signature: the object handle is ignored, and the painter must be a real one.
void recordDraw(void*, int32_t index, MorvaGdiRect cell, void* painter, int32_t selected) {
    EXPECT_NE(painter, nullptr);
    drawCalls.push_back({index, cell, selected});
}

// Default rows are 20 pixels high, so row 2 spans 40 to 60 and row 1 (20 to 40) is the selected
// one.
TEST(ControlProperties, ListCellsAreFramedFilledAndHandedToTheDrawer) {
    RecordingParent parent;
    parent.show();
    auto* list = static_cast<skivo::CListBoxObject*>(static_cast<QWidget*>(
        CreateListBox(&parent, 5, 0, 0, 100, 100, kVisible | MORVA_LBS_OWNERDRAWFIXED, 0)));
    list->addItems({"a", "b", "c"});
    // Identifier 3 takes fill and frame colours, identifier 4 the selected fill; with red in the
    // low byte these are green, red and blue.
    SetListBoxOneProperty(list, 3, nullptr, 0x00FF00, 0x0000FF);  // green cells, red frames
    SetListBoxOneProperty(list, 4, nullptr, 0xFF0000, 0xFFFFFF);  // blue selected cells
    SetListBoxOneProperty(list, 5, reinterpret_cast<const void*>(&recordDraw), 0, 0);
    list->setCurrentRow(1);
    // Cleared after the selection change so only the grab's paint is counted: one call per item,
    // three in all.
    drawCalls.clear();
    const QImage shot = skivo_test::grab(list);
    ASSERT_EQ(drawCalls.size(), 3u);
    EXPECT_EQ(drawCalls[1].selected, 1);
    EXPECT_EQ(drawCalls[0].selected, 0);
    EXPECT_EQ(drawCalls[2].cell.top, 40);
    EXPECT_EQ(drawCalls[2].cell.bottom, 60);
    EXPECT_EQ(shot.pixel(0, 0), qRgb(255, 0, 0));    // frame of row 0
    EXPECT_EQ(shot.pixel(10, 10), qRgb(0, 255, 0));  // fill of row 0
    EXPECT_EQ(shot.pixel(10, 30), qRgb(0, 0, 255));  // fill of the selected row
    // Below the last row at 60 the area still takes the normal fill.
    EXPECT_EQ(shot.pixel(10, 80), qRgb(0, 255, 0));  // below the rows: the normal fill
    delete list;
}

// A dialog child with identifier 42 is replaced: the new check button takes its geometry, text,
// radio style and place among the dialog's children, and the old child is detached.
TEST(ControlProperties, SubclassingTakesTheDialogChildsPlace) {
    RecordingParent dialog;
    auto* original = new QWidget(&dialog);
    original->setGeometry(20, 30, 90, 18);
    // The subclassing creator reads these dynamic properties from the child it replaces.
    original->setProperty("controlId", 42);
    original->setProperty("windowStyle", uint(MORVA_BS_AUTORADIOBUTTON));
    original->setProperty("text", QStringLiteral("라디오"));
    auto* after = new QWidget(&dialog);
    void* object = CreateSubClassingCheckButtonObject(42, &dialog);
    auto* check = static_cast<skivo::CCheckButtonObject*>(static_cast<QWidget*>(object));
    EXPECT_EQ(check->parentWidget(), &dialog);
    EXPECT_EQ(check->geometry(), QRect(20, 30, 90, 18));
    EXPECT_STREQ(text(GetCheckButtonOneProperty(object, 1)), "라디오");
    EXPECT_TRUE(check->isRadio());
    // Its place in the window order is the old child's: just before `after`.
    const auto children = dialog.children();
    EXPECT_EQ(children.indexOf(check) + 1, children.indexOf(after));
    EXPECT_EQ(original->parent(), nullptr);

    // Without a dialog, or without that child, the object is made anyway.
    void* orphan = CreateSubClassingStaticObject(7, nullptr);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(static_cast<QWidget*>(orphan)->parentWidget(), nullptr);
    EXPECT_EQ(GetStaticOneProperty(orphan, 5), 0xC0C0C0);
    delete static_cast<QWidget*>(orphan);
    // No child with identifier 8 exists, so the object starts with an empty caption.
    void* missing = CreateSubClassingDibButtonObject(8, &dialog);
    EXPECT_STREQ(text(GetDibButtonOneProperty(missing, 3)), "");
    delete static_cast<QWidget*>(missing);
    // Lets events posted during the replacement run before the dialog is destroyed.
    QApplication::processEvents();
}

}  // namespace
