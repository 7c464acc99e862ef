/*
 * Tests that while a ScopedMessageBoxRecorder lives, platform::messageBox returns the recorder's
 * current answer and appends each call's text, title, icon and buttons to its request list, in
 * call order.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

int argc = 1;
char arg0[] = "test";
char* argv[] = {arg0, nullptr};
// A QApplication is built before any test runs; argc and argv are statics because QApplication
// keeps a reference to argc for its whole lifetime.
QApplication app(argc, argv);

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

TEST(MessageBox, TheRecorderAnswersAndKeepsEveryRequest) {
    platform::ScopedMessageBoxRecorder recorder(MessageAnswer::Cancel);
    const QString text = QString::fromUtf8("진타로를 종료하시겠습니까?");
    EXPECT_EQ(platform::messageBox(nullptr, text, QStringLiteral("Question"), MessageIcon::Question,
                                   MessageButtons::OkCancel),
              MessageAnswer::Cancel);
    // The new answer applies to later calls; the request already recorded keeps its own fields.
    recorder.setAnswer(MessageAnswer::Yes);
    EXPECT_EQ(platform::messageBox(nullptr, QStringLiteral("b"), QStringLiteral("t")),
              MessageAnswer::Yes);
    ASSERT_EQ(recorder.requests().size(), 2u);
    EXPECT_EQ(recorder.requests()[0].text, text);
    EXPECT_EQ(recorder.requests()[0].title, QStringLiteral("Question"));
    EXPECT_EQ(recorder.requests()[0].icon, MessageIcon::Question);
    EXPECT_EQ(recorder.requests()[0].buttons, MessageButtons::OkCancel);
    // The two-argument call records Ok as its buttons, so Ok is what messageBox uses when no
    // button set is given.
    EXPECT_EQ(recorder.requests()[1].buttons, MessageButtons::Ok);
}

}  // namespace
