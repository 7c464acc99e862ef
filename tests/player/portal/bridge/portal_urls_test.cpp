/*
 * Pins down the URL helpers of the portal bridge. The tests fill each PortalUrl format from a
 * PortalSite and UrlValues and check the list tag of each template-service format. They check how
 * values are escaped so they stay inside their own query key or path segment, and that the result
 * is empty when the host is not plain or the values do not fit. They also check file URLs under
 * the program folder, the film POST body and header, the caption address derived from a media
 * address, and the caption language text.
 */
#include "player/portal/bridge/portal_urls.h"

#include <gtest/gtest.h>

#include <set>

namespace zt {
namespace {

// Host with port plus a section folder; Process pages go under that folder, while gxml/template
// URLs sit directly under the host.
const PortalSite kSite{"portal.example:8080", "ZintarSection"};
// In the expected URLs the name fills tfont, the colour cfont and the size sfont, while a last
// field of 1 gives bfont=bold and 0 gives bfont=none.
const CaptionFontSet kTitleFonts{QStringLiteral("굴림"), "FFFFFF", 2, 1};
const CaptionFontSet kRemoteFonts{QStringLiteral("굴림"), "FFFFFF", 10, 1};
const CaptionFontSet kPlainFonts{"Nanum Gothic", "00FF80", 12, 0};

struct UrlCase {
    PortalUrl id;
    UrlValues values;
    // Compared with the UTF-8 bytes of the result, so non-ASCII letters in these expectations
    // appear as they are, not percent-encoded.
    const char* expected;  // UTF-8
};

TEST(PortalUrls, EveryFormatFilledByteForByte) {
    // fontQueryValues(fonts, language) fills tfont, cfont, sfont, bfont and lang, with 0 giving
    // "Korea Captions" and 1 "English Captions". Page-specific values follow them, except
    // MoviePlayForced, whose force value comes first; MainRemotePage and tvtype take numbers, not
    // text.
    const std::vector<UrlCase> cases = {
        {PortalUrl::MovieList,
         {"123"},
         "http://portal.example:8080/gxml/template/g_s_movie.xml?num=123"},
        {PortalUrl::SampleList,
         {"123"},
         "http://portal.example:8080/gxml/template/g_s_sample.xml?num=123"},
        {PortalUrl::UccList, {"77"}, "http://portal.example:8080/gxml/template/g_s_ucc.xml?num=77"},
        {PortalUrl::LastVersion,
         {},
         "http://portal.example:8080/gxml/template/g_s_lastversion.xml"},
        {PortalUrl::UserLog,
         {kUserLogId, "10.0.0.5", 3},
         "http://portal.example:8080/gxml/template/"
         "g_i_zintaro.xml?userid=zintar_log&ip=10.0.0.5&type=3"},
        {PortalUrl::TaluvoNumber,
         {"kim"},
         "http://portal.example:8080/gxml/template/g_s_taluvo.xml?id=kim"},
        {PortalUrl::NewTaluvoNumber,
         {"1"},
         "http://portal.example:8080/gxml/template/g_s_newtaluvo.xml?id=1"},
        {PortalUrl::RegisterTaluvo,
         {"kim", "07012345678"},
         "http://portal.example:8080/gxml/template/g_u_taluvo.xml?id=kim&num=07012345678"},
        {PortalUrl::Logo, {}, "http://portal.example:8080/ZintarSection/Process/g_logo.asp"},
        {PortalUrl::MainPage, fontQueryValues(kTitleFonts, 0) + UrlValues{""},
         "http://portal.example:8080/ZintarSection/Process/g_main.asp?page=0&subpage=0&"
         "tfont=굴림&cfont=FFFFFF&sfont=2&bfont=bold&lang=Korea Captions&morva="},
        {PortalUrl::MainPage, fontQueryValues(kPlainFonts, 1) + UrlValues{"kim"},
         "http://portal.example:8080/ZintarSection/Process/g_main.asp?page=0&subpage=0&"
         "tfont=Nanum Gothic&cfont=00FF80&sfont=12&bfont=none&lang=English Captions&morva=kim"},
        {PortalUrl::MainWithMode,
         {"3"},
         "http://portal.example:8080/ZintarSection/Process/g_main.asp?ztmode=3"},
        {PortalUrl::MainRemotePage,
         {2, 3},
         "http://portal.example:8080/ZintarSection/Process/g_main.asp?page=2&subpage=3&ifmpage=0"},
        {PortalUrl::MoviePlay, fontQueryValues(kRemoteFonts, 1) + UrlValues{"123"},
         "http://portal.example:8080/ZintarSection/Process/zt_movieplay.asp?"
         "tfont=굴림&cfont=FFFFFF&sfont=10&bfont=bold&lang=English Captions&caption=123"},
        {PortalUrl::MoviePlayForced,
         UrlValues{"5"} + fontQueryValues(kRemoteFonts, 0) + UrlValues{"123"},
         "http://portal.example:8080/ZintarSection/Process/zt_movieplay.asp?force=5&"
         "tfont=굴림&cfont=FFFFFF&sfont=10&bfont=bold&lang=Korea Captions&caption=123"},
        {PortalUrl::TvPlay, fontQueryValues(kRemoteFonts, 0) + UrlValues{"mms://tv/ch1", 2},
         "http://portal.example:8080/ZintarSection/Process/zt_tvplay.asp?"
         "tfont=굴림&cfont=FFFFFF&sfont=10&bfont=bold&lang=Korea Captions&mpath=mms://tv/ch1&"
         "tvtype=2"},
        {PortalUrl::TvPlayRemote, fontQueryValues(kRemoteFonts, 0) + UrlValues{"77", 0},
         "http://portal.example:8080/ZintarSection/Process/zt_tvplay.asp?"
         "tfont=굴림&cfont=FFFFFF&sfont=10&bfont=bold&lang=Korea Captions&num=77&tvtype=0"},
        {PortalUrl::GamePlay,
         {"games/tetris.swf"},
         "http://portal.example:8080/ZintarSection/Process/g_gameplay.asp?path=games/tetris.swf"},
        {PortalUrl::GamePlayRemote,
         {"9"},
         "http://portal.example:8080/ZintarSection/Process/g_gameplay.asp?num=9"},
        {PortalUrl::ChannelPlay,
         {"41"},
         "http://portal.example:8080/ZintarSection/Process/zt_ztchannelplay.asp?num=41"},
        {PortalUrl::GalleryPlay,
         {"8"},
         "http://portal.example:8080/ZintarSection/Process/zt_galleryplay.asp?num=8"},
        {PortalUrl::GalleryPlay2,
         {"8"},
         "http://portal.example:8080/ZintarSection/Process/zt_galleryplay2.asp?num=8"},
        {PortalUrl::ShoppingPlay,
         {"s-1"},
         "http://portal.example:8080/ZintarSection/Process/g_shoppingplay.asp?mpath=s-1"},
        {PortalUrl::LyricsList,
         {QStringLiteral("노래 1.mp3")},
         "http://portal.example:8080/ZintarSection/Process/zt_lyics_list.asp?subject=노래 1.mp3"},
        {PortalUrl::CodecPage,
         {"divx"},
         "http://portal.example:8080/ZintarSection/Process/codec.asp?name=divx"},
        {PortalUrl::UpdatePage, {}, "http://portal.example:8080/Update/update.asp"},
        {PortalUrl::VersionList2,
         {"1.0.6"},
         "http://portal.example:8080/gxml/template/g_s_lastversion2.xml?ver=1.0.6"},
    };
    // Collects the tested ids so the loop below can demand a case for every remote format; Local
    // formats are exempt because they are built from a folder, not a site.
    std::set<PortalUrl> covered;
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(portalUrl(c.id, kSite, c.values).toUtf8(), QByteArray(c.expected));
        covered.insert(c.id);
    }
    for (const PortalUrlFormat& f : portalUrlFormats()) {
        // A format added to portalUrlFormats() without a case here fails this test, naming its
        // format string.
        EXPECT_TRUE(f.base == UrlBase::Local || covered.count(f.id)) << "no case for " << f.format;
    }
}

TEST(PortalUrls, ListTagsOfTheTemplateService) {
    const std::vector<std::pair<PortalUrl, const char*>> tags = {
        {PortalUrl::MovieList, "brivo_playlist"},
        {PortalUrl::SampleList, "brivo_playlist"},
        {PortalUrl::UccList, "zintar_ucc"},
        {PortalUrl::LastVersion, "brivo_update"},
        {PortalUrl::UserLog, "up"},
        {PortalUrl::TaluvoNumber, "zintar_taluvo"},
        {PortalUrl::NewTaluvoNumber, "zintar_taluvo"},
        {PortalUrl::RegisterTaluvo, "up"},
        {PortalUrl::VersionList2, "brivo_update"},
    };
    for (const auto& [id, tag] : tags) {
        // Checks the listTag stored for each template-service format; formats outside this list
        // are not checked.
        EXPECT_STREQ(portalUrlFormat(id).listTag, tag);
    }
}

// Values are not URL-encoded, but none can move the request to another host or key.
TEST(PortalUrls, ValuesStayInTheirPlace) {
    struct Case {
        PortalSite site;
        PortalUrl id;
        UrlValues values;
        const char* expected;
    };
    // Only characters that would change the URL's structure are percent-encoded: "&" and "#" in
    // query values, control characters, and "?", "#" and "%" in the section path. A space, "=",
    // "/", "?" and an existing "%20" in a query value pass through unchanged, and a bracketed IPv6
    // host with a port is accepted.
    const std::vector<Case> cases = {
        // A font name with "&" or "#" would start another key or cut the query.
        {kSite, PortalUrl::MoviePlay,
         fontQueryValues({"Tom & Jerry#1", "FFFFFF", 10, 0}, 0) + UrlValues{"5"},
         "http://portal.example:8080/ZintarSection/Process/zt_movieplay.asp?"
         "tfont=Tom %26 Jerry%231&cfont=FFFFFF&sfont=10&bfont=none&lang=Korea Captions&"
         "caption=5"},
        // Line breaks and other control characters are encoded, never dropped.
        {kSite,
         PortalUrl::ChannelPlay,
         {"4\r\n1\t"},
         "http://portal.example:8080/ZintarSection/Process/zt_ztchannelplay.asp?num=4%0D%0A1%09"},
        // In the path, "?" and "#" would end it; "%" would start an escape.
        {{"portal.example", "a?b#c%d"},
         PortalUrl::Logo,
         {},
         "http://portal.example/a%3Fb%23c%25d/Process/g_logo.asp"},
        // Ordinary characters that look special stay as they are.
        {kSite,
         PortalUrl::MainWithMode,
         {"a=b/c?d%20"},
         "http://portal.example:8080/ZintarSection/Process/g_main.asp?ztmode=a=b/c?d%20"},
        {{"[::1]:8080", "S"},
         PortalUrl::LastVersion,
         {},
         "http://[::1]:8080/gxml/template/g_s_lastversion.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(portalUrl(c.id, c.site, c.values).toUtf8(), QByteArray(c.expected));
    }
}

TEST(PortalUrls, NoUrlWithoutAPlainHost) {
    // An empty host, or one holding a path, user info, a space, "?", "#", a backslash or a percent
    // escape, gives an empty URL for both a site-folder page and a template page.
    for (const char* host :
         {"", "evil.example/x", "user@evil.example", "a b", "h?x", "h#x", "h\\evil", "h%2F"}) {
        SCOPED_TRACE(host);
        EXPECT_TRUE(portalUrl(PortalUrl::Logo, {host, "S"}).isEmpty());
        EXPECT_TRUE(portalUrl(PortalUrl::LastVersion, {host, "S"}).isEmpty());
    }
}

TEST(PortalUrls, NoUrlWhenValuesDoNotFitTheSlots) {
    // Each slot has a count and a type. Too few or too many values, a number where MovieList
    // expects text, or text where MainRemotePage expects numbers all give an empty string. A Local
    // id has no remote form.
    EXPECT_TRUE(portalUrl(PortalUrl::MovieList, kSite, {}).isEmpty());
    EXPECT_TRUE(portalUrl(PortalUrl::MovieList, kSite, {"1", "2"}).isEmpty());
    EXPECT_TRUE(portalUrl(PortalUrl::MovieList, kSite, {1}).isEmpty());
    EXPECT_TRUE(portalUrl(PortalUrl::MainRemotePage, kSite, {"2", "3"}).isEmpty());
    EXPECT_TRUE(portalUrl(PortalUrl::LocalLogo, kSite).isEmpty());
}

TEST(PortalUrls, LocalPagesOfTheProgramFolder) {
    struct Case {
        PortalUrl id;
        const char* folder;
        const char* expected;
    };
    // localPageUrl appends web/<page> to an absolute folder. It drops a trailing slash, reduces a
    // doubled leading slash so the first folder cannot become a host, and percent-encodes "#", "?"
    // and "%". A relative folder or a non-local id yields an empty string.
    const std::vector<Case> cases = {
        {PortalUrl::LocalLogo, "/opt/zintaro", "file:///opt/zintaro/web/g_logo.html"},
        {PortalUrl::LocalMode, "/opt/zintaro/", "file:///opt/zintaro/web/g_ztmode.html"},
        {PortalUrl::LocalMusic, "/home/kim/진타로", "file:///home/kim/진타로/web/g_music.html"},
        {PortalUrl::LocalLogo, "/", "file:///web/g_logo.html"},
        // Two leading slashes would make "evil" the host of the file URL.
        {PortalUrl::LocalLogo, "//evil/share", "file:///evil/share/web/g_logo.html"},
        {PortalUrl::LocalLogo, "/opt/C#?%", "file:///opt/C%23%3F%25/web/g_logo.html"},
        {PortalUrl::LocalLogo, "opt/zintaro", ""},
        {PortalUrl::Logo, "/opt/zintaro", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(localPageUrl(c.id, QString::fromUtf8(c.folder)).toUtf8(), QByteArray(c.expected));
    }
}

TEST(PortalUrls, FilmPostBodyAndHeader) {
    // filmPost(n) gives the form body sample=<n> at its exact byte length, plus one form-encoding
    // header line ending in CRLF.
    const FilmPost post = filmPost(1);
    EXPECT_EQ(post.body, QByteArray("sample=1"));
    EXPECT_EQ(post.body.size(), 8);  // no terminating zero
    EXPECT_EQ(post.headers, QByteArray("Content-Type: application/x-www-form-urlencoded\r\n"));
    EXPECT_EQ(filmPost(0).body, QByteArray("sample=0"));
}

TEST(PortalUrls, CaptionUrlOfAFilm) {
    struct Case {
        const char* media;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {"mms://host/flssenibj306614844366/a.wmv", "http://host/caption/a.smi"},
        {"mms://video.example/flssenibj306614844366/a.wmv", "http://portal.example/caption/a.smi"},
        // Case-sensitive: the host in capitals is no video server, the extension in capitals
        // stays.
        {"mmst://VIDEO.example/x/flssenibj306614844366/b.asf",
         "http://VIDEO.example/x/caption/b.smi"},
        {"http://host/flssenibj306614844366/c.asx", "http://host/caption/c.smi"},
        {"mms://host/d.avi?start=1#t", "http://host/d.smi?start=1#t"},
        // Every occurrence, anywhere in the text, as the portal names its caption files.
        {"mms://host/navigate/flssenibj306614844366/e.wmv", "http://host/nsmigate/caption/e.smi"},
        {"mms://host/wmv/wmv.mp4", "http://host/smi/smi.mp4"},
        {"mms://host/xflssenibj306614844366/f.WMV", "http://host/xcaption/f.WMV"},
        {"mms://video.example/v/mms://video.example/a.asf",
         "http://portal.example/v/http://portal.example/a.smi"},
        {"mmsu://host/g.wmv", "mmsu://host/g.smi"},
        {"mms://host", "http://host"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(captionUrlFor(c.media, "video.example", "portal.example"), c.caption) << c.media;
    }
    // An empty video host or portal host turns off the host replacement; the scheme and extension
    // still change.
    EXPECT_EQ(captionUrlFor("mms://video.example/a.wmv", "", "portal.example"),
              "http://video.example/a.smi");
    EXPECT_EQ(captionUrlFor("mms://video.example/a.wmv", "video.example", ""),
              "http://video.example/a.smi");
    // In order: the extensions are replaced before the host is looked for, so a video server
    // whose name holds "avi" is no longer found.
    EXPECT_EQ(captionUrlFor("mms://avi.example/a.avi", "avi.example", "portal.example"),
              "http://smi.example/a.smi");
}

TEST(PortalUrls, CaptionLanguage) {
    // Values other than 1, such as 7 here, fall back to the Korean caption text.
    EXPECT_EQ(captionLanguageText(0), "Korea Captions");
    EXPECT_EQ(captionLanguageText(1), "English Captions");
    EXPECT_EQ(captionLanguageText(7), "Korea Captions");
}

}  // namespace
}  // namespace zt
