// Mouse and keyboard rules of the buttons: a push button clicks only when released over it,
// space clicks once however long it is held, check buttons toggle and radio buttons clear the
// run of radio buttons around them.
#include "controls/button_base.h"
#include "controls/check_button_object.h"
#include "controls/morvagdi.h"
#include "controls_test_support.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

using skivo_test::RecordingParent;

// Style bits every button in these tests is created with.
constexpr uint32_t kVisible = MORVA_WS_VISIBLE | MORVA_WS_CHILD;
// Points in the button's own coordinates: the tests treat kInside as over the button and kOutside,
// far to the right, as off it.
const QPoint kInside(20, 10);
const QPoint kOutside(200, 10);

using Create = void* (*)(const char*, uint32_t, int32_t, int32_t, int32_t, int32_t, void*, int32_t);

struct PushKind {
    const char* name;
    Create create;
};
// Every push-button test loops over all three factories.
const PushKind kPushKinds[] = {
    {"logics", CreateLogicsButtonObject},
    {"bitmap", CreateBitmapButtonObject},
    {"dib", CreateDibButtonObject},
};

class ButtonInput : public ::testing::Test {
  protected:
    // The parent is shown and exposed before each test, so the children can take focus and receive
    // mouse events.
    void SetUp() override {
        parent_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent_));
    }
    // The factory's handle is cast to QWidget and then dynamic_cast to CButtonBase, so a factory
    // whose widget is not a CButtonBase yields null. The default id 7 is what the click test
    // expects in wParam.
    skivo::CButtonBase* make(Create create, uint32_t style = 0, int id = 7) {
        auto* widget =
            static_cast<QWidget*>(create("버튼", kVisible | style, 10, 10, 110, 34, &parent_, id));
        return dynamic_cast<skivo::CButtonBase*>(widget);
    }
    void press(QWidget* w) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, kInside); }
    void moveTo(QWidget* w, QPoint p) { QTest::mouseMove(w, p); }
    void release(QWidget* w, QPoint p) {
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, p);
    }
    // What a widget receives for a double-click: a click, then a press, the double-click
    // event and a release.
    void doubleClick(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, kInside);
        press(w);
        QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, kInside);
        release(w, kInside);
    }
    // The space key is delivered straight to the widget with sendEvent. autoRepeat marks the
    // events a held key generates.
    void key(QWidget* w, QEvent::Type type, bool autoRepeat = false) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), autoRepeat);
        QApplication::sendEvent(w, &event);
    }

    // Records what the child buttons send. It is shared across the loop over kinds, so each
    // iteration clears it first.
    RecordingParent parent_;
};

TEST_F(ButtonInput, PushButtonsClickOnlyWhenReleasedOverThem) {
    for (const PushKind& kind : kPushKinds) {
        SCOPED_TRACE(kind.name);
        parent_.messages.clear();
        auto* button = make(kind.create);

        // Press, drag out, release: nothing.
        press(button);
        EXPECT_TRUE(button->pressed());
        EXPECT_TRUE(button->hasFocus());
        moveTo(button, kOutside);
        // Dragging off clears the pressed look but keeps mouse tracking, which is what lets the
        // drag back in press the button again.
        EXPECT_FALSE(button->pressed());
        EXPECT_TRUE(button->tracking());
        release(button, kOutside);
        EXPECT_FALSE(button->tracking());
        // A release away from the button sends nothing.
        EXPECT_EQ(parent_.commandCount(), 0);

        // Press, drag out and back in, release: one click.
        press(button);
        moveTo(button, kOutside);
        moveTo(button, kInside);
        EXPECT_TRUE(button->pressed());
        release(button, kInside);
        EXPECT_FALSE(button->pressed());
        ASSERT_EQ(parent_.commandCount(), 1);
        const platform::Message& m = parent_.messages.back();
        // wParam packs the control id 7 with the clicked code, and lParam is the button's own
        // widget pointer.
        EXPECT_EQ(m.wParam, platform::makeWParam(7, MORVA_BN_CLICKED));
        EXPECT_EQ(m.lParam, reinterpret_cast<intptr_t>(static_cast<QWidget*>(button)));
        delete button;
    }
}

