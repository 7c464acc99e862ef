#include <gtest/gtest.h>

#include <QStringList>

#include "ui_test_support.h"

namespace zt {
namespace {

// Every image the bars load, by the names the windows use. A missing one would silently draw
// nothing, so the skin generator must have written each of them as a loadable bitmap.
QStringList barImageNames() {
    QStringList names;
    const QStringList states = {QStringLiteral("_n"), QStringLiteral("_p"), QStringLiteral("_s")};
    for (const char* button :
         {"prev", "next", "stop", "play", "pause", "snd", "list", "file", "phone"}) {
        for (const QString& s : states) {
            names << QStringLiteral("b_%1%2.bmp").arg(QLatin1String(button), s);
        }
    }
    for (const char* button : {"list", "file", "phone"}) {
        for (const QString& s : states) {
            names << QStringLiteral("bs_%1%2.bmp").arg(QLatin1String(button), s);
        }
    }
    for (const char* button : {"t_play", "t_pause", "t_stop"}) {
        for (const QString& s : states) {
            names << QLatin1String(button) + s + QStringLiteral(".bmp");
        }
    }
    for (int i = 0; i <= 10; ++i) {
        names << QStringLiteral("m_time_big%1.bmp").arg(i)
              << QStringLiteral("m_time_small%1.bmp").arg(i);
    }
    for (const char* name :
         {"b_snd_m", "m_leftbottom", "m_bottom", "m_rightbottom", "m_slide_volume", "m_time_bk",
          "m_time_title", "m_time_total", "m_time_date", "m_time_stitle", "m_status_bk",
          "m_status_bk_sub", "m_msg_l", "m_msg", "m_msg_r"}) {
        names << QLatin1String(name) + QStringLiteral(".bmp");
    }
    return names;
}

TEST(BarSkin, EveryImageTheBarsNameIsInTheProgramFolder) {
    const QStringList names = barImageNames();
    EXPECT_EQ(names.size(), 27 + 9 + 9 + 22 + 15);
    for (const QString& name : names) {
        EXPECT_TRUE(zt_test::skin().load(name).loaded()) << name.toStdString();
    }
}

TEST(BarSkin, SizesFitTheLayout) {
    const auto size = [](const char* name) {
        return zt_test::skin().load(QString::fromLatin1(name)).size();
    };
    // The background pieces reach one pixel below the 48-pixel bar.
    EXPECT_EQ(size("m_leftbottom.bmp").height(), 49);
    EXPECT_EQ(size("m_bottom.bmp").height(), 49);
    EXPECT_EQ(size("m_rightbottom.bmp").height(), 49);
    // A big colon is drawn 7 pixels right of the digit before it and the next digit follows 7
    // pixels after the colon's left edge: neither may overlap. Small digits stand 5 apart.
    for (int i = 0; i <= 9; ++i) {
        EXPECT_LE(zt_test::skin().load(QStringLiteral("m_time_big%1.bmp").arg(i)).width(), 7);
        EXPECT_LE(zt_test::skin().load(QStringLiteral("m_time_small%1.bmp").arg(i)).width(), 5);
    }
    EXPECT_LE(size("m_time_big10.bmp").width(), 7);
    // The status line is 19 pixels high; its frame pieces cover it.
    EXPECT_EQ(size("m_msg_l.bmp").height(), 19);
    EXPECT_EQ(size("m_msg.bmp").height(), 19);
    EXPECT_EQ(size("m_msg_r.bmp").height(), 19);
}

}  // namespace
}  // namespace zt
