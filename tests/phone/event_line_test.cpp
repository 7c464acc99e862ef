// zt-phone's words for the end of a call it did not hang up, by where the call stood: the
// agent's drop carries no reason.
#include <gtest/gtest.h>

#include "event_line.h"

namespace {

using zt::phone::CallView;

TEST(PhoneEventLine, ADropIsExplainedByWhereTheCallStood) {
    struct Case {
        CallView before;
        bool ownNumber;
        const char* text;
    };
    const Case cases[] = {
        {CallView::Calling, false, "연결되지 않았습니다: 없는 번호이거나 상대방이 통화 중입니다"},
        {CallView::Calling, true, "자기 번호로는 걸 수 없습니다"},
        {CallView::Alerting, false, "상대방이 전화를 받지 않았습니다"},
        {CallView::Alerting, true, "상대방이 전화를 받지 않았습니다"},
        {CallView::Ringing, false, "상대방이 전화를 끊었습니다"},
        {CallView::Connected, false, "상대방이 통화를 끝냈습니다"},
        {CallView::Idle, false, ""},  // no call under way: the list keeps its plain name
        {CallView::LoggedOut, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zt::phone::dropText(c.before, c.ownNumber), QString::fromUtf8(c.text))
            << int(c.before) << ' ' << c.ownNumber;
    }
}

}  // namespace