TEST_F(ButtonInput, DoubleClickIsSwallowed) {
    for (const PushKind& kind : kPushKinds) {
        SCOPED_TRACE(kind.name);
        parent_.messages.clear();
        auto* button = make(kind.create);
        doubleClick(button);
        // Only the first click of the sequence counts: the press, double-click event and release
        // that follow add no second click and leave tracking off.
        EXPECT_EQ(parent_.commandCount(), 1);
        EXPECT_FALSE(button->tracking());
        delete button;
    }
}

TEST_F(ButtonInput, SpaceClicksOnceWhenReleasedAndIgnoresAutoRepeat) {
    for (const PushKind& kind : kPushKinds) {
        SCOPED_TRACE(kind.name);
        parent_.messages.clear();
        auto* button = make(kind.create);
        button->setFocus();
        key(button, QEvent::KeyPress);
        EXPECT_TRUE(button->pressed());
        for (int i = 0; i < 5; ++i) {  // holding the key: the system repeats release + press
            key(button, QEvent::KeyRelease, true);
            key(button, QEvent::KeyPress, true);
            EXPECT_TRUE(button->pressed());
        }
        // No click has been sent while the key is held, however many repeats arrive.
        EXPECT_EQ(parent_.commandCount(), 0);
        key(button, QEvent::KeyRelease);
        EXPECT_FALSE(button->pressed());
        // The one click comes from the final, non-repeated release.
        EXPECT_EQ(parent_.commandCount(), 1);
        // A release without its press (the key went down elsewhere) does not click.
        key(button, QEvent::KeyRelease);
        EXPECT_EQ(parent_.commandCount(), 1);
        delete button;
    }
}

// The colour follows focus: before focus, after a click gives focus, and again once the other
// button (id 8) takes focus.
TEST_F(ButtonInput, FocusSwitchesTheTextColourInUse) {
    auto* button = make(CreateBitmapButtonObject);
    auto* other = make(CreateLogicsButtonObject, 0, 8);
    EXPECT_EQ(button->colourInUse(), 0x800000u);
    press(button);
    release(button, kInside);
    EXPECT_EQ(button->colourInUse(), 0xFF0000u);
    other->setFocus();
    EXPECT_EQ(button->colourInUse(), 0x800000u);
    delete button;
    delete other;
}

// Same cast path as make, for handles returned by the check-button factory.
skivo::CCheckButtonObject* asCheck(void* handle) {
    return dynamic_cast<skivo::CCheckButtonObject*>(static_cast<QWidget*>(handle));
}

// A click inside toggles to checked and notifies once.
TEST_F(ButtonInput, CheckButtonTogglesInsideAndNotifiesEvenWhenDraggedOut) {
    auto* check = asCheck(make(CreateCheckButtonObject, MORVA_BS_AUTOCHECKBOX));
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, kInside);
    EXPECT_EQ(check->checkState(), 1);
    EXPECT_EQ(parent_.commandCount(), 1);

    press(check);
    // Slot numbers seen in these tests: checked and pressed is 3, checked is 1, unchecked and
    // pressed is 2.
    EXPECT_EQ(check->currentSlot(), 3);  // set, pressed
    moveTo(check, kOutside);
    EXPECT_EQ(check->currentSlot(), 1);
    release(check, kOutside);
    EXPECT_EQ(check->checkState(), 1);  // unchanged
    // Releasing off the button still notifies, making two, although the state does not change.
    EXPECT_EQ(parent_.commandCount(), 2);

    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, kInside);
    EXPECT_EQ(check->checkState(), 0);
    delete check;
}

TEST_F(ButtonInput, DoubleClickTogglesACheckButtonOnce) {
    auto* check = asCheck(make(CreateCheckButtonObject, MORVA_BS_AUTOCHECKBOX));
    // Only the first click of the sequence toggles, so the state ends at 1 rather than flipping
    // back to 0.
    doubleClick(check);
    EXPECT_EQ(check->checkState(), 1);
    EXPECT_EQ(parent_.commandCount(), 1);
    delete check;
}

TEST_F(ButtonInput, CheckButtonAnswersSetAndGetCheck) {
    auto* check = asCheck(make(CreateCheckButtonObject, MORVA_BS_CHECKBOX));
    // 0x101 is cut to its low byte 1, which is also the returned value.
    EXPECT_EQ(platform::send(check, MORVA_BM_SETCHECK, 0x101), 1);  // low byte only
    EXPECT_EQ(platform::send(check, MORVA_BM_GETCHECK), 1);
    // A state without an image (2, "indeterminate") is kept but draws no image.
    platform::send(check, MORVA_BM_SETCHECK, 2);
    EXPECT_EQ(platform::send(check, MORVA_BM_GETCHECK), 2);
    EXPECT_EQ(check->currentSlot(), -1);
    // Painting a state that has no image must still work.
    skivo_test::grab(check);
    delete check;
}

