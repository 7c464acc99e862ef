// Every address the player forms for the portal: the template service's XML lists, the
// "Process" pages shown in the web panels, the local fall-back pages of the program folder, and
// the update page and version list of the updater.
//
// The formats are one table (portalUrlFormats()); a URL is the table's format filled with the
// portal host (and the play section for "Process" pages, or the program folder for local pages),
// then the caller's values in the order of the format.
//
// Values go in as they stand, not URL-encoded (the portal reads them so), with these guards so
// that a value can never move the request to another host or into another query key:
//  - the host must be a plain "name[:port]" (letters, digits, non-ASCII letters, ".-_:[]");
//    any other host gives no URL at all (an empty text), as an empty host does;
//  - a value inside the path (play section, page, program folder) gets '%', '?', '#' and
//    control characters percent-encoded;
//  - a value inside the query gets '&', '#' and control characters percent-encoded.
// Ordinary values (names, numbers, spaces, Korean letters) come out byte for byte as given;
// the browser encodes spaces and non-ASCII letters (as UTF-8) when it sends the request.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <span>
#include <variant>

namespace zt {

enum class PortalUrl {
    // Template service lists (read with XmlListLoader).
    MovieList,        // g_s_movie.xml?num=      contentId
    SampleList,       // g_s_sample.xml?num=     contentId (sample films)
    UccList,          // g_s_ucc.xml?num=        contentId
    LastVersion,      // g_s_lastversion.xml
    UserLog,          // g_i_zintaro.xml         userid, ip, type
    TaluvoNumber,     // g_s_taluvo.xml?id=      user id
    NewTaluvoNumber,  // g_s_newtaluvo.xml?id=   "1"
    RegisterTaluvo,   // g_u_taluvo.xml          user id, number
    // "Process" pages of the play section.
    Logo,             // g_logo.asp
    MainPage,         // g_main.asp              title font group, lang, morva
    MainWithMode,     // g_main.asp?ztmode=      answer of "GetMainCallPage"
    MainRemotePage,   // g_main.asp?page=&subpage=&ifmpage=0
    MoviePlay,        // zt_movieplay.asp        remote caption font group, lang, caption (POST)
    MoviePlayForced,  // zt_movieplay.asp?force= force, font group, lang, caption (POST)
    TvPlay,           // zt_tvplay.asp           font group, lang, mpath, tvtype
    TvPlayRemote,     // zt_tvplay.asp           font group, lang, num, tvtype
    GamePlay,         // g_gameplay.asp?path=
    GamePlayRemote,   // g_gameplay.asp?num=
    ChannelPlay,      // zt_ztchannelplay.asp?num=
    GalleryPlay,      // zt_galleryplay.asp?num=   (gallery page answer "0")
    GalleryPlay2,     // zt_galleryplay2.asp?num=  (any other gallery page answer)
    ShoppingPlay,     // g_shoppingplay.asp?mpath=
    LyricsList,       // zt_lyics_list.asp?subject=  file name with extension
    CodecPage,        // codec.asp?name=         opened in the user's browser
    // The updater's pages.
    UpdatePage,    // Update/update.asp
    VersionList2,  // g_s_lastversion2.xml?ver=  version (columns: child element texts)
    // Local pages of the program folder (used while the portal cannot be reached).
    LocalLogo,
    LocalMode,
    LocalMusic,
};

enum class UrlBase {
    Host,     // http://host/... (the template service, the update page)
    Process,  // http://host/section/Process/...
    Local,    // file://<program folder>/web/...
};

struct PortalUrlFormat {
    PortalUrl id;
    UrlBase base;
    const char* format;   // printf-like: %s text, %d decimal; host (section, page) slots first
    const char* page;     // the page that fills the "Process/%s" slot, or nullptr
    const char* listTag;  // the element that makes one row of a template list, or nullptr
};

std::span<const PortalUrlFormat> portalUrlFormats();
const PortalUrlFormat& portalUrlFormat(PortalUrl id);

// A value for one %s (text) or %d (decimal) slot of a format.
using UrlValue = std::variant<QString, int>;
using UrlValues = QList<UrlValue>;

struct PortalSite {
    QString host;     // portalHost: "name" or "name:port", up to 255 characters
    QString section;  // playSection, the first folder of every "Process" page
};

// The URL `id` for `site` with `values` (the slots after host, section and page, in order).
// Empty when the host is empty or not a plain host, or when the values do not match the
// format's slots in number and kind (a programming error, also logged).
QString portalUrl(PortalUrl id, const PortalSite& site, const UrlValues& values = {});

// A local page (LocalLogo, LocalMode, LocalMusic) of the program folder, an absolute path.
// Empty for a relative folder.
QString localPageUrl(PortalUrl id, const QString& programFolder);

// The font set of one caption kind (title: TCAPTION, remote captions: MCAPTION).
struct CaptionFontSet {
    QString face;   // font face name
    QString color;  // six hexadecimal digits RRGGBB
    int size = 0;
    int bold = 0;  // non-zero: bold
};

// "English Captions" for 1, "Korea Captions" for 0 (and any other value).
QString captionLanguageText(int captionLanguage);

// The query group tfont, cfont, sfont, bfont, lang, always together and in this order.
UrlValues fontQueryValues(const CaptionFontSet& fonts, int captionLanguage);

// The fixed user id of the start and exit log.
inline constexpr const char* kUserLogId = "zintar_log";

// The caption file of a film, derived from its media URL by replacing, in this order, every
// occurrence (case-sensitive, anywhere in the text) of "mms://" and "mmst://" by "http://",
// "wmv", "asf", "asx" and "avi" by "smi", the video server's host by the default portal host,
// and "flssenibj306614844366" by "caption". The portal names its caption files by the same
// rule, so a folder "navigate" becomes "nsmigate" here as it does there.
// mms://video/flssenibj306614844366/a.wmv -> http://portal/caption/a.smi
QString captionUrlFor(const QString& mediaUrl, const QString& videoServerHost,
                      const QString& defaultPortalHost);

// The film page request is a POST of "sample=%d" with a form content type.
struct FilmPost {
    QByteArray body;     // one byte per character, no terminating zero
    QByteArray headers;  // "Content-Type: application/x-www-form-urlencoded\r\n"
};
FilmPost filmPost(int sampleFlag);

}  // namespace zt
