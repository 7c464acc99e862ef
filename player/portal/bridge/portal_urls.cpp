/*
 * Builds portal and local page addresses from one enum-ordered format table. portalUrl() checks
 * the host and puts host, section and fixed page in front of the caller's values. fill() then
 * walks the format, tracks whether it is in the host, path or query, and escapes each text value
 * for that place. localPageUrl() normalises an absolute program folder into a file URL.
 * captionUrlFor() applies fixed text rewrites to a media URL, and the rest return fixed font query
 * values and the film POST body and header.
 */
#include "player/portal/bridge/portal_urls.h"

#include <QLoggingCategory>
#include <QStringList>
#include <array>

namespace zt {

Q_LOGGING_CATEGORY(lcPortalUrls, "zintaro.portal.urls", QtWarningMsg)

namespace {

using enum PortalUrl;
constexpr auto H = UrlBase::Host;
constexpr auto P = UrlBase::Process;
constexpr auto L = UrlBase::Local;

// Order follows the enum, so that portalUrlFormat() is an index.
constexpr std::array<PortalUrlFormat, 29> kFormats{{
    {MovieList, H, "http://%s/gxml/template/g_s_movie.xml?num=%s", nullptr, "brivo_playlist"},
    {SampleList, H, "http://%s/gxml/template/g_s_sample.xml?num=%s", nullptr, "brivo_playlist"},
    {UccList, H, "http://%s/gxml/template/g_s_ucc.xml?num=%s", nullptr, "zintar_ucc"},
    {LastVersion, H, "http://%s/gxml/template/g_s_lastversion.xml", nullptr, "brivo_update"},
    {UserLog, H, "http://%s/gxml/template/g_i_zintaro.xml?userid=%s&ip=%s&type=%d", nullptr, "up"},
    {TaluvoNumber, H, "http://%s/gxml/template/g_s_taluvo.xml?id=%s", nullptr, "zintar_taluvo"},
    {NewTaluvoNumber, H, "http://%s/gxml/template/g_s_newtaluvo.xml?id=%s", nullptr,
     "zintar_taluvo"},
    {RegisterTaluvo, H, "http://%s/gxml/template/g_u_taluvo.xml?id=%s&num=%s", nullptr, "up"},
    {Logo, P, "http://%s/%s/Process/%s", "g_logo.asp", nullptr},
    {MainPage, P,
     "http://%s/%s/Process/"
     "%s?page=0&subpage=0&tfont=%s&cfont=%s&sfont=%d&bfont=%s&lang=%s&morva=%s",
     "g_main.asp", nullptr},
    {MainWithMode, P, "http://%s/%s/Process/g_main.asp?ztmode=%s", nullptr, nullptr},
    {MainRemotePage, P, "http://%s/%s/Process/g_main.asp?page=%d&subpage=%d&ifmpage=0", nullptr,
     nullptr},
    {MoviePlay, P,
     "http://%s/%s/Process/"
     "zt_movieplay.asp?tfont=%s&cfont=%s&sfont=%d&bfont=%s&lang=%s&caption=%s",
     nullptr, nullptr},
    {MoviePlayForced, P,
     "http://%s/%s/Process/"
     "zt_movieplay.asp?force=%s&tfont=%s&cfont=%s&sfont=%d&bfont=%s&lang=%s&caption=%s",
     nullptr, nullptr},
    {TvPlay, P,
     "http://%s/%s/Process/"
     "zt_tvplay.asp?tfont=%s&cfont=%s&sfont=%d&bfont=%s&lang=%s&mpath=%s&tvtype=%d",
     nullptr, nullptr},
    {TvPlayRemote, P,
     "http://%s/%s/Process/"
     "zt_tvplay.asp?tfont=%s&cfont=%s&sfont=%d&bfont=%s&lang=%s&num=%s&tvtype=%d",
     nullptr, nullptr},
    {GamePlay, P, "http://%s/%s/Process/%s?path=%s", "g_gameplay.asp", nullptr},
    {GamePlayRemote, P, "http://%s/%s/Process/g_gameplay.asp?num=%s", nullptr, nullptr},
    {ChannelPlay, P, "http://%s/%s/Process/zt_ztchannelplay.asp?num=%s", nullptr, nullptr},
    {GalleryPlay, P, "http://%s/%s/Process/zt_galleryplay.asp?num=%s", nullptr, nullptr},
    {GalleryPlay2, P, "http://%s/%s/Process/zt_galleryplay2.asp?num=%s", nullptr, nullptr},
    {ShoppingPlay, P, "http://%s/%s/Process/g_shoppingplay.asp?mpath=%s", nullptr, nullptr},
    {LyricsList, P, "http://%s/%s/Process/%s?subject=%s", "zt_lyics_list.asp", nullptr},
    {CodecPage, P, "http://%s/%s/Process/codec.asp?name=%s", nullptr, nullptr},
    {UpdatePage, H, "http://%s/Update/update.asp", nullptr, nullptr},
    {VersionList2, H, "http://%s/gxml/template/g_s_lastversion2.xml?ver=%s", nullptr,
     "brivo_update"},
    {LocalLogo, L, "file://%s/web/g_logo.html", nullptr, nullptr},
    {LocalMode, L, "file://%s/web/g_ztmode.html", nullptr, nullptr},
    {LocalMusic, L, "file://%s/web/g_music.html", nullptr, nullptr},
}};

// Runs at compile time over all 29 rows; a short list leaves value-initialised rows with id 0 at
// the end, which fail here, so the array size and the enum must agree.
constexpr bool formatsInEnumOrder() {
    for (size_t i = 0; i < kFormats.size(); ++i) {
        if (static_cast<size_t>(kFormats[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(formatsInEnumOrder(), "kFormats must list the formats in enum order");

// Where a slot sits in the URL; each place has its own guard.
enum class Place { Host, Path, Query };

// Allows any code unit at or above 0x80 plus ASCII letters, digits and ". - _ : [ ]", so
// "portal:8080" and "[::1]:80" pass. A '/', '@', '?' or space anywhere rejects the whole host, and
// an empty host is refused first.
bool isPlainHost(const QString& host) {
    if (host.isEmpty()) {
        return false;
    }
    for (QChar c : host) {
        const ushort u = c.unicode();
        const bool ok = u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                        (u >= '0' && u <= '9') || u == '.' || u == '-' || u == '_' || u == ':' ||
                        u == '[' || u == ']';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Control characters and DEL are escaped in every place. In the path, '%', '?' and '#' are escaped
// too, so a value cannot start the query or fake an escape. Elsewhere '&' and '#' are escaped, so
// a query value cannot add a key or start a fragment; '=' and '/' pass unchanged.
bool needsEscape(QChar c, Place place) {
    const ushort u = c.unicode();
    if (u < 0x20 || u == 0x7F) {
        return true;
    }
    if (place == Place::Path) {
        return u == '%' || u == '?' || u == '#';
    }
    return u == '&' || u == '#';
}

void appendGuarded(QString& out, const QString& value, Place place) {
    for (QChar c : value) {
        if (needsEscape(c, place)) {
            // Writes the code unit as '%' and two upper-case hex digits, e.g. a tab (9) becomes
            // %09 and '&' (0x26) becomes %26; only ASCII ever reaches here.
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QChar('0')).toUpper();
        } else {
            out += c;
        }
    }
}

// Fills `format` slot by slot. Empty on a count or kind mismatch.
QString fill(const char* format, const UrlValues& values) {
    QString out;
    const QString text = QString::fromLatin1(format);
    Place place = Place::Host;
    qsizetype next = 0;
    const qsizetype schemeEnd = text.indexOf(QLatin1String("://"));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (place == Place::Host && c == '/' && i > schemeEnd + 2) {
            place = Place::Path;
        } else if (place == Place::Path && c == '?') {
            place = Place::Query;
        }
        // A '%' as the last character is copied as it stands. Any other '%' takes the next
        // character as its slot kind, so a "%%" or unknown kind consumes a value and then fails
        // the kind check, and the URL comes out empty.
        if (c != '%' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar kind = text[++i];
        if (next >= values.size()) {
            qCWarning(lcPortalUrls) << "too few values for" << format;
            return {};
        }
        const UrlValue& value = values[next++];
        if (kind == 'd' && std::holds_alternative<int>(value)) {
            // Decimal slots take ints only and need no guard, since digits and a minus sign are
            // safe in any place.
            out += QString::number(std::get<int>(value));
        } else if (kind == 's' && std::holds_alternative<QString>(value)) {
            appendGuarded(out, std::get<QString>(value), place);
        } else {
            qCWarning(lcPortalUrls) << "value" << next << "does not fit its slot in" << format;
            return {};
        }
    }
    // Leftover values mean the caller passed more than the format has slots; the whole URL is
    // dropped rather than built without them.
    if (next != values.size()) {
        qCWarning(lcPortalUrls) << "too many values for" << format;
        return {};
    }
    return out;
}

}  // namespace

std::span<const PortalUrlFormat> portalUrlFormats() {
    return kFormats;
}

const PortalUrlFormat& portalUrlFormat(PortalUrl id) {
    // Direct index; the compile-time order check guarantees each PortalUrl lands on its own row.
    return kFormats[static_cast<size_t>(id)];
}

QString portalUrl(PortalUrl id, const PortalSite& site, const UrlValues& values) {
    const PortalUrlFormat& f = portalUrlFormat(id);
    // Local formats have no host slot and are built by localPageUrl() instead.
    if (f.base == UrlBase::Local || !isPlainHost(site.host)) {
        return {};
    }
    UrlValues all{site.host};
    if (f.base == UrlBase::Process) {
        all.append(site.section);
    }
    if (f.page) {
        all.append(QString::fromLatin1(f.page));
    }
    all.append(values);
    // The host slot is checked above; the fill guards the other slots by their place.
    return fill(f.format, all);
}

QString localPageUrl(PortalUrl id, const QString& programFolder) {
    const PortalUrlFormat& f = portalUrlFormat(id);
    if (f.base != UrlBase::Local || !programFolder.startsWith('/')) {
        return {};
    }
    // "file://" + "/opt/zintaro" is "file:///opt/zintaro"; more leading slashes would name a host.
    qsizetype start = 0;
    // Skips extra leading slashes so exactly one remains: "//opt/x" becomes "/opt/x".
    while (start + 1 < programFolder.size() && programFolder[start + 1] == '/') {
        ++start;
    }
    QString folder = programFolder.mid(start);
    while (folder.size() > 1 && folder.endsWith('/')) {
        folder.chop(1);
    }
    if (folder == QLatin1String("/")) {
        folder.clear();
    }
    // The folder sits in the path of the file URL, after the empty host.
    QString guarded;
    appendGuarded(guarded, folder, Place::Path);
    // Each local format has exactly one %s, so a plain replace fills it without fill()'s count and
    // kind checks.
    return QString::fromLatin1(f.format).replace(QLatin1String("%s"), guarded);
}

QString captionLanguageText(int captionLanguage) {
    return captionLanguage == 1 ? QStringLiteral("English Captions")
                                : QStringLiteral("Korea Captions");
}

UrlValues fontQueryValues(const CaptionFontSet& fonts, int captionLanguage) {
    // Values line up with the tfont, cfont, sfont, bfont, lang slots: face and colour as text,
    // size as the one %d slot, bold as "bold" or "none".
    return {fonts.face, fonts.color, fonts.size,
            fonts.bold != 0 ? QStringLiteral("bold") : QStringLiteral("none"),
            captionLanguageText(captionLanguage)};
}

namespace {

// The caption rewrites, in this order; each replaces every occurrence, case-sensitive, anywhere
// in the text (the portal's caption paths are formed the same way). The video server's host is
// replaced between the extensions and the caption folder.
struct CaptionRewrite {
    const char* from;
    const char* to;
};
constexpr std::array<CaptionRewrite, 6> kCaptionRewritesBeforeHost{{
    {"mms://", "http://"},
    {"mmst://", "http://"},
    {"wmv", "smi"},
    {"asf", "smi"},
    {"asx", "smi"},
    {"avi", "smi"},
}};
constexpr CaptionRewrite kCaptionFolder{"flssenibj306614844366", "caption"};

void replaceAll(QString& text, const QString& from, const QString& to) {
    // Skipping an empty search text means an unset video server host leaves the URL as it is.
    if (!from.isEmpty()) {
        text.replace(from, to, Qt::CaseSensitive);
    }
}

}  // namespace

QString captionUrlFor(const QString& mediaUrl, const QString& videoServerHost,
                      const QString& defaultPortalHost) {
    QString url = mediaUrl;
    for (const CaptionRewrite& r : kCaptionRewritesBeforeHost) {
        replaceAll(url, QString::fromLatin1(r.from), QString::fromLatin1(r.to));
    }
    if (!defaultPortalHost.isEmpty()) {  // an unset host never empties the address
        replaceAll(url, videoServerHost, defaultPortalHost);
    }
    replaceAll(url, QString::fromLatin1(kCaptionFolder.from),
               QString::fromLatin1(kCaptionFolder.to));
    return url;
}

FilmPost filmPost(int sampleFlag) {
    // A flag of 1 gives the body "sample=1"; the header is one raw line ending in CRLF.
    return {QByteArray("sample=") + QByteArray::number(sampleFlag),
            QByteArray("Content-Type: application/x-www-form-urlencoded\r\n")};
}

}  // namespace zt