TEST_F(ButtonInput, SpaceTogglesACheckButton) {
    auto* check = asCheck(make(CreateCheckButtonObject, MORVA_BS_AUTOCHECKBOX));
    check->setFocus();
    key(check, QEvent::KeyPress);
    EXPECT_EQ(check->currentSlot(), 2);  // clear, pressed
    // The auto-repeated press changes nothing; only the real release toggles.
    key(check, QEvent::KeyPress, true);
    key(check, QEvent::KeyRelease);
    EXPECT_EQ(check->checkState(), 1);
    EXPECT_EQ(check->currentSlot(), 1);
    EXPECT_EQ(parent_.commandCount(), 1);
    delete check;
}

// Clicking r2 unchecks only the radio buttons next to it in window order, up to the first control
// of another kind on each side. That covers r1 and r3, but not r0 behind the check box or r4
// behind the static text.
TEST_F(ButtonInput, RadioClearsOnlyTheContiguousRunOfRadioButtons) {
    // Window order: radio r0, check box, radio r1, r2 (clicked), r3, static text, radio r4.
    auto radio = [&](int id) {
        return asCheck(make(CreateCheckButtonObject, MORVA_BS_AUTORADIOBUTTON, id));
    };
    auto* r0 = radio(100);
    auto* box = asCheck(make(CreateCheckButtonObject, MORVA_BS_AUTOCHECKBOX, 101));
    auto* r1 = radio(102);
    auto* r2 = radio(103);
    // r3 uses the non-auto radio style and its own geometry, yet it is still cleared as part of
    // the run.
    auto* r3 = asCheck(CreateCheckButtonObject("r3", kVisible | MORVA_BS_RADIOBUTTON, 0, 40, 100,
                                               60, &parent_, 104));
    auto* text =
        static_cast<QWidget*>(CreateStaticObject("-", kVisible, 0, 0, 10, 10, &parent_, 105));
    auto* r4 = radio(106);
    // Every button except r2 starts checked, so any clearing shows.
    for (auto* b : {r0, box, r1, r3, r4}) {
        platform::send(b, MORVA_BM_SETCHECK, 1);
    }
    QTest::mouseClick(r2, Qt::LeftButton, Qt::NoModifier, kInside);
    EXPECT_EQ(r2->checkState(), 1);
    EXPECT_EQ(r1->checkState(), 0);
    EXPECT_EQ(r3->checkState(), 0);
    EXPECT_EQ(r0->checkState(), 1);   // behind the check box
    EXPECT_EQ(box->checkState(), 1);  // not a radio button
    EXPECT_EQ(r4->checkState(), 1);   // behind the static text
    EXPECT_EQ(r2->currentSlot(), 5);  // radio set
    EXPECT_EQ(parent_.commandCount(), 1);
    // Deletes every created widget, including the static text.
    for (QWidget* w : std::initializer_list<QWidget*>{r0, box, r1, r2, r3, text, r4}) {
        delete w;
    }
}

TEST_F(ButtonInput, ADeletingParentHandlerIsSafe) {
    // A parent that deletes the button while handling its click.
    struct Deleter : RecordingParent {
        QWidget* victim = nullptr;
        intptr_t onMessage(const platform::Message& m) override {
            RecordingParent::onMessage(m);
            delete victim;
            // Cleared so the check below can tell that the handler ran and deleted the widget.
            victim = nullptr;
            return 0;
        }
    } deleter;
    deleter.show();
    for (const PushKind& kind : kPushKinds) {
        deleter.victim =
            static_cast<QWidget*>(kind.create("x", kVisible, 0, 0, 100, 30, &deleter, 1));
        QTest::mouseClick(deleter.victim, Qt::LeftButton, Qt::NoModifier, kInside);
        // A null victim means the click reached the parent and the button was gone before
        // mouseClick returned.
        EXPECT_EQ(deleter.victim, nullptr);
    }
}

}  // namespace
